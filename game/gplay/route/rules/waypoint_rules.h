#pragma once
// The rules of the route waypoint triggers and the runway approach points,
// without nodes: compass bearings between route points, the approach
// throttle by speed, and what entering waypoint n of N does on the last legs.
#include <glm/vec2.hpp>
#include <optional>

namespace orvanta {

// Compass bearing from p1 to p2, both (x, z) points of the world: north (the
// world's -z) 0, east (+x) 90, south 180, west 270; always in 0..360, below 360.
double compass_bearing(glm::vec2 p1, glm::vec2 p2);

// The throttle the approach sets at a speed in knots, or nothing at 120 kt or
// less (the pilot's throttle stands). A speed right on a band edge takes the
// slower band's value: 350 kt gives 0.25, 300 gives 0.35, 250 gives 0.4 and
// 150 gives 0.5.
std::optional<double> approach_throttle(double speedKNT);

// A route point's height in world units as the altitude in feet that ATC gives.
inline double waypoint_altitude_ft(double height) { return height * 25.0; }

// What entering waypoint n of a route of N points does, besides sending the
// next leg's instruction.
struct WaypointSteps {
    bool normal = true;       // n below N - 1: the leg to point n + 1
    bool offer_skip = false;  // N - 5, outside training: the skip-to-final panel
    bool throttle = false;    // N - 3 outside training, N - 2 always: the approach throttle
    double flap_below = 0;    // press one flap step when the flaps are below this (0: no press)
    bool final_leg = false;   // N - 2: the final leg begins, aimed at the runway's approach point
};
WaypointSteps waypoint_steps(int n, int N, bool training);

// The approach point the point `wpNumber` hands over to (WP3 -> WP2 ... WP1 ->
// WP0); WP0 has none.
inline std::optional<int> next_approach_point(int wpNumber) {
    if (wpNumber <= 0) return std::nullopt;
    return wpNumber - 1;
}

}  // namespace orvanta
