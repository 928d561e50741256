#pragma once
// Rules of the water bomber's dispenser and of the mini radar without nodes.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "orv/scene3d/transform3d.h"

namespace orvanta {

// The dispenser's press logic, one frame at a time: a press arms one drop,
// holding the button drops nothing more, and nothing drops while the plane
// is on the ground or in its first second off it.
struct DispenserState {
    int loads = 7;
    bool dispensing = false;   // armed by a press in this frame
    bool canDispense = false;  // a drop is allowed: set again in every frame without a press
};
inline constexpr int kFullLoads = 7;
inline constexpr double kDispenserAirborneAfter = 1.0;  // seconds in the air before water can drop

struct DispenserFrame {
    bool airborne = false;  // the plane has been in the air for 1 s or more
    bool spray = false;     // the emitters start (a press with water left)
    bool drop = false;      // one load leaves the plane in this frame
};
// One frame: `pressed` is a press of `water` or `brake` in this frame.
DispenserFrame dispenser_frame(DispenserState& s, double timer_onAir, bool pressed);

// Where the mini radar shows a point: `local` is the point in the plane's
// own frame (+x left wing, +z forward), in world units.
struct RadarDot {
    glm::vec2 position{0.0f};  // on the radar picture
    bool shown = false;        // the point is active (a fire burns, the ring is next)
    float alpha = 1.0f;        // 0 past the radar's edge
};
inline constexpr float kRadarEdge = 50.0f;        // picture units from the centre
inline constexpr float kRadarScaleFire = 150.0f;  // world units per picture unit
inline constexpr float kRadarScaleFollow = 80.0f;
RadarDot radar_dot(glm::vec3 local, bool ativo, bool follow_path);

// A global point in the frame of a body placed by `body`: its rotation only,
// so the body's scale does not stretch distances.
glm::vec3 point_in_body_frame(const orv::Transform3D& body, glm::vec3 global_point);

}  // namespace orvanta
