// The sea: one flat surface darker than the land, its wave picture drifting
// slowly so the water reads as moving from the air. The picture is sampled
// in world units, so the waves keep their size however far the plane is.
uniform sampler2D texture_water;
uniform float tile;   // world units per repeat of the wave picture
uniform vec2 drift;   // world units per second the waves move
uniform vec4 tint;    // multiplies the picture: the sea's own colour

void main() {
    vec2 uv = (v_world.xz + drift * u_time) / max(tile, 1.0);
    vec3 c = texture(texture_water, uv).rgb * tint.rgb;
    // A flat surface: one normal, so the sun lights the whole sea alike.
    frag_color = vec4(orv_fog(orv_light(c, vec3(0.0, 1.0, 0.0))), 1.0);
}
