#pragma once
// Pilot input of the player's flight model: the named input actions become
// flap settings, pitch, roll and yaw rates and the throttle; on a phone flown
// by tilt, the tilt handler first turns the accelerometer into presses of
// the same actions.
#include <array>
#include <glm/vec3.hpp>
#include <vector>

#include "game/plane/model/flight_state.h"

namespace orvanta {

struct FlightEnv;
struct FlightEvents;

// The actions the flight model reads, by the names of the input map.
enum class FlightAction {
    Up,
    Down,
    Left,
    Right,
    YawLeft,
    YawRight,
    Brake,
    Push,
    PushDw,
    PushUp,
    PushDown,
    FlapInc,
    FlapDec,
    Count
};
inline constexpr int kFlightActionCount = static_cast<int>(FlightAction::Count);
// "up", "down", "left", "right", "yawLeft", "yawRight", "brake", "push",
// "pushdw", "pushUP", "pushDW", "flap_inc", "flap_dec".
const char* flight_action_name(FlightAction a);

struct ActionInput {
    bool pressed = false;
    bool just_pressed = false;
    bool just_released = false;
    float strength = 0.0f;
};

// The state of the flight's actions for one update.
struct FlightInputs {
    std::array<ActionInput, kFlightActionCount> actions{};

    ActionInput& operator[](FlightAction a) { return actions[static_cast<size_t>(a)]; }
    const ActionInput& operator[](FlightAction a) const { return actions[static_cast<size_t>(a)]; }
    bool held(FlightAction a) const { return (*this)[a].pressed; }
    float strength(FlightAction a) const { return (*this)[a].pressed ? (*this)[a].strength : 0.0f; }
    // Holds an action at a strength (as a key or a code press would).
    void hold(FlightAction a, float strength = 1.0f);
    void release(FlightAction a);
    // Ends the one-update edges (just pressed / just released).
    void clear_edges();
};

// A press or release the tilt handler made; the script forwards it to the
// real input so every other node sees the same actions.
struct TiltPress {
    FlightAction action;
    bool press;
    float strength;
};

// A rate that fades: beyond +-0.01 it is multiplied by (1 - 0.8 x dt x 2), within it becomes 0.
double decay(double v, double dt);
// Phone flown by tilt: a phone whose control mode is not a pad or buttons.
bool tilt_mode(const FlightState& s, const FlightEnv& env);

// The input step (get_input): flaps, pitch, yaw and roll, throttle, the
// attitude snapshot rotAngles, pitch2 and the limits, in that order.
void get_input(FlightState& s, const FlightInputs& in, FlightEnv& env, double dt, FlightEvents& ev);
// The tilt handler (_mobileControl): reads env.accelerometer and presses or
// releases "up", "down", "left" and "right" in `in`, noting each in ev.tilt.
void mobile_control(FlightState& s, FlightInputs& in, const FlightEnv& env, FlightEvents& ev);
// The tilt neutral: the z part of the normalised accelerometer, limited to -1..0.
void set_accelerom(FlightState& s, glm::vec3 accelerometer);

}  // namespace orvanta
