// Screen style: the picture under the overlay as seen on an old monitor.
// The brightness of each pixel lights a phosphor of one colour (u_tint),
// mixed with the original colours by u_strength; every other pixel row is
// darkened by u_scanlines. The overlay's own alpha fades the whole filter.
uniform vec4 u_tint;
uniform float u_strength;
uniform float u_scanlines;
uniform float u_floor;  // the glow of an unlit phosphor

void main() {
    vec3 picture = texture(u_screen, gl_FragCoord.xy / u_target_size).rgb;
    float lum = dot(picture, vec3(0.299, 0.587, 0.114));
    vec3 phosphor = u_tint.rgb * (u_floor + (1.0 - u_floor) * lum);
    vec3 shown = mix(picture, phosphor, u_strength);
    float odd_row = mod(floor(gl_FragCoord.y), 2.0);
    shown *= 1.0 - u_scanlines * odd_row;
    frag_color = vec4(shown, v_color.a);
}
