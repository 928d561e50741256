#pragma once
// The arithmetic of the older thumb stick (virtual_joystickBKP) where it
// steers differently from the live stick; the knob, the attitude targets and
// the ground presses are the live stick's (stick_rules.h).
//
// It sends the pitch to the plane as the actions `up` and `down` everywhere,
// in the air too. In the air it sets the plane's bank and pitch itself while
// the bank stays within 80 degrees; in a steeper bank it rolls with `left`
// and `right` instead, and rolls back toward level while the stick is
// centred. Every strength it hands the input map lies within 0..1.
#include <array>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "game/joystick/rules/stick_rules.h"

namespace orvanta::stick::older {

// The stick's scale for a window `window_w` pixels wide: 0.8 at 1920.
inline constexpr float kScaleAtDesignWidth = 0.8f;
float scale_for_width(float window_w);

// The pilot inputs from the output: pitch = clamp(-y), roll = clamp(x), and
// the pitch target read at the pitch itself. No share of the roll comes off
// the pitch.
PilotInputs pilot_inputs(glm::vec2 output);

// The pitch pair, in the air and on the ground alike: beyond 0.1 either way
// `up` (push) or `down` (pull) at `strength` (the pitch curve's value, held
// within 0..1) with the other released; inside it both released.
std::array<ActionStep, 2> pitch_steps(const PilotInputs& in, double strength);

// The roll pair on the ground: the live stick's (`left` or `right` at the
// roll's size beyond 0.1, else both released).
std::array<ActionStep, 2> ground_roll_steps(const PilotInputs& in);

// How far the bank is from its target, as a share of 45 degrees, 0..1.
double bank_gap(double bank_target, double bank);

enum class Steering {
    Ground,     // on the ground: the roll by `left` and `right`
    SteepBank,  // in the air beyond 80 degrees of bank either way
    Direct,     // in the air within 80 degrees: the bank and pitch set directly
};
inline constexpr double kSteepBank = 80.0;
Steering steering_for(bool grounded, double bank);

// The roll in a steep bank: beyond 0.1 either way `left` or `right` at the
// roll's size (the other one released), inside it both released; then, with
// the roll strictly within 0.1 and the bank beyond 5 degrees, a roll back
// toward level at twice `gap` (held within 0..1), the opposite side released
// first. In order, as the input map is to get them.
inline constexpr double kLevelBand = 5.0;
std::vector<ActionStep> steep_bank_steps(double roll, double bank, double gap);

// One physics tick of `dt` seconds of direct steering: the bank eased toward
// its target by dt x 0.5, the pitch by dt x 0.25, the heading kept.
inline constexpr double kBankRate = 0.5;
inline constexpr double kPitchRate = 0.25;
Attitude direct_attitude(const Attitude& now, const Targets& targets, double dt);

// The turns that follow it, in radians: first about the world's vertical
// axis, then about the plane's own up axis, both from the flight model's
// bank turn rate `pitch2` (rad/s).
struct Turns {
    double world_yaw = 0.0;
    double own_yaw = 0.0;
};
Turns direct_turns(double pitch2, double dt);

// The readout of the output: "X: 0.5 | Y: -0.25", each part rounded to the
// nearest 0.01 and written without trailing zeros.
std::string readout(glm::vec2 output);

}  // namespace orvanta::stick::older
