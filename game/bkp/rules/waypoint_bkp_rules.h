#pragma once
// What the older waypoint trigger announces, without nodes: on every entry
// the leg from its point to the next one (the final leg flagged at the
// second-to-last point), and at the last point heading 270 at 0 ft with the
// target it held before. No skip-to-final, flaps, throttle or runway
// approach point.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace orvanta {

struct OldWaypointCall {
    bool norm_wp = false;    // a leg to a next point follows
    double heading = 270.0;  // compass bearing of the leg, 0..360
    double altitude = 0.0;   // feet
    bool final_leg = false;  // this point starts the final leg
    glm::vec2 nextWP{0.0f};  // the co-pilot's next target
};

// The call of the trigger of point `n` of `route`; `point2` is the target the
// trigger handed on last time ((0, 0) before its first entry), which the last
// point hands on again. Nothing when `n` is not a point of the route.
std::optional<OldWaypointCall> old_waypoint_call(int n, const std::vector<glm::dvec3>& route,
                                                 glm::vec2 point2);

}  // namespace orvanta
