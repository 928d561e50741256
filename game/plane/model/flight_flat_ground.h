#pragma once
// A flat stand-in for the physics world: level ground at one height, a
// straight-down ground ray and a move that stops at the ground. Tests and
// benchmarks fly the pure model over it, without a scene tree.
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "game/plane/model/flight_env.h"
#include "game/plane/model/flight_input.h"
#include "game/plane/model/flight_state.h"

namespace orvanta {

struct FlatGround {
    float height = 0.0f;          // ground level in World space
    std::string name = "ground";  // the collider's name ("water" for a lake)
    uint32_t layer = 1;
    float body_bottom = 0.5f;  // the body's lowest point below its origin
    float ray_length = 3.0f;   // how far below its origin the ground ray reaches

    // Casts the ground ray into env (hit, point, normal).
    void cast_ray(const FlightState& s, FlightEnv& env) const;
    // Moves the plane by velocity x dt, stopped at the ground; the contact
    // of this move replaces env.contacts.
    void move(FlightState& s, glm::vec3 velocity, double dt, FlightEnv& env) const;
};

// One whole update over flat ground: ray, first half, move, second half.
// Clears ev first and the inputs' edges after.
void fly_update(FlightState& s, FlightInputs& in, FlightEnv& env, double dt, const FlatGround& ground,
                FlightEvents& ev);

}  // namespace orvanta
