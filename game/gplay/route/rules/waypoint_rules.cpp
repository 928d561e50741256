/*
 * Stateless functions that turn positions, speeds and waypoint numbers into values for the caller
 * to apply.
 */
#include "game/gplay/route/rules/waypoint_rules.h"

#include <cmath>

namespace orvanta {

double compass_bearing(glm::vec2 p1, glm::vec2 p2) {
    // The angle of the vector from p2 to p1, turned so that the world's -z reads 0.
    const double a = std::atan2(double(p1.y) - double(p2.y), double(p1.x) - double(p2.x)) * 180.0 / M_PI;
    const double b = a >= 90.0 ? a - 90.0 : a + 270.0;
    // An angle just under 90 plus 270 can round up to exactly 360, which becomes 0 here.
    return b >= 360.0 ? b - 360.0 : b;
}

std::optional<double> approach_throttle(double speedKNT) {
    if (speedKNT > 350.0) return 0.2;
    if (speedKNT > 300.0) return 0.25;
    if (speedKNT > 250.0) return 0.35;
    if (speedKNT > 150.0) return 0.4;
    if (speedKNT > 120.0) return 0.5;
    return std::nullopt;
}

WaypointSteps waypoint_steps(int n, int N, bool training) {
    WaypointSteps s;
    s.normal = n < N - 1;
    if (!s.normal) return s;
    // With N = 6, points 1 to 4 take these branches in turn; with N below 5 the first case needs a
    // negative n, so no skip is offered.
    if (n == N - 5) {
        s.offer_skip = !training;
    } else if (n == N - 4) {
        s.flap_below = 15;
    } else if (n == N - 3) {
        s.throttle = !training;
        s.flap_below = 30;
    } else if (n == N - 2) {
        s.final_leg = true;
        s.throttle = true;
        s.flap_below = 45;
    }
    return s;
}

}  // namespace orvanta
