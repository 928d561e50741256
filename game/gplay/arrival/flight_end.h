#pragma once
// What the scripts that close a flight share: the flight scene's key click,
// its top layer, the focus sink and un-pausing the game behind a panel.
#include "orv/node.h"

namespace orvanta {

class ArrivingManager;

// The flight scene controller's key click; on any other screen, the screen's own.
void flight_key_sound(orv::Node* anywhere);
// The screen's top layer `CanvasTop` (searched from the screen root), or null.
orv::Node* canvas_top_of(const orv::Node* anywhere);
// A node of the top layer by path, or null.
orv::Node* top_node(const orv::Node* anywhere, const char* path);
// A node of the screen found by its name anywhere below the screen root, or null.
orv::Node* scene_node_named(const orv::Node* anywhere, const char* name);
// With a game pad connected, the focus goes to the focus sink `BtnNada`.
void focus_sink(const orv::Node* anywhere);
// The scene's arrival manager, or null.
ArrivingManager* arriving_manager_of(const orv::Node* anywhere);
// The game is unpaused and the plane takes input again.
void release_pause(orv::Node* anywhere);

}  // namespace orvanta
