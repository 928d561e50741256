#pragma once
// Everything the player's flight model does besides forces and input:
// rolling on the ground (friction, brakes, nose-wheel steering, keeping the
// wheels on the terrain), the stall sequence, turbulence, the wind drift,
// the camera shakes, the parking hold and the crash.
#include <string_view>

#include "game/plane/model/flight_state.h"

namespace orvanta {

struct FlightEnv;
struct FlightEvents;
struct FlightInputs;

// Step 6: the contacts of the last move decide `grounded`. A contact whose
// collider is on exactly layer 1 makes it true; contacts only on other layers
// leave it; no contact makes it false.
void ground_contact(FlightState& s, const FlightEnv& env);

// Which ground crash tests fire (each one is a crash call of its own).
struct GroundCrash {
    bool bank = false;       // roll beyond -30..30 degrees
    bool pitch = false;      // nose down beyond 20 or nose up beyond 45 degrees
    bool overspeed = false;  // above the ground speed limit (450 km/h in the live model)
    int count() const { return int(bank) + int(pitch) + int(overspeed); }
};
// `overspeed_kph`: 450 in the live model; the early line's older members crash from 300.
GroundCrash ground_crash_tests(bool grounded, double kph, double pitch_deg, double roll_deg,
                               double overspeed_kph = 450.0);
// A crash into a collider named "water" is a crash into water.
bool is_water(std::string_view collider_name);

// The ground handling (calcGrounded): friction, brakes, nose wheel, ground
// alignment and the crash tests.
void calc_grounded(FlightState& s, const FlightInputs& in, FlightEnv& env, double dt, FlightEvents& ev);
// Step 11: the ground branch and the air branch.
void ground_branch(FlightState& s, FlightEnv& env, double dt);
void air_branch(FlightState& s, const FlightInputs& in, FlightEnv& env, double dt);
// One step of the stall sequence.
void stall_step(FlightState& s, const FlightEnv& env, double dt);
// The turbulence's random roll.
// The brake dip of the body on the ground: rotaBRK limited to 0..1.2, and
// cg_pitch one step per update towards it (down faster than back).
void brake_dip(FlightState& s, double dt);
void turbulence(FlightState& s, double dt);
// Step 12: the parking hold (once armed by the pilot's throttle). The early
// line puts the parked plane back with its orientation as well; the December
// copy lays the wreck level, nose along the World's +z.
void parking_hold(FlightState& s);
// Step 14: the wind chase, and the wind shake above 90 kt.
void wind_chase(FlightState& s, const FlightEnv& env, double dt);
void wind_shake(FlightState& s, const FlightEnv& env, double dt);
// The cockpit camera's random shake, scaled by the body's nose-up tilt.
void cam_shake(FlightState& s);
// The crash: hides the plane, sets `destroyed`, and asks for the flight
// scene's crash handling (ev.crashes).
void calldestruct(FlightState& s, bool hitw, FlightEvents& ev);
// The wreck after a crash: no speed, thrust, throttle or turn rates, so the
// HUD reads a plane at rest and no input sets it moving again.
void wreck_stop(FlightState& s);

}  // namespace orvanta
