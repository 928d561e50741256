#pragma once
// Node helpers of the flight scene controller: stopping the sound players
// under a node, and the shared show, hide and fade helpers.
#include <string>

#include "game/node_helpers.h"
#include "orv/node.h"

namespace orvanta {

// Stops every sound player among the direct children of `n`.
void stop_sounds_under(orv::Node* n);
// Sets a value on a node: its own property when its class knows it, else
// an extra property that a later script can read. False for a null node.
bool put_property(orv::Node* n, const std::string& name, const orv::Value& v);
// Leaves only the world of a flight scene on show (the world viewer, world
// tests): the controller no longer shifts the world back to the origin and
// the cockpit layers are hidden.
void show_world_alone(orv::Node* flight_scene);

}  // namespace orvanta
