/*
 * Works out what a waypoint trigger announces from its index in the route: nothing, the closing
 * call, or a leg.
 */
#include "game/bkp/rules/waypoint_bkp_rules.h"

#include "game/gplay/route/rules/waypoint_rules.h"

namespace orvanta {

std::optional<OldWaypointCall> old_waypoint_call(int n, const std::vector<glm::dvec3>& route,
                                                 glm::vec2 point2) {
    const int N = static_cast<int>(route.size());
    if (n < 0 || n >= N) return std::nullopt;
    OldWaypointCall c;
    // Handled before route[n + 1] is read; in a four-point route, n = 3 ends here and n = 2 flags
    // the final leg.
    if (n == N - 1) {
        c.nextWP = point2;
        return c;
    }
    const glm::dvec3 a = route[n], b = route[n + 1];
    c.norm_wp = true;
    c.nextWP = glm::vec2(static_cast<float>(b.x), static_cast<float>(b.z));
    c.heading = compass_bearing({static_cast<float>(a.x), static_cast<float>(a.z)}, c.nextWP);
    c.altitude = waypoint_altitude_ft(b.y);
    c.final_leg = n == N - 2;
    return c;
}

}  // namespace orvanta
