#pragma once
// The early line of the player's flight model: four earlier versions of the
// live steps (FlightVariant::LineageBkp2, LineageMexido, LineageBkp and
// LineageOriginal) that fly the same FlightState with their own input,
// force, ground and stall steps. They share the live model's units, attitude
// helpers, turn-rate and top-speed rules, roll-rate limit, turbulence, crash
// call and parking hold; only what they do differently is written here.
//
// One update, split around the move like the live one:
// begin: 1 ground contact, 2 pilot input, 3 forces, 4 ground handling,
//        5 roll-rate limit, 6 flight values text, 7 turns, 8 the move's velocity.
// end:   9 ground or air step, 10 parking hold.
// The early line has no gear, door, failure, autopilot, radio-compass, wind
// or check-list handling; the co-pilot flag only switches off the last
// member's turbulence.
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "game/plane/model/flight_env.h"
#include "game/plane/model/flight_input.h"
#include "game/plane/model/flight_state.h"

namespace orvanta {

class DataPlanes;
class DataEngines;

bool is_lineage(FlightVariant v);
// The ground speed above which a plane on the ground is destroyed: 450 km/h
// for the last member, 300 for the three before it.
double lineage_crash_speed(FlightVariant v);
// Stall speed at an altitude: stlSPD x (1 + alt / 20000), limited to 0.88 .. 2 x stlSPD.
double lineage_stall_speed(double alt_feet, double stlSPD);

// Set-up from the aircraft catalog: WEIGHT, WINGAREA (limited to 0..88),
// WINGSPAN, SMAXLW, SMAXHI, CONERSPEED and STOLLSPD of the entry at list
// position `id`, and the total thrust from the engine catalog (thrust per
// engine x the engine count). A plane ID the catalog lacks keeps the built-in
// values (logged) and returns false; an engine it lacks keeps the built-in thrust.
bool read_catalog_aircraft(FlightState& s, const DataPlanes& planes, const DataEngines& engines, int64_t id);

// Step 1: `grounded` from the last move's contacts by the collider's node
// name "StaticBody"; the last contact is kept as the ground's collision.
void lineage_ground_contact(FlightState& s, const FlightEnv& env);
// Step 2: flaps, pitch and its pull drag, roll, throttle, the bank's turn and the limits.
void lineage_input(FlightState& s, const FlightInputs& in, const FlightEnv& env, double dt);

// The force step's flap factors, for the developer label.
struct LineageFactors {
    double flp_drag_fx = 1;
    double flp_stll_fx = 1;
    double flp_lift_fx = 1;
};
// Step 3 (calcParameters); `datum_y` is the height of the world's Terrain.
LineageFactors lineage_parameters(FlightState& s, double datum_y, double dt);
// Step 4 (calcGrounded): brakes, nose wheel, ground attitude, levelling, crash tests.
void lineage_grounded(FlightState& s, const FlightInputs& in, double dt, FlightEvents& ev);
// Step 9: the ground step and the air step, and one step of the stall sequence.
void lineage_ground_step(FlightState& s, double dt);
void lineage_air_step(FlightState& s, const FlightInputs& in, const FlightEnv& env, double dt);
void lineage_stall_step(FlightState& s, double dt);

// The six lines of the flight-values label, and the developer label's six.
std::string lineage_values_text(const FlightState& s);
std::string lineage_debug_text(const FlightState& s, const LineageFactors& f);

// Steps 1 to 8; the velocity for the move in World units per second.
glm::vec3 lineage_update_begin(FlightState& s, const FlightInputs& in, FlightEnv& env, double dt,
                               FlightEvents& ev);
// Steps 9 and 10, after the move has placed s.xform.
void lineage_update_end(FlightState& s, const FlightInputs& in, const FlightEnv& env, double dt);

}  // namespace orvanta
