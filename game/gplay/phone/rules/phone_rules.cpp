/*
 * Works out touch bands, the hold count, the indicator's motion and the label text from plain
 * values, without touching the scene. The only state that lasts between calls is the HoldClock,
 * which the caller owns and hands back each frame. For the indicator, the target comes first, a
 * step then moves the dot toward it, and the scale turns those units into window pixels.
 */
#include "game/gplay/phone/rules/phone_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvanta::phone {

bool pad_contains(const orv::Rect& pad, glm::vec2 at) {
    return !pad.empty() && at.x >= pad.left() && at.x <= pad.right() && at.y >= pad.top() &&
           at.y <= pad.bottom();
}

std::optional<PadBand> pad_band(const orv::Rect& pad, glm::vec2 at) {
    if (!pad_contains(pad, at)) return std::nullopt;
    const float T = pad.top(), H = pad.size.y;
    // Both edges are measured from the pad's top: with top 100 and height 200, up ends at 166 and
    // down starts at 232.
    if (at.y <= T + kUpperBand * H) return PadBand::Up;
    if (at.y >= T + kLowerBand * H) return PadBand::Down;
    return at.x <= pad.left() + 0.5f * pad.size.x ? PadBand::Left : PadBand::Right;
}

// From timer 0.9 and counter 0, a frame of 2.3 s gives 3.2 s and counter 3, yet counted is
// reported just once.
HoldTick hold_step(HoldClock& clock, double frame_time) {
    HoldTick tick;
    clock.timer += std::max(0.0, frame_time);
    // A long frame may pass more than one whole second; the count keeps up.
    while (clock.timer > clock.counter + 1 && clock.counter < static_cast<int>(kHoldSeconds)) {
        ++clock.counter;
        tick.counted = true;
    }
    tick.done = clock.timer > kHoldSeconds;
    return tick;
}

glm::vec2 indicator_target(double roll, double pitch) {
    const auto axis = [](double v) {
        // A NaN would pass through the clamp, so a non-finite tilt centres its axis instead. A
        // tilt of 0.25 gives 57.5.
        const double t = std::isfinite(v) ? v * kIndicatorGain : 0.0;
        return static_cast<float>(std::clamp(t, -double(kIndicatorReach), double(kIndicatorReach)));
    };
    return {axis(roll), axis(pitch)};
}

glm::vec2 indicator_step(glm::vec2 at, glm::vec2 target, double frame_time) {
    // A frame of 0.1 s covers half the remaining way; 0.2 s or more reaches weight 1.
    const float w = static_cast<float>(std::clamp(frame_time * kIndicatorRate, 0.0, 1.0));
    return at + (target - at) * w;
}

float indicator_scale(float window_height) { return window_height * 0.7f / 1080.0f; }

bool indicator_shown(bool orbit_current, bool traffic_shown, bool using_stick) {
    return orbit_current && !traffic_shown && !using_stick;
}

SwitchLook switch_look(bool highlighted) {
    if (highlighted) return {"Assets/UI/Styles/btn_normalE", "Assets/UI/Styles/btn_hoverE", "#ebdbb2", 1.0f};
    return {"Assets/UI/Styles/btn_normal", "Assets/UI/Styles/btn_hover", "#41361e", 0.6f};
}

std::string sense_text(double value) {
    if (!std::isfinite(value)) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the zero stripping, so "100.00" becomes "100" and not "1". A tiny negative
    // value prints as "-0.00" and arrives at the next line as "-0".
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

}  // namespace orvanta::phone
