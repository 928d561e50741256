/*
 * Decides water drops from state that the caller keeps between frames, and maps points into a
 * body's frame and on to the radar picture. point_in_body_frame gives the kind of local point that
 * radar_dot takes.
 */
#include "game/plane/model/water_rules.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace orvanta {

DispenserFrame dispenser_frame(DispenserState& s, double timer_onAir, bool pressed) {
    DispenserFrame f;
    if (timer_onAir < kDispenserAirborneAfter) return f;
    f.airborne = true;
    if (pressed && s.loads > 0) {
        f.spray = true;
        s.dispensing = true;
    } else if (!pressed) {
        s.dispensing = false;
        s.canDispense = true;
    }
    // A press drops only after an airborne frame without one. With 7 loads, the first pressed
    // frame leaves 6 and clears canDispense; a second pressed frame in a row sprays but drops
    // nothing.
    if (s.dispensing && s.canDispense && s.loads > 0) {
        f.drop = true;
        s.canDispense = false;
        s.loads = std::max(0, s.loads - 1);
    }
    return f;
}

RadarDot radar_dot(glm::vec3 local, bool ativo, bool follow_path) {
    const float s = follow_path ? kRadarScaleFollow : kRadarScaleFire;
    RadarDot d;
    // Left and forward are positive in the plane's frame but negative on the picture. At scale 150
    // a fire 7500 units ahead sits exactly on the edge, at y -50, and is still visible.
    d.position = {-local.x / s, -local.z / s};
    d.shown = ativo;
    d.alpha = std::fabs(d.position.x) > kRadarEdge || std::fabs(d.position.y) > kRadarEdge ? 0.0f : 1.0f;
    return d;
}

glm::vec3 point_in_body_frame(const orv::Transform3D& body, glm::vec3 global_point) {
    const glm::vec3 d = global_point - body.origin;
    glm::vec3 out{0.0f};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 axis = body.basis[i];
        const float len = glm::length(axis);
        // An axis of zero length yields 0 instead of a division by zero.
        out[i] = len > 0 ? glm::dot(axis / len, d) : 0.0f;
    }
    return out;
}

}  // namespace orvanta
