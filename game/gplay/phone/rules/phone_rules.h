#pragma once
// The node-free arithmetic of the phone controls: which band of the touch pad
// a touch falls in, the clock of the tilt calibration's hold, the input
// indicator's target, step, scale and visibility, the controller switch's two
// looks and the sensitivity as the slider's label shows it.
#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "orv/render/rect.h"

namespace orvanta::phone {

// --- touch pad -------------------------------------------------------------------------

// The four flight actions the pad presses, in the order of `kPadActions`.
enum class PadBand { Up, Down, Left, Right };
inline constexpr int kPadBands = 4;

// The upper and lower band edges as shares of the pad's height (not thirds).
inline constexpr float kUpperBand = 0.33f;
inline constexpr float kLowerBand = 0.66f;

// True when `at` lies on the pad's rectangle (edges included).
bool pad_contains(const orv::Rect& pad, glm::vec2 at);
// The band of a touch at `at` on the pad's rectangle on screen: the top
// 0.33 of the height is up, from 0.66 down is down, in between the left half
// (the centre line included) is left and the rest right. Nothing for a point
// off the pad: the press in force stays as it is.
std::optional<PadBand> pad_band(const orv::Rect& pad, glm::vec2 at);

// --- tilt calibration ------------------------------------------------------------------

// How long the phone is held still before its neutral is taken.
inline constexpr double kHoldSeconds = 5.0;

// The hold's clock: seconds held and whole seconds counted so far.
struct HoldClock {
    double timer = 0.0;
    int counter = 0;
};

struct HoldTick {
    bool counted = false;  // the counter went up (its label shows the new count)
    bool done = false;     // the hold has passed its 5 s: take the neutral now
};

// One frame of the hold: the timer grows by the frame time; each time it has
// passed the next whole second the counter goes up (1, 2, 3, 4, 5); once it
// is past 5 s (not at exactly 5 s) the hold is done.
HoldTick hold_step(HoldClock& clock, double frame_time);

// --- input indicator -------------------------------------------------------------------

// Half the side of the square the dot moves in, and the factor from a tilt
// input to indicator units (full deflection at half the input range).
inline constexpr float kIndicatorReach = 115.0f;
inline constexpr float kIndicatorGain = 230.0f;
inline constexpr float kIndicatorRate = 5.0f;

// Where the dot heads for a roll and pitch tilt input: x from the roll, y
// from the pitch, each clamped to the square.
glm::vec2 indicator_target(double roll, double pitch);
// The dot moved from `at` toward `target` by a linear step of weight frame
// time x 5, never beyond the target (a long frame lands on it).
glm::vec2 indicator_step(glm::vec2 at, glm::vec2 target, double frame_time);
// Window pixels per indicator unit: window height x 0.7 / 1080.
float indicator_scale(float window_height);
// A self-managed indicator shows while the outside orbit camera is current,
// the traffic overlay is hidden and the thumb stick is not in use.
bool indicator_shown(bool orbit_current, bool traffic_shown, bool using_stick);

// --- controller switch -----------------------------------------------------------------

// The look of one of the switch's two buttons: the styles of its normal and
// pressed looks, and of its focus and hover looks, its label colour and its
// opacity.
struct SwitchLook {
    const char* normal_style;
    const char* hover_style;
    const char* label_colour;
    float opacity;
};
// The button that matches the present value is highlighted, the other dimmed.
SwitchLook switch_look(bool highlighted);

// --- sensitivity -----------------------------------------------------------------------

// The slider's value as its label shows it: at most two decimals, trailing
// zeros dropped ("1", "1.25", "0.5").
std::string sense_text(double value);

}  // namespace orvanta::phone
