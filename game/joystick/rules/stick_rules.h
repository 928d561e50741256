#pragma once
// The arithmetic of the phone thumb stick, apart from the nodes: the knob's
// output from where the finger is, the zones' size for a window, the pilot
// inputs and attitude targets taken from the output, how fast the plane
// follows them in the air, and the flight actions pressed on the ground.
//
// Screen axes: x grows to the right, y grows downward, so pushing the knob
// toward the top of the screen gives a negative output y.
#include <array>
#include <glm/vec2.hpp>

namespace orv {
class Curve;
}

namespace orvanta::stick {

// --- size ------------------------------------------------------------------------------------

inline constexpr float kDesignWidth = 1920.0f;
inline constexpr float kDesignHeight = 1080.0f;
inline constexpr float kMinFactor = 0.85f;
inline constexpr float kMaxFactor = 2.0f;

// The stick's scale for a window of w x h pixels: the mean of the two axes'
// share of the 1920 x 1080 layout, held within 0.85..2.
float size_factor(float window_w, float window_h);

// The dead and clamp zones' radii at a scale factor, always from the
// configured sizes (so repeated size changes never compound).
struct Zones {
    float dead = 0.0f;
    float clamp = 0.0f;
};
Zones scaled_zones(float dead_size, float clamp_size, float factor);

// --- knob ------------------------------------------------------------------------------------

struct Knob {
    glm::vec2 offset{0.0f};  // the knob's pivot from the base centre, at most the clamp zone long
    glm::vec2 output{0.0f};  // each part -1..1, length at most 1
    bool pressed = false;    // the knob is beyond the dead zone
};

// The knob for a finger at `v` from the base centre: the offset is `v`
// shortened to the clamp zone; beyond the dead zone the output grows from 0
// at the dead zone's edge to length 1 at the clamp zone's edge. A clamp zone
// no wider than the dead zone gives the plain direction once beyond it.
Knob knob_at(glm::vec2 v, Zones zones);

// True when `p` lies within `radius` of `centre` (the base circle).
bool in_circle(glm::vec2 p, glm::vec2 centre, float radius);

// --- flight ----------------------------------------------------------------------------------

struct PilotInputs {
    double pitch = 0.0;         // published as pitchAccel: -1.5..1
    double roll = 0.0;          // published as rollAccel: -1..1
    double pitch_target = 0.0;  // what the pitch target is read at: -1..1
};
// From the output: pitch = clamp(-2.5 y) lowered by half the roll's size,
// roll = clamp(x), pitch target input = clamp(-y).
PilotInputs pilot_inputs(glm::vec2 output);

// A curve sampled at x, or the straight line clamp(x, 0, 1) when there is none.
double sample_or_line(const orv::Curve* curve, double x);

inline constexpr double kMaxBank = 90.0;   // degrees at a curve value of 1
inline constexpr double kMaxPitch = 50.0;  // degrees at a curve value of 1

// Bank and pitch targets (degrees), both read on the same curve
// (`bnkAccel_RollTHUMB`) at the inputs' size and signed like them.
struct Targets {
    double bank = 0.0;
    double pitch = 0.0;
};
Targets attitude_targets(const PilotInputs& in, const orv::Curve* curve);

// How fast the plane eases toward the targets (weight per second), from the
// plane's wing span in metres: the roll rate is the wing-span curve at
// wingSpan / 100 held within 0.1..1.2, the pitch rate 0.8 - wingSpan / 100
// held within 0.1..0.6. Long wings follow slowly.
struct FollowRates {
    double roll = 0.0;
    double pitch = 0.0;
};
FollowRates follow_rates(double wingSpan, const orv::Curve* wing_span_roll_curve);

// The plane's Euler angles in degrees: rotation about x (pitch, positive nose
// down), y (the node's turn) and z (bank, positive right wing down).
struct Attitude {
    double pitch = 0.0;
    double heading = 0.0;
    double bank = 0.0;
};
// One physics tick of `dt` seconds in the air: bank and pitch eased toward
// the targets by dt x rate, and the node's turn lowered by the new bank /
// (150 + 3 x wingSpan) degrees for each 1/60 s of the tick, so a banked plane
// turns toward its low wing at the same rate whatever the game speed.
Attitude air_attitude(const Attitude& now, const Targets& targets, const FollowRates& rates, double wingSpan,
                      double dt);

// --- actions ---------------------------------------------------------------------------------

enum class Action { Left, Right, Up, Down };
inline constexpr std::array<Action, 4> kActions = {Action::Left, Action::Right, Action::Up, Action::Down};
const char* action_name(Action a);

// What to do with one flight action this tick: press it at `strength`
// (always 0..1), or release it.
struct ActionStep {
    Action action = Action::Left;
    bool press = false;
    float strength = 0.0f;
};

// On the ground: a roll input beyond 0.1 either way steers with `left` or
// `right` at its size (the other one released), a pitch input beyond 0.1
// pushes `up` (nose down) or pulls `down` at `pitch_strength`, the value of
// `pitchAccelCurve` at the pitch input's size; inside 0.1 both of a pair are
// released. Every strength is held within 0..1. Always four steps: the roll
// pair, then the pitch pair, each with its release before its press.
std::array<ActionStep, 4> ground_steps(const PilotInputs& in, double pitch_strength);

// In the air: all four released, so the flight model's own inputs fade.
std::array<ActionStep, 4> air_steps();

// --- when it acts ----------------------------------------------------------------------------

// Shown only on a phone flown by the stick: GameManager's `umobCTRL` and the
// flight scene's `usingVStick` both on. On a PC it is always hidden.
bool stick_shown(bool phone, bool umobCTRL, bool usingVStick);

}  // namespace orvanta::stick
