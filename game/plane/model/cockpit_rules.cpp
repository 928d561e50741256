/*
 * Turns inputs into poses for the cockpit's and plane's moving parts, one step at a time. The
 * caller keeps the current values and passes them back in, since nothing is remembered here. The
 * yoke's source is chosen first; keys are smoothed and then mapped to a pose, while a stick input
 * eases the pose itself.
 */
#include "game/plane/model/cockpit_rules.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvanta {

namespace {
// Linear interpolation; the weight is held to 0..1 so a long step lands on
// the target instead of passing it.
double lerp(double from, double to, double weight) {
    return from + (to - from) * std::clamp(weight, 0.0, 1.0);
}
}  // namespace

double throttle_knob_deg(double push) { return push * -80.0; }

YokeKeys smooth_yoke_keys(const YokeKeys& s, const YokeKeys& held, double step) {
    const double w = 3.0 * step;
    return {lerp(s.up, held.up, w), lerp(s.down, held.down, w), lerp(s.left, held.left, w),
            lerp(s.right, held.right, w)};
}

YokePose yoke_from_keys(const YokeKeys& k, double amplitude) {
    return {10.0 * k.down - 15.0 * k.up, amplitude * (k.left - k.right)};
}

YokePose yoke_toward_stick(const YokePose& current, double pitch, double roll, double step) {
    // A NaN would pass through the clamp and then stay in the pose for good, because each step
    // starts from the last one; it counts as a centred stick instead.
    pitch = std::clamp(std::isfinite(pitch) ? pitch : 0.0, -1.0, 1.0);
    roll = std::clamp(std::isfinite(roll) ? roll : 0.0, -1.0, 1.0);
    const double wheel_target = std::clamp(-40.0 * roll, -40.0, 40.0);
    const double column_target = std::clamp(-10.0 * pitch, -10.0, 10.0);
    // With roll 0.5 and a step of 0.02 the wheel's target is -20 and the weight 0.1, so a centred
    // wheel moves to -2.
    return {lerp(current.column, column_target, 5.0 * step), lerp(current.wheel, wheel_target, 5.0 * step)};
}

YokeSource yoke_source(bool mobile, bool umobCTRL, bool using_vstick, bool grounded) {
    // Tested first, so tilt mode wins even when a thumb stick is in use or the plane is on the
    // ground.
    if (mobile && !umobCTRL) return YokeSource::Tilt;
    if (using_vstick && !grounded) return YokeSource::ThumbStick;
    return YokeSource::Keys;
}

double wheel_turn(bool spinner, double speed, bool grounded, int gearFlag, double step) {
    if (!spinner && !(grounded && gearFlag == 0)) return 0.0;
    return speed / 100.0 * step;
}

bool is_spinner_name(const char* name) { return name && std::strstr(name, "cone") != nullptr; }

double door_step(double current, double target, double dt, double snap) {
    const double next = lerp(current, target, dt);
    // The distance is measured after the step, so the update that comes within `snap` already
    // returns the exact target.
    return std::abs(target - next) < snap ? target : next;
}

double door_target(bool slide, bool opening, double rest, double distance, double angle) {
    if (!opening) return rest;
    return slide ? rest - distance : rest + angle;
}

bool same_colour(const glm::vec4& a, const glm::vec4& b) {
    for (int i = 0; i < 4; ++i)
        if (std::lround(a[i] * 255.0f) != std::lround(b[i] * 255.0f)) return false;
    return true;
}

glm::vec4 monitor_next_colour(const glm::vec4& c) {
    if (same_colour(c, kMonitorA)) return kMonitorB;
    if (same_colour(c, kMonitorB)) return kMonitorA;
    return c;
}

}  // namespace orvanta
