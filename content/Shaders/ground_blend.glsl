// Ground from three tiling pictures: sand low down, grass above it, rock on
// steep slopes and high ground. The flight scene swaps the three pictures for
// the older maps' own.
uniform sampler2D texture_sand;
uniform sampler2D texture_grass;
uniform sampler2D texture_rock;
uniform float tile;       // world units per repeat of the pictures
uniform float rock_from;  // height where bare rock takes over

void main() {
    vec3 n = normalize(v_normal);
    vec2 uv = v_world.xz / max(tile, 1.0);
    vec3 sand = texture(texture_sand, uv).rgb;
    vec3 grass = texture(texture_grass, uv).rgb;
    vec3 rock = texture(texture_rock, uv * 0.5).rgb;
    vec3 c = mix(sand, grass, smoothstep(2.0, 6.0, v_world.y));
    float steep = smoothstep(0.12, 0.3, 1.0 - n.y) + smoothstep(rock_from, rock_from + 80.0, v_world.y);
    c = mix(c, rock, clamp(steep, 0.0, 1.0));
    frag_color = vec4(orv_fog(orv_light(c * v_color.rgb, n)), 1.0);
}
