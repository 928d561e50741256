#pragma once
// Node helpers of the flight scene controller: showing and hiding nodes of
// any kind (controls, canvas layers, 3D nodes), fading a control, and
// stopping the sound players under a node.
#include <string>

#include "orv/node.h"

namespace orvanta {

// Shows or hides a control, a canvas layer or a 3D node; nothing for a null or another node.
void set_shown(orv::Node* n, bool on);
// Its own visibility (false for a null node or one that has none).
bool is_shown(const orv::Node* n);
// Sets the alpha of a canvas item's modulate (1 opaque, 0 transparent).
void set_alpha(orv::Node* n, float alpha);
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
