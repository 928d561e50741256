#include "game/gplay/scenery/rain_streaks.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "game/data/rng.h"
#include "game/gplay/scenery/rules/rain_rules.h"
#include "orv/properties.h"
#include "orv/scene3d/camera3d.h"

namespace orvanta {

namespace {

constexpr float kCameraJump = 60.0f;  // farther in one frame: a switch of camera, not motion
constexpr int kMaxDrops = 4000;

}  // namespace

const orv::PropertyTable<orv::Node>& RainStreaks::properties() const {
    using P = orv::Props<RainStreaks>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::accessor(
                                     "count", [](const RainStreaks& r) { return r.count; },
                                     [](RainStreaks& r, int n) {
                                         r.count = std::clamp(n, 0, kMaxDrops);
                                         r.seed_drops();
                                     }),
                                 P::field("radius", &RainStreaks::radius),
                                 P::field("half_height", &RainStreaks::half_height),
                                 P::field("fall_speed", &RainStreaks::fall_speed),
                                 P::field("width", &RainStreaks::width),
                                 P::field("exposure", &RainStreaks::exposure),
                                 P::color("tint", &RainStreaks::tint),
                                 P::field("wind", &RainStreaks::wind),
                                 P::read_only("drawn", [](const RainStreaks& r) { return r.drawn(); }),
                             });
    return table;
}

namespace {

// The streaks' motion on the GPU: each vertex holds its drop's start point
// in the box (position) and its corner (uv: side -1 / +1, head 0 / tail 1).
// The same steps as the CPU once took per drop: wrap into the box, the
// streak along the lean, its width towards the eye, the fade by distance.
constexpr const char* kRainVertex = R"(
uniform vec3 rain_offset;  // the drops' travel, less the box's corner, wrapped into one box size
uniform vec3 rain_half;
uniform vec3 rain_eye;  // in the node's space, where the box's centre is the origin
uniform vec3 rain_lean;
uniform float rain_length;
uniform float rain_width;
uniform float rain_pixel;
uniform float rain_radius;
uniform vec4 rain_tint;
void orv_vertex(inout vec3 position, inout vec4 color) {
    vec3 size = max(2.0 * rain_half, vec3(1e-6));
    vec3 p = mod(position + rain_offset, size) - rain_half;
    vec3 q = p - rain_lean * rain_length;
    vec3 to_eye = rain_eye - p;
    float dist = length(to_eye);
    vec3 side = cross(rain_lean, to_eye);
    float side_len = length(side);
    side = side_len > 1e-5 ? side / side_len : vec3(1.0, 0.0, 0.0);
    side *= max(rain_width, dist * rain_pixel) * 0.5;
    // Drops far in the box fade, so its edge never shows; drops right at the
    // lens would be a blur across the picture: they fade too.
    float fade = (1.0 - clamp((dist - rain_radius * 0.6) / (rain_radius * 0.8), 0.0, 1.0)) *
                 clamp((dist - 1.5) / 3.0, 0.0, 1.0);
    bool tail = a_uv.y > 0.5;
    position = (tail ? q : p) + side * a_uv.x;
    color = vec4(rain_tint.rgb, tail ? 0.0 : rain_tint.a * fade);
}
)";

// Unshaded, as the streaks always were: the colour times the material's albedo, in the fog.
constexpr const char* kRainFragment = R"(
uniform vec4 albedo;
uniform float fogged;
void main() {
    vec4 c = albedo * v_color;
    frag_color = vec4(fogged > 0.5 ? orv_fog(c.rgb) : c.rgb, c.a);
}
)";

}  // namespace

void RainStreaks::seed_drops() {
    // The same spread every flight: the rain needs no randomness of its own.
    Rng rng(0x7261696eULL);
    drops_.resize(static_cast<size_t>(count));
    for (glm::vec3& d : drops_)
        d = {static_cast<float>(rng.randf_range(-1.0, 1.0)), static_cast<float>(rng.randf_range(-1.0, 1.0)),
             static_cast<float>(rng.randf_range(-1.0, 1.0))};
    build_mesh();
}

void RainStreaks::build_mesh() {
    // Four corners a drop at its start point in the box; the shader moves them.
    const glm::vec3 half(radius, half_height, radius);
    const size_t n = drops_.size();
    orv::MeshData data;
    data.positions.resize(n * 4);
    data.normals.assign(n * 4, glm::vec3(0.0f, 1.0f, 0.0f));
    data.uvs.resize(n * 4);
    data.colors.assign(n * 4, glm::vec4(1.0f));
    data.indices.resize(n * 6);
    const glm::vec2 corners[4] = {
        {-1, 0}, {1, 0}, {1, 1}, {-1, 1}};  // p - side, p + side, q + side, q - side
    for (size_t i = 0; i < n; ++i) {
        const auto v = static_cast<uint32_t>(i * 4);
        for (uint32_t k = 0; k < 4; ++k) {
            data.positions[v + k] = drops_[i] * half;
            data.uvs[v + k] = corners[k];
        }
        const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(std::begin(quad), std::end(quad), data.indices.begin() + static_cast<long>(i * 6));
    }
    built_half_ = half;
    set_mesh(orv::Mesh::create(std::move(data)));
}

void RainStreaks::_ready() {
    Base::_ready();
    home_ = transform();
    // The scene's material gives the blend, the order and the albedo; the
    // streaks' own shader draws them.
    auto mat = orv::ShaderMaterial3D::create();
    mat->transparency = orv::Transparency::Alpha;
    mat->cull_mode = orv::CullMode::Disabled;
    glm::vec4 albedo(1.0f);
    bool fogged = true;
    if (const auto& old = material()) {
        mat->transparency = old->transparency;
        mat->cull_mode = old->cull_mode;
        mat->render_priority = old->render_priority;
        mat->no_depth_test = old->no_depth_test;
        mat->disable_fog = old->disable_fog;
        fogged = !old->disable_fog;
        if (const auto* std_mat = dynamic_cast<const orv::StandardMaterial3D*>(old.get()))
            albedo = std_mat->albedo_color;
    }
    mat->set_vertex_code(kRainVertex);
    mat->set_shader_code(kRainFragment);
    mat->set_uniform("albedo", albedo);
    mat->set_uniform("fogged", fogged ? 1.0f : 0.0f);
    rain_material_ = mat;
    set_material(mat);
    if (drops_.size() != static_cast<size_t>(count))
        seed_drops();
    else
        build_mesh();
}

void RainStreaks::_process(double delta) {
    drawn_ = 0;
    if (!is_visible_in_tree() || !mesh() || !rain_material_) return;
    orv::Camera3D* cam = orv::view_camera(orv::view_root_of(this));
    if (!cam) return;
    time_ += delta;

    // Everything in the node's home space (its own space as the scene placed
    // it), so a world shifted back to the origin moves the rain with it. The
    // node itself sits at the box's centre, so its bounds are the box's.
    const glm::vec3 eye = to_local(cam->eye_position()) + box_centre_;
    const glm::vec3 ahead = to_local(cam->eye_position() + cam->forward()) + box_centre_ - eye;
    camera_velocity_ =
        have_eye_ ? scenery::eased_camera_velocity(camera_velocity_, eye - last_eye_, delta, kCameraJump)
                  : glm::vec3(0.0f);
    last_eye_ = eye;
    have_eye_ = true;

    const glm::vec3 drift(wind.x, -fall_speed, wind.z);
    const glm::vec3 rel = scenery::rain_relative_velocity(fall_speed, wind, camera_velocity_);
    const float speed = glm::length(rel);
    lean_ = speed > 1e-4f ? rel / speed : glm::vec3(0.0f, -1.0f, 0.0f);
    const float len = scenery::streak_length(rel, exposure, 0.6f, 6.0f);

    // The box sits mostly in front of the camera, where the drops are seen.
    const glm::vec3 half(radius, half_height, radius);
    if (half != built_half_) build_mesh();
    const glm::vec3 centre = eye + ahead * (radius * 0.55f);
    const glm::vec3 moved = drift * static_cast<float>(std::fmod(time_, 3600.0));
    // A drop at s * half lands at from + (s * half + moved - from) wrapped
    // into one box size (from: the box's low corner); the shader adds s * half.
    glm::vec3 offset;
    for (int k = 0; k < 3; ++k) {
        const float size = 2.0f * half[k];
        const float from = centre[k] - half[k];
        float t = size > 0.0f ? std::fmod(moved[k] - from, size) : 0.0f;
        if (t < 0.0f) t += size;
        offset[k] = t;
    }
    box_centre_ = centre;
    set_transform(orv::Transform3D(home_.basis, home_.xform(centre)));

    orv::ShaderMaterial3D& m = *rain_material_;
    m.set_uniform("rain_offset", offset);
    m.set_uniform("rain_half", half);
    m.set_uniform("rain_eye", eye - centre);
    m.set_uniform("rain_lean", lean_);
    m.set_uniform("rain_length", len);
    m.set_uniform("rain_width", width);
    m.set_uniform("rain_pixel", 0.0016f);  // about one pixel per unit of distance at the pixelated size
    m.set_uniform("rain_radius", radius);
    m.set_uniform("rain_tint", tint);
    drawn_ = static_cast<int>(drops_.size());
}

}  // namespace orvanta
