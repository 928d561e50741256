#pragma once
// GLSL of the 3D renderer (GLSL 3.30 core / ES 3.00 subset; the version and
// precision lines are put in front at compile time).
namespace orv::shaders3d {

// Per vertex: position, normal, uv, colour. Per instance: the three rows of
// an affine transform and a colour. u_model places lists of instances kept on
// the GPU (multi-meshes); u_mesh_scale stretches shared unit meshes. With
// CUSTOM_VERTEX a shader material's orv_vertex (appended) moves each vertex.
// With LIGHT_PER_VERTEX (the built-in programs) the sun and the ambient light
// are worked out here and folded into v_color, and no normal goes to the
// fragments: a software rasterizer pays for every varying at every pixel.
// Flat-shaded meshes get the same colours as lit per pixel; smooth ones
// (the terrain) are shaded by their vertices. Without it (shader materials)
// v_normal and v_world reach the fragment code, which may light as it likes.
inline constexpr const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_row0;
layout(location = 5) in vec4 i_row1;
layout(location = 6) in vec4 i_row2;
layout(location = 7) in vec4 i_color;
uniform mat4 u_view_projection;
uniform mat4 u_model;
uniform vec3 u_mesh_scale;
uniform vec2 u_uv_scale;
uniform vec2 u_uv_offset;
uniform int u_billboard;  // with BILLBOARD: 0 not, 1 facing the camera, 2 turning about y only
uniform vec3 u_camera_right;
uniform vec3 u_camera_up;
uniform vec3 u_camera_position;
uniform vec3 u_camera_forward;
#ifdef LIGHT_PER_VERTEX
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
// The side of a face the light falls on: 0 its normal's (back faces culled),
// 1 the other one (front faces culled), 2 the side the camera sees (both
// drawn; per vertex, which for a flat face is the same at all three).
uniform int u_light_side;
#else
out vec3 v_world;
out vec3 v_normal;
#endif
out vec2 v_uv;
out vec4 v_color;
out float v_depth;
#ifdef CUSTOM_VERTEX
void orv_vertex(inout vec3 position, inout vec4 color);  // the material's, after this shader
#endif
void main() {
    vec3 p = a_position * u_mesh_scale;
    vec4 vertex_color = a_color;
#ifdef CUSTOM_VERTEX
    orv_vertex(p, vertex_color);
#endif
    mat4 inst = mat4(vec4(i_row0.x, i_row1.x, i_row2.x, 0.0), vec4(i_row0.y, i_row1.y, i_row2.y, 0.0),
                     vec4(i_row0.z, i_row1.z, i_row2.z, 0.0), vec4(i_row0.w, i_row1.w, i_row2.w, 1.0));
    mat4 m = u_model * inst;
    vec3 world;
    vec3 normal;
#ifndef BILLBOARD
    world = (m * vec4(p, 1.0)).xyz;
    normal = mat3(m) * a_normal;
#else
    // With BILLBOARD the switch is u_billboard, so one program draws both.
    if (u_billboard == 0) {
        world = (m * vec4(p, 1.0)).xyz;
        normal = mat3(m) * a_normal;
    } else {
        vec3 origin = m[3].xyz;
        float sx = length(m[0].xyz);
        float sy = length(m[1].xyz);
        vec3 right = u_camera_right;
        vec3 up = u_camera_up;
        if (u_billboard == 2) {
            vec3 flat_right = vec3(u_camera_right.x, 0.0, u_camera_right.z);
            right = length(flat_right) > 1e-5 ? normalize(flat_right) : vec3(1.0, 0.0, 0.0);
            up = vec3(0.0, 1.0, 0.0);
        }
        world = origin + right * (p.x * sx) + up * (p.y * sy);
        normal = u_camera_position - origin;
    }
#endif
#ifdef LIGHT_PER_VERTEX
#ifndef UNSHADED
    float normal_length = length(normal);
    vec3 n = normal_length > 0.0 ? normal / normal_length : normal;
    if (u_light_side == 1 || (u_light_side == 2 && dot(n, u_camera_position - world) < 0.0)) n = -n;
    vertex_color.rgb *= u_ambient + u_light_color * max(dot(n, -u_light_direction), 0.0);
#endif
#else
    v_world = world;
    v_normal = normal;
#endif
    v_uv = a_uv * u_uv_scale + u_uv_offset;
    v_color = vertex_color * i_color;
    // Depth along the view: linear across a triangle, so fog needs no per-pixel distance.
    v_depth = dot(world - u_camera_position, u_camera_forward);
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

// In front of every 3D fragment shader, built-in or a material's own.
inline constexpr const char* kFragmentPrelude = R"(
#ifndef LIGHT_PER_VERTEX
in vec3 v_world;
in vec3 v_normal;
#endif
in vec2 v_uv;
in vec4 v_color;
in float v_depth;
uniform float u_time;
uniform vec3 u_camera_position;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform vec4 u_fog;  // x: on (0 / 1), y: scale, z: bias (linear: depth * y + z), w: density
uniform int u_fog_mode;  // 0 linear, 1 exponential
uniform vec3 u_fog_color;
out vec4 frag_color;
vec3 orv_light(vec3 albedo, vec3 normal) {
    return albedo * (u_ambient + u_light_color * max(dot(normal, -u_light_direction), 0.0));
}
float orv_fog_amount() {
    if (u_fog_mode == 1) {
        float d = u_fog.w * v_depth;
        return u_fog.x * (1.0 - exp(-d * d));
    }
    return u_fog.x * clamp(v_depth * u_fog.y + u_fog.z, 0.0, 1.0);
}
vec3 orv_fog(vec3 color) {
    return mix(color, u_fog_color, orv_fog_amount());
}
)";

inline constexpr const char* kStandardFragment = R"(
// Variants by defines: ALBEDO_TEXTURE (with ALBEDO_PALETTE: one byte a texel,
// the place of its colour in a 256 x 1 table), EMISSION_TEXTURE, UNSHADED,
// ALPHA_SCISSOR. Fog is a switch, not a variant: u_fog_on is 1 or 0, and a
// fog amount times 0 leaves the colour exactly as it was. Always built with
// LIGHT_PER_VERTEX: v_color already holds the light (none when UNSHADED),
// and light times albedo is the same product in either order. The fog stays
// per pixel: the sea is two triangles kilometres wide.
uniform sampler2D u_albedo_texture;
#ifdef ALBEDO_PALETTE
uniform sampler2D u_albedo_palette;
#endif
uniform sampler2D u_emission_texture;
uniform vec4 u_albedo;
uniform vec3 u_emission;
uniform float u_emission_texture_energy;
uniform float u_alpha_scissor;
uniform int u_opaque;
uniform float u_fog_on;
void main() {
    vec4 albedo = u_albedo * v_color;
#ifdef ALBEDO_TEXTURE
#ifdef ALBEDO_PALETTE
    int index = int(texture(u_albedo_texture, v_uv).r * 255.0 + 0.5);
    albedo *= texelFetch(u_albedo_palette, ivec2(index, 0), 0);
#else
    albedo *= texture(u_albedo_texture, v_uv);
#endif
#endif
#ifdef ALPHA_SCISSOR
    if (albedo.a < u_alpha_scissor) discard;
#endif
    vec3 c = albedo.rgb;
    c += u_emission;
#ifdef EMISSION_TEXTURE
    c += texture(u_emission_texture, v_uv).rgb * u_emission_texture_energy;
#endif
    c = mix(c, u_fog_color, orv_fog_amount() * u_fog_on);
    frag_color = vec4(c, u_opaque != 0 ? 1.0 : albedo.a);
}
)";

// The sky: one triangle over the whole view, the gradient by the view ray's height.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 u_inverse_rotation_projection;
out vec4 v_ray;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    // The far-plane point under this corner, before the divide: linear over the
    // screen, so the fragments get it exactly by interpolation.
    v_ray = u_inverse_rotation_projection * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn after the opaque pass, only where nothing is
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec4 v_ray;
uniform vec3 u_sky_top;
uniform vec3 u_sky_horizon;
uniform vec3 u_ground_horizon;
uniform vec3 u_ground_bottom;
uniform float u_sky_curve;
uniform vec3 u_fog_color;
uniform float u_fog_sky;
uniform sampler2D u_sky_texture;
out vec4 frag_color;
void main() {
    vec3 r = v_ray.xyz / v_ray.w;
    float y = r.y * inversesqrt(dot(r, r));  // height of the unit view ray
    vec3 c;
#ifdef SKY_TEXTURE
    // A panorama: longitude from north (-z) eastwards across, zenith at the top.
    vec3 n = r * inversesqrt(dot(r, r));
    float lon = atan(n.x, -n.z) * 0.15915494 + 0.5;
    float lat = acos(clamp(n.y, -1.0, 1.0)) * 0.31830989;
    c = texture(u_sky_texture, vec2(lon, lat)).rgb;
#else
    if (y >= 0.0) {
        float t = clamp(y / max(u_sky_curve, 0.001), 0.0, 1.0);
        c = mix(u_sky_horizon, u_sky_top, t * (2.0 - t));
    } else {
        c = mix(u_ground_horizon, u_ground_bottom, clamp(-y * 4.0, 0.0, 1.0));
    }
#endif
    // The fog hides the horizon most and thins out towards the zenith.
    float f = clamp(y * 2.0, 0.0, 1.0);
    c = mix(c, u_fog_color, u_fog_sky * (1.0 - f * f * (3.0 - 2.0 * f)));
    frag_color = vec4(c, 1.0);
}
)";

}  // namespace orv::shaders3d
