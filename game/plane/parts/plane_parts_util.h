#pragma once
// Small lookups shared by the scripts on the parts of a plane scene (the
// animation managers and the plane-bound effects): the plane they belong to,
// its flight state, the game's global state and the flight scene root.
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "game/node_helpers.h"
#include "orv/handle.h"
#include "orv/input.h"
#include "orv/node.h"
#include "orv/value.h"

namespace orv {
class AudioPlayback;
class Curve;
class Node3D;
class SceneTree;
}  // namespace orv

#include "game/data/game_manager_of.h"
#include "game/node_helpers.h"

namespace orvanta {

class GameManager;
class FlightSceneLink;
struct FlightState;

namespace parts {

// A null-safe handle to a node as a T.
using orvanta::handle_to;

// The flight state of a plane node (the player's flight model carries it),
// or nullptr for a plane without one (AI traffic, previews built by hand).
FlightState* flight_state_of(orv::Node* plane);
// The game's global state, or nullptr outside a game tree.
using orvanta::game_manager_of;
// The screen `n` is part of: its ancestor right under the root.
orv::Node* screen_of(const orv::Node* n);
// The flight scene root's link, when `n` is inside a flight scene.
FlightSceneLink* flight_scene_of(const orv::Node* n);
// The nearest ancestor named "World", or nullptr.
orv::Node* world_of(const orv::Node* n);

// A number a node offers as a property, read through get_property and then
// the scene file's leftover values; `fallback` when neither has it.
double number_property(const orv::Node* n, std::string_view name, double fallback);
bool bool_property(const orv::Node* n, std::string_view name, bool fallback);

// Sets one Euler angle (degrees) of a node's rotation, keeping the other two.
void set_rotation_axis_deg(orv::Node3D* n, int axis, double degrees);

// A node's Euler angles (degrees) as last read, and the serial of the
// transform they were read from.
struct AnglesSeen {
    orv::Handle<orv::Node> node;
    uint64_t serial = 0;
    glm::vec3 degrees{0.0f};
};
// The same for a node turned every update: its angles are read again only
// after its transform changed (by this call or anything else), and a turn to
// the angles it already has is not made.
void set_rotation_axis_deg(orv::Node3D* n, int axis, double degrees, AnglesSeen& seen);

// A node's Euler angles in radians, bit for bit what Node3D::rotation() gives.
// Several parts read the plane's angles every update; the last answer is kept
// for that node and its transform serial, which changes with every change of
// the node's transform, so it is worked out once per move.
glm::vec3 rotation_now(const orv::Node3D& n);

// The strengths of the four stick actions, each exactly what
// Input::get_action_strength gives for it. The actions are found once and
// found again when the input or its map (map_version) changes.
class StickActions {
public:
    struct Strengths {
        float up = 0, down = 0, left = 0, right = 0;
    };
    Strengths read(const orv::Input& in);

private:
    KeptActions<4> actions_{{"up", "down", "left", "right"}};
};

// The first child that plays sound (a plain or a positional player).
orv::AudioPlayback* first_sound_player(const orv::Node* n);
// Starts a particle child afresh (restart for one-shot bursts); false when
// `name` is not a particle emitter.
bool start_particles(const orv::Node* n, std::string_view name);
// The crash effects' plane: `player` right under the world of `n` (the
// nearest ancestor named "World", else two levels up).
orv::Node3D* player_plane_of(const orv::Node* n);
// player_plane_of() for a script that asks every tick: the answer is kept
// while the tree's structure (nodes added, removed, moved or renamed) and the
// tree itself stay the same, and held by handle.
class PlayerPlaneLookup {
public:
    orv::Node3D* get(const orv::Node* from);

private:
    orv::Handle<orv::Node3D> plane_;
    const orv::SceneTree* tree_ = nullptr;
    uint64_t version_ = 0;
    bool found_ = false;
};
// One fixed-rate update of a crash effect while it is shown: it stands where
// the crashed plane is, and the first time it plays its sound. True on that
// first time (the caller starts the rest of its show); `started` remembers it.
// `plane` keeps the effect's plane between tree changes.
bool follow_crashed_plane(orv::Node3D* fx, bool& started, PlayerPlaneLookup& plane);

// A point's height in the plane's own space, and moving the point there.
float height_in_plane(const orv::Node3D* plane, const orv::Node3D* n);
void set_height_in_plane(const orv::Node3D* plane, orv::Node3D* n, float height);

// A curve property's value: a curve path or an inline curve sets `out`; null
// clears it, and the part falls back to its default. Anything else is refused
// and leaves `out` as it was. `where` names the property in error lines.
bool curve_from_value(const orv::Value& v, const std::string& where, std::shared_ptr<const orv::Curve>& out);
// The value a curve property reads back: the curve inline, null without one.
orv::Value curve_value(const std::shared_ptr<const orv::Curve>& c);

}  // namespace parts
}  // namespace orvanta
