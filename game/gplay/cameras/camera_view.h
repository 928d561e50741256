#pragma once
// Lookups the camera rigs and the plane sounds share: whether a camera is
// the one its view draws through, the saved controller sensitivity, and the
// flight scene's outside camera rig.
namespace orv {
class Camera3D;
class Input;
class Node;
class Node3D;
}  // namespace orv

namespace orvanta {

class GameManager;
class orbit;

// True when `cam` is the camera its view draws through now.
bool camera_in_use(const orv::Camera3D* cam);

// The save's "ctlr_sensitivity" option (0.5 when there is none).
double controller_sensitivity(const orv::Node* anywhere);

// The game's global state, or nullptr outside a game tree (tests, tools).
GameManager* game_manager_near(const orv::Node* anywhere);

// The outside camera rig `orbit` of the world that holds `inside` (the
// nearest ancestor with a child `orbit` of that class), or nullptr.
orbit* orbit_rig_near(const orv::Node* inside);

// Turns a camera rig by the flight stick: "left"/"right" about the rig's own
// vertical axis, "up"/"down" tilt its pitch pivot (if any), each by
// strength x dt x the controller sensitivity, in radians.
void steer_rig_by_stick(orv::Node3D& rig, orv::Node3D* pitch, const orv::Input& in, double dt);

}  // namespace orvanta
