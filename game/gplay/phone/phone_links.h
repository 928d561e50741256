#pragma once
// What the phone control scripts look up in the flight scene: its root (the
// key click, `usingVStick`, the cameras), its layers, the player's plane and
// whether a game pad is connected.
#include "orv/node.h"

namespace orvanta {

class FS;
class Scn_Scene;

namespace phone {

// The flight scene root `anywhere` belongs to, or null outside a flight scene.
Scn_Scene* flight_scene_of(const orv::Node* anywhere);
// The world's `player` of that flight scene, or null until it is placed.
FS* player_plane_of(const orv::Node* anywhere);
// The node `name` anywhere under the layer `layer` (HUD, CanvasTop, CanvasAI,
// ControlsUI) of the flight scene, or null.
orv::Node* layer_node(const orv::Node* anywhere, const char* layer, const char* name);
// The flight scene root's key click; nothing outside a flight scene.
void flight_click(const orv::Node* anywhere);
// True while a game pad is connected (the input's pads or GameManager's list).
bool pad_connected(const orv::Node* anywhere);

}  // namespace phone
}  // namespace orvanta
