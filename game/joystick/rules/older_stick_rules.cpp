/*
 * Turns the older stick's output into pilot inputs, and those into action steps or a new attitude,
 * keeping no state between calls. steering_for tells which path a tick takes: ground roll presses,
 * steep-bank roll presses, or an attitude set directly. The pitch and ground roll pairs are cut
 * out of the live stick's ground_steps, so they share its thresholds and its release-before-press
 * order.
 */
#include "game/joystick/rules/older_stick_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvanta::stick::older {

namespace {

double clampd(double x, double lo, double hi) { return std::min(std::max(x, lo), hi); }

double lerp(double from, double to, double weight) { return from + (to - from) * weight; }

ActionStep release(Action a) { return {a, false, 0.0f}; }
ActionStep press(Action a, double strength) {
    return {a, true, static_cast<float>(clampd(strength, 0.0, 1.0))};
}

// A value rounded to the nearest 0.01 (halves away from zero), as text
// without trailing zeros: 0.5, -0.25, 1, 0.
std::string hundredths(double x) {
    const double r = std::round(x * 100.0) / 100.0;
    // Also catches negative zero: -0.004 rounds to -0, which would otherwise print with a minus
    // sign.
    if (r == 0.0 || !std::isfinite(r)) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", r);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    // The point stops the loop above, so 10.00 ends as 10 and not as 1.
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

float scale_for_width(float window_w) { return window_w / kDesignWidth * kScaleAtDesignWidth; }

PilotInputs pilot_inputs(glm::vec2 output) {
    PilotInputs in;
    in.pitch = clampd(-static_cast<double>(output.y), -1.0, 1.0);
    in.roll = clampd(static_cast<double>(output.x), -1.0, 1.0);
    in.pitch_target = in.pitch;
    return in;
}

std::array<ActionStep, 2> pitch_steps(const PilotInputs& in, double strength) {
    // ground_steps puts the roll pair in slots 0 and 1 and the pitch pair in 2 and 3; both cuts
    // here depend on that layout.
    const std::array<ActionStep, 4> both = ground_steps(in, strength);
    return {both[2], both[3]};
}

std::array<ActionStep, 2> ground_roll_steps(const PilotInputs& in) {
    // The zero strength reaches only the pitch pair, which is dropped.
    const std::array<ActionStep, 4> both = ground_steps(in, 0.0);
    return {both[0], both[1]};
}

double bank_gap(double bank_target, double bank) {
    return clampd(std::fabs(bank_target - bank) / 45.0, 0.0, 1.0);
}

Steering steering_for(bool grounded, double bank) {
    if (grounded) return Steering::Ground;
    // Exactly 80 degrees either way still counts as direct steering.
    return (bank > kSteepBank || bank < -kSteepBank) ? Steering::SteepBank : Steering::Direct;
}

std::vector<ActionStep> steep_bank_steps(double roll, double bank, double gap) {
    std::vector<ActionStep> out;
    if (roll < -0.1) {
        out.push_back(release(Action::Right));
        out.push_back(press(Action::Left, -roll));
    } else if (roll > 0.1) {
        out.push_back(release(Action::Left));
        out.push_back(press(Action::Right, roll));
    } else {
        out.push_back(release(Action::Left));
        out.push_back(release(Action::Right));
    }
    // Centred: roll back toward level, harder the farther the bank is from
    // its target.
    if (roll > -0.1 && roll < 0.1) {
        // These steps follow the two releases above, so the press comes last and stands. A gap of
        // 0.3 presses at 0.6; from 0.5 up the strength is full.
        if (bank < -kLevelBand) {
            out.push_back(release(Action::Left));
            out.push_back(press(Action::Right, 2.0 * gap));
        } else if (bank > kLevelBand) {
            out.push_back(release(Action::Right));
            out.push_back(press(Action::Left, 2.0 * gap));
        }
    }
    return out;
}

Attitude direct_attitude(const Attitude& now, const Targets& targets, double dt) {
    Attitude next = now;
    // With dt at 1/60 the weight is 1/120, so a bank of 0 with a target of 60 moves by 0.5
    // degrees.
    next.bank = lerp(now.bank, targets.bank, dt * kBankRate);
    next.pitch = lerp(now.pitch, targets.pitch, dt * kPitchRate);
    return next;
}

Turns direct_turns(double pitch2, double dt) { return {pitch2 * dt * 0.6, -pitch2 * dt * 0.8}; }

std::string readout(glm::vec2 output) {
    return "X: " + hundredths(output.x) + " | Y: " + hundredths(output.y);
}

}  // namespace orvanta::stick::older
