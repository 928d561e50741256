#pragma once
// The moving parts of the plane, as pure rules: the throttle knob's angle,
// the control column and wheel following the keys, the tilt or the thumb
// stick, the wheels' and spinners' turn, the door's slide or swing and the
// cockpit monitor's flicker. None of them touches the flight.
#include <glm/vec4.hpp>

namespace orvanta {

// The throttle knob's z rotation (degrees): 0 at idle, -80 at full.
double throttle_knob_deg(double push);

// The column's and the wheel's z rotations (degrees).
struct YokePose {
    double column = 0;
    double wheel = 0;
};
// The four stick strengths, smoothed.
struct YokeKeys {
    double up = 0, down = 0, left = 0, right = 0;
};
inline constexpr double kYokeAmplitude = 40;  // wheel degrees at full roll
// One step of the keys' smoothing toward the strengths now held (weight 3 x step).
YokeKeys smooth_yoke_keys(const YokeKeys& smoothed, const YokeKeys& held, double step);
// The pose the smoothed keys give: column 10 x down - 15 x up, wheel amplitude x (left - right).
YokePose yoke_from_keys(const YokeKeys& k, double amplitude);
// One step toward the pose of a pitch and roll input (-1..1; limited to it):
// wheel -40 x roll, column -10 x pitch, approached with weight 5 x step.
YokePose yoke_toward_stick(const YokePose& current, double pitch, double roll, double step);

// What moves the yoke.
enum class YokeSource { Keys, Tilt, ThumbStick };
// On a PC, or on a phone flying with the thumb stick or a pad: the keys, or
// the on-screen thumb stick in the air while the scene uses one; on a phone
// in tilt mode: the tilt.
YokeSource yoke_source(bool mobile, bool umobCTRL, bool using_vstick, bool grounded);

// The turn (radians about the mesh's own x axis) of a wheel or a spinner in
// one step: speed / 100 x step; a spinner always turns, a wheel only on the
// ground with its gear down (gearFlag 0).
double wheel_turn(bool spinner, double speed, bool grounded, int gearFlag, double step);
// A spinner is a mesh whose name contains "cone".
bool is_spinner_name(const char* name);

// One step of the door toward its target (linear interpolation with weight
// 1 x dt); it lands on the target once it is within `snap` of it, so the
// movement ends (an interpolation alone only ever gets closer).
double door_step(double current, double target, double dt, double snap);
inline constexpr double kDoorSnapSlide = 1e-4;  // metres
inline constexpr double kDoorSnapSwing = 0.01;  // degrees (angles read back through a rotation)
// The door's target: sliding doors go to their rest z minus `distance`
// when opening (door_is_up) and back to it when closing; swinging doors to
// their rest z rotation plus `angle`, and back.
double door_target(bool slide, bool opening, double rest, double distance, double angle);

// The cockpit monitor's two colours and its flicker period (seconds).
inline constexpr glm::vec4 kMonitorA{1.0f, 149 / 255.0f, 0.0f, 1.0f};                 // #ff9500
inline constexpr glm::vec4 kMonitorB{227 / 255.0f, 172 / 255.0f, 93 / 255.0f, 1.0f};  // #e3ac5d
inline constexpr double kMonitorPeriod = 0.025;
// True when the colour is `target` to 8 bits per channel (colours loaded
// from files never compare exactly as floats).
bool same_colour(const glm::vec4& a, const glm::vec4& b);
// The monitor's next colour: one of the two flicker colours switches to the
// other; any other colour stays.
glm::vec4 monitor_next_colour(const glm::vec4& c);

}  // namespace orvanta
