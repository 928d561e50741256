/*
 * Does the angle, zoom and drag-speed arithmetic for the camera rigs and holds no state;
 * lerp_angle works in radians, the cockpit helpers in degrees.
 */
#include "game/gplay/cameras/rules/camera_math.h"

#include <algorithm>
#include <cmath>

namespace orvanta::cam {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

double lerp_angle(double from, double to, double weight) {
    // The difference brought into -pi..pi: the short way from `from` to `to`.
    const double d = std::fmod(to - from, 2.0 * kPi);
    // From 170 to -170 degrees: d is -340, 2d wraps to -320, and the result is +20 rather than
    // -340.
    const double shortest = std::fmod(2.0 * d, 2.0 * kPi) - d;
    return from + shortest * weight;
}

double wrap_degrees(double deg) {
    double w = std::fmod(deg + 180.0, 360.0);
    // fmod keeps the sign of its input: -190 gives -10 above, lifted to 350 here, hence 170.
    if (w < 0) w += 360.0;
    return w - 180.0;
}

double next_drag_sensitivity(double current) {
    return std::clamp(current + kDragSensitivityStart, kDragSensitivityStart, kDragSensitivityTop);
}

double wheel_fov(double fov, bool wheel_up, double lo, double hi) {
    return std::clamp(fov + (wheel_up ? -1.0 : 1.0), lo, hi);
}

double cockpit_yaw(double yaw_deg) {
    const double y = wrap_degrees(yaw_deg);
    // Yaws too close to 0 go to the nearer edge; exactly 0 goes to the positive one.
    if (y < 0 && y > -kCockpitYawEdge) return -kCockpitYawEdge;
    if (y >= 0 && y < kCockpitYawEdge) return kCockpitYawEdge;
    return y;
}

bool cockpit_yaw_free(double yaw_deg) {
    const double y = wrap_degrees(yaw_deg);
    return y <= -kCockpitYawEdge || y >= kCockpitYawEdge;
}

double cockpit_pitch(double pitch_deg) {
    return std::clamp(pitch_deg, -kCockpitPitchLimit, kCockpitPitchLimit);
}

}  // namespace orvanta::cam
