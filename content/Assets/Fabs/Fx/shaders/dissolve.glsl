// Explosion shells that burn away: fragments whose noise value lies under
// dissolve_amount are dropped, with a hot rim along the burning edge.
uniform float dissolve_amount;
uniform vec4 color;
uniform vec4 edge_color;

float hash3(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float noise3(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash3(i), hash3(i + vec3(1, 0, 0)), f.x),
                   mix(hash3(i + vec3(0, 1, 0)), hash3(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash3(i + vec3(0, 0, 1)), hash3(i + vec3(1, 0, 1)), f.x),
                   mix(hash3(i + vec3(0, 1, 1)), hash3(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

void main() {
    float n = noise3(v_world * 1.7) * 0.65 + noise3(v_world * 4.3) * 0.35;
    if (n < dissolve_amount) discard;
    float rim = smoothstep(dissolve_amount, dissolve_amount + 0.1, n);
    vec3 c = mix(edge_color.rgb, color.rgb * v_color.rgb, rim);
    frag_color = vec4(orv_fog(c), color.a);
}
