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

void RainStreaks::seed_drops() {
    // The same spread every flight: the rain needs no randomness of its own.
    Rng rng(0x7261696eULL);
    drops_.resize(static_cast<size_t>(count));
    for (glm::vec3& d : drops_)
        d = {static_cast<float>(rng.randf_range(-1.0, 1.0)), static_cast<float>(rng.randf_range(-1.0, 1.0)),
             static_cast<float>(rng.randf_range(-1.0, 1.0))};
    const size_t n = drops_.size();
    data_ = {};
    data_.positions.assign(n * 4, glm::vec3(0.0f));
    data_.normals.assign(n * 4, glm::vec3(0.0f, 1.0f, 0.0f));
    data_.uvs.assign(n * 4, glm::vec2(0.0f));
    data_.colors.assign(n * 4, glm::vec4(1.0f));
    data_.indices.resize(n * 6);
    for (size_t i = 0; i < n; ++i) {
        const auto v = static_cast<uint32_t>(i * 4);
        const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(std::begin(quad), std::end(quad), data_.indices.begin() + static_cast<long>(i * 6));
    }
}

void RainStreaks::_ready() {
    Base::_ready();
    if (drops_.size() != static_cast<size_t>(count)) seed_drops();
    set_mesh(orv::Mesh::create({}));  // its own: rebuilt every frame
}

void RainStreaks::_process(double delta) {
    drawn_ = 0;
    if (!is_visible_in_tree() || !mesh()) return;
    orv::Camera3D* cam = orv::view_camera(orv::view_root_of(this));
    if (!cam) return;
    time_ += delta;

    // Everything in the node's own space, so a world shifted back to the
    // origin moves the rain with it.
    const glm::vec3 eye = to_local(cam->eye_position());
    const glm::vec3 ahead = to_local(cam->eye_position() + cam->forward()) - eye;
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
    const glm::vec3 centre = eye + ahead * (radius * 0.55f);
    const glm::vec3 moved = drift * static_cast<float>(std::fmod(time_, 3600.0));
    const float pixel = 0.0016f;  // about one pixel per unit of distance at the pixelated size
    const glm::vec4 head = tint, tail(tint.r, tint.g, tint.b, 0.0f);

    for (size_t i = 0; i < drops_.size(); ++i) {
        const glm::vec3 start = drops_[i] * half + moved;
        const glm::vec3 p = scenery::wrap_into_box(start, centre, half);
        const glm::vec3 q = p - lean_ * len;
        const glm::vec3 to_eye = eye - p;
        const float dist = glm::length(to_eye);
        glm::vec3 side = glm::cross(lean_, to_eye);
        const float side_len = glm::length(side);
        side = side_len > 1e-5f ? side / side_len : glm::vec3(1.0f, 0.0f, 0.0f);
        side *= std::max(width, dist * pixel) * 0.5f;
        const size_t v = i * 4;
        data_.positions[v] = p - side;
        data_.positions[v + 1] = p + side;
        data_.positions[v + 2] = q + side;
        data_.positions[v + 3] = q - side;
        // Drops far in the box fade, so its edge never shows.
        // Drops right at the lens would be a blur across the picture: they fade too.
        const float fade = (1.0f - std::clamp((dist - radius * 0.6f) / (radius * 0.8f), 0.0f, 1.0f)) *
                           std::clamp((dist - 1.5f) / 3.0f, 0.0f, 1.0f);
        glm::vec4 h = head;
        h.a *= fade;
        data_.colors[v] = data_.colors[v + 1] = h;
        data_.colors[v + 2] = data_.colors[v + 3] = tail;
    }
    mesh()->set_data(data_);
    drawn_ = static_cast<int>(drops_.size());
}

}  // namespace orvanta
