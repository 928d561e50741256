/*
 * Holds the stick's arithmetic as functions without state, each fed by the result of the one
 * before. The window size gives a factor, the factor gives the zones, and knob_at turns a finger's
 * offset into the knob's place and an output. pilot_inputs reads that output as roll and pitch,
 * which become either attitude targets eased in by air_attitude or ground action presses. Where a
 * curve is null, a straight line takes its place.
 */
#include "game/joystick/rules/stick_rules.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "orv/animation/curve.h"

namespace orvanta::stick {

namespace {

double clampd(double x, double lo, double hi) { return std::min(std::max(x, lo), hi); }

float strength_of(double x) { return static_cast<float>(clampd(x, 0.0, 1.0)); }

double lerp(double from, double to, double weight) { return from + (to - from) * weight; }

}  // namespace

float size_factor(float window_w, float window_h) {
    const float f = (window_w / kDesignWidth + window_h / kDesignHeight) / 2.0f;
    // Written as a negated test so that a NaN also ends at the lower limit.
    if (!(f >= kMinFactor)) return kMinFactor;  // also a window that reports no size
    return std::min(f, kMaxFactor);
}

Zones scaled_zones(float dead_size, float clamp_size, float factor) {
    return {dead_size * factor, clamp_size * factor};
}

// With zones 10 and 180, a finger 95 away puts the knob at 95 and gives an output of length (95 -
// 10) / 170 = 0.5. At 5 the knob still moves, but the output stays zero and pressed stays at its
// default.
Knob knob_at(glm::vec2 v, Zones zones) {
    Knob k;
    const float len = glm::length(v);
    // Leaves before the division below, which has no direction to give at length zero.
    if (!(len > 0.0f)) return k;
    const glm::vec2 unit = v / len;
    const bool clamped = len > zones.clamp;
    k.offset = clamped ? unit * zones.clamp : v;
    // Beyond the dead zone by the finger's own distance: with a clamp zone
    // wider than the dead zone this is the same as by the knob's.
    if (!(len > zones.dead)) return k;
    k.pressed = true;
    const float span = zones.clamp - zones.dead;
    if (clamped || !(span > 0.0f)) {
        // At the clamp zone's edge (or with no room between the zones) the
        // output is the direction alone: length 1.
        k.output = unit;
        return k;
    }
    k.output = (k.offset - unit * zones.dead) / span;
    // Rounding may leave the length a hair past 1.
    if (const float l = glm::length(k.output); l > 1.0f) k.output /= l;
    return k;
}

bool in_circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) <= radius; }

PilotInputs pilot_inputs(glm::vec2 output) {
    PilotInputs in;
    const double x = output.x, y = output.y;
    in.roll = clampd(x, -1.0, 1.0);
    // Half the roll's size comes off the pitch: x 0.4 and y -0.4 give 1 - 0.2 = 0.8. The result
    // can fall below -1, which ground_steps tolerates because it uses the pitch only to choose a
    // side.
    in.pitch = clampd(-2.5 * y, -1.0, 1.0) - std::fabs(in.roll) / 2.0;
    in.pitch_target = clampd(-y, -1.0, 1.0);
    return in;
}

double sample_or_line(const orv::Curve* curve, double x) {
    // Only the straight line is clamped here; a curve's value passes through as sampled.
    return curve ? curve->sample(static_cast<float>(x)) : clampd(x, 0.0, 1.0);
}

Targets attitude_targets(const PilotInputs& in, const orv::Curve* curve) {
    Targets t;
    // The curve is sampled at the roll's size and the sign put back afterwards, so left and right
    // mirror each other. The pitch below works the same way.
    t.bank = sample_or_line(curve, std::fabs(in.roll)) * kMaxBank;
    if (in.roll < 0.0) t.bank = -t.bank;
    t.pitch = sample_or_line(curve, std::fabs(in.pitch_target)) * kMaxPitch;
    if (in.pitch_target < 0.0) t.pitch = -t.pitch;
    return t;
}

FollowRates follow_rates(double wingSpan, const orv::Curve* wing_span_roll_curve) {
    // A span of 30 gives x = 0.3, so without a curve the bank follows at 0.3 and the pitch at 0.5.
    // Wider spans slow the pitch, down to 0.1 from a span of 70.
    const double x = wingSpan / 100.0;
    const double roll = wing_span_roll_curve ? wing_span_roll_curve->sample(static_cast<float>(x)) : x;
    return {clampd(roll, 0.1, 1.2), clampd(0.8 - x, 0.1, 0.6)};
}

Attitude air_attitude(const Attitude& now, const Targets& targets, const FollowRates& rates, double wingSpan,
                      double dt) {
    Attitude next;
    next.bank = lerp(now.bank, targets.bank, dt * rates.roll);
    next.pitch = lerp(now.pitch, targets.pitch, dt * rates.pitch);
    // The turn is given per 1/60 s tick of game time; dt x 60 of those pass.
    next.heading = now.heading - next.bank / (150.0 + 3.0 * wingSpan) * (dt * 60.0);
    return next;
}

const char* action_name(Action a) {
    switch (a) {
        case Action::Left:
            return "left";
        case Action::Right:
            return "right";
        case Action::Up:
            return "up";
        case Action::Down:
            return "down";
    }
    // Reached only by a value that has no case above.
    return "";
}

// Each pair releases before it presses, so steps applied in order never hold opposite actions
// together. A value of exactly 0.1 either way releases both.
std::array<ActionStep, 4> ground_steps(const PilotInputs& in, double pitch_strength) {
    const auto release = [](Action a) { return ActionStep{a, false, 0.0f}; };
    const auto press = [](Action a, double s) { return ActionStep{a, true, strength_of(s)}; };
    std::array<ActionStep, 4> out;
    if (in.roll < -0.1) {
        out[0] = release(Action::Right);
        out[1] = press(Action::Left, -in.roll);
    } else if (in.roll > 0.1) {
        out[0] = release(Action::Left);
        out[1] = press(Action::Right, in.roll);
    } else {
        out[0] = release(Action::Left);
        out[1] = release(Action::Right);
    }
    if (in.pitch < -0.1) {
        out[2] = release(Action::Up);
        out[3] = press(Action::Down, pitch_strength);
    } else if (in.pitch > 0.1) {
        out[2] = release(Action::Down);
        out[3] = press(Action::Up, pitch_strength);
    } else {
        out[2] = release(Action::Up);
        out[3] = release(Action::Down);
    }
    return out;
}

std::array<ActionStep, 4> air_steps() {
    std::array<ActionStep, 4> out;
    // Writes one release per entry of kActions, so that list must not outgrow the four slots.
    for (size_t i = 0; i < kActions.size(); ++i) out[i] = {kActions[i], false, 0.0f};
    return out;
}

bool stick_shown(bool phone, bool umobCTRL, bool usingVStick) { return phone && umobCTRL && usingVStick; }

}  // namespace orvanta::stick
