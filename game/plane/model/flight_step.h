#pragma once
// One fixed-rate update of the player's flight model, in its exact order,
// split around the move: the scene moves the body between the two halves
// (a code-moved body with sliding collision response), and the contacts of
// that move come back in the next update's FlightEnv.
//
// begin: 1 tilt handler, 2 the flight's wind, 3 warnings and status labels,
//        4 speed units, 5 camera shake of a steep body, 6 ground contact,
//        7 pilot input, 8 forces, ground handling, roll-rate limit and beacon
//        distance, 9 HUD texts, 10 turns and the move's velocity.
// end:   11 ground or air branch, 12 parking hold, 13 engine strain sound,
//        14 wind chase, 15 check-list ticks.
#include <glm/vec3.hpp>
#include <optional>

#include "game/plane/model/flight_env.h"
#include "game/plane/model/flight_input.h"
#include "game/plane/model/flight_state.h"

namespace orvanta {

// Steps 1 to 10. Returns the velocity for the move, in World units per
// second; nothing while arrivePause holds the plane (no turn, no move).
// The velocity already carries one dt, and the move multiplies by dt again,
// so the distance per update grows with dt squared (a doubled game speed
// covers four times the ground per step; the wind offset, without dt, twice).
std::optional<glm::vec3> flight_update_begin(FlightState& s, FlightInputs& in, FlightEnv& env, double dt,
                                             FlightEvents& ev);
// Steps 11 to 15, after the move has placed s.xform.
void flight_update_end(FlightState& s, const FlightInputs& in, FlightEnv& env, double dt, FlightEvents& ev);

}  // namespace orvanta
