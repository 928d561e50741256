#pragma once
// FS: the flight model of the player's plane, the script on the root of
// every flyable aircraft scene: a body moved by code that the flight scene
// places under the world as `player`. It keeps the whole flight state in
// the plain members of FlightState, which other scripts read and write
// directly, and flies the plane once per fixed-rate update with the pure
// functions of game/plane (flight_step.h gives the order of one update).
//
// The same scene shows in the hangar and pre-flight previews; the steps that
// belong to flying act only while GameManager's currentSCN is 2.
//
// Nodes of the aircraft scene it reaches (children of the root; any that is
// missing is skipped, with one log line):
//   CG             the visible body; CG/Camera the cockpit camera
//   moveParts, FX  moving parts and effects; FX/AreaDestruc the crash area
//   AnimManager    gear flag (GearFlagLink); Sounds (PlaneSoundsLink)
//   GrdFollower    a frame aligned with the ground under the plane
//   RayCast        the ground ray, straight down; RayRef (under the ray or the root) a
//                  point below the ray's origin
//   PosGround      the wheels' ground point
//   the collision shapes: every direct CollisionShape3D child (the main
//   shape, Collision_L, Collision_R, Collision_C)
// Scene-file properties: "escala" (model scale), "Rollcurva" (a curve path or
// an inline curve: base roll rate by wing span / 40), "seed" (seed of the
// random streams; without it the seed is drawn from GameManager's stream).
//
// The superseded flight models (game/bkp) are this class with another
// FlightVariant: the early line reads the unloaded aircraft catalog instead
// of the aircraft record, measures altitude from the world's Terrain and
// writes its six flight values and the developer label Debug2.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/node_helpers.h"
#include "game/plane/model/flight_env.h"
#include "game/plane/model/flight_input.h"
#include "game/plane/model/flight_links.h"
#include "game/plane/model/flight_state.h"
#include "orv/handle.h"
#include "orv/input.h"
#include "orv/physics/kinematic_body_3d.h"

namespace orv {
class Area3D;
class Camera3D;
class RayCast3D;
class Control;
class Label;
class RichTextLabel;
}  // namespace orv

namespace orvanta {

class GameManager;
class world;

class FS : public orv::KinematicBody3D, public FlightState {
    ORV_CLASS(FS, orv::KinematicBody3D)
public:
    FS();

    // Stores the phone's tilt neutral from the accelerometer (tilt calibration).
    void set_accelerom();
    // The crash; hitw is true for a crash into water. Also called by the crash area.
    void calldestruct(bool hitw);
    // Around every shift of the world back to the origin: no crash area, no
    // collision shapes, and a plane on the ground (or less than 1 s in the
    // air) cannot move vertically; then everything back on.
    void desativaCollider();
    void ativaCollider();
    // Seeds the random streams (turbulence, shakes); the same inputs and seed replay the same flight.
    void reseed(uint64_t seed) { seed_flight_streams(*this, seed); }

    // What the last update saw and asked for (tests and tools read them).
    const FlightEnv& last_env() const { return env_; }
    const FlightEvents& last_events() const { return events_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    // A plane that flies an earlier version of the model (the superseded
    // scripts of game/bkp are FS with their variant).
    explicit FS(FlightVariant v);
    void _ready() override;
    void _physics_process(double delta) override;

private:
    template <class I>
    struct Link {
        orv::Handle<orv::Node> node;
        I* iface = nullptr;
        I* get() const { return node.valid() ? iface : nullptr; }
    };
    template <class I>
    static Link<I> link_of(orv::Node* n);

    GameManager* game_manager();
    void find_own_nodes();
    void find_scene_nodes(GameManager* gm);
    void find_hud(orv::Node* scene);
    void load_tilt_curves();
    void read_inputs();
    void build_env(GameManager* gm);
    void pull_from_nodes();
    // The ray's origin, the ray reference and PosGround in the plane's own space.
    void pull_ground_points();
    // `before_move`: the write ahead of the body's move (the update writes again after it).
    void push_to_nodes(bool before_move);
    void move_body(glm::vec3 velocity, double dt);
    void apply_events(GameManager* gm);
    void hide_check_list();
    void note_missing(const std::string& what);
    // World-space (the plane's parent) views of global points and directions.
    glm::vec3 to_parent_point(glm::vec3 global) const;
    glm::vec3 to_parent_dir(glm::vec3 global) const;

    FlightInputs inputs_;
    // The flight actions as found in the input map, found again when the
    // map (or the tree's input) changes.
    static std::array<const char*, kFlightActionCount> flight_action_names();
    KeptActions<kFlightActionCount> flight_actions_{flight_action_names()};
    FlightEnv env_;
    FlightEvents events_;
    bool seed_given_ = false;
    uint64_t seed_ = 0;
    bool colliders_off_ = false;
    std::set<std::string> missing_logged_;

    // Nodes found at set-up.
    orv::Handle<GameManager> game_manager_;
    orv::Handle<orv::Node> scena, worldS;
    orv::Handle<orv::Node3D> seaLevel;
    orv::Handle<orvanta::world> world_script_;  // the world script, for the wind
    Link<FlightSceneLink> scene_link_;
    orv::Handle<orv::Node3D> cg_, move_parts_, fx_, follower_, pos_ground_, ray_ref_;
    // The Euler angles (degrees) last read from a node, good while the node's
    // transform has not changed since (read and written twice every update).
    struct AnglesSeen {
        uint64_t serial = 0;
        bool valid = false;
        glm::vec3 degrees{0.0f};
    };
    AnglesSeen cg_seen_, move_parts_seen_, fx_seen_;
    static glm::vec3 rotation_of(const orv::Node3D& n, AnglesSeen& seen);
    orv::Handle<orv::Camera3D> camera_;
    orv::Handle<orv::Area3D> area_destruc_;
    orv::Handle<orv::RayCast3D> ray_;
    orv::Handle<orv::Node> anim_node_;
    Link<GearFlagLink> anim_;
    Link<PlaneSoundsLink> sounds_;
    // HUD labels (flight scene only).
    // A HUD text with its kind found once, at set-up: the update writes the
    // HUD every time, and a node keeps its class while it lives.
    struct HudLabel {
        orv::Handle<orv::Node> node;
        orv::Label* label = nullptr;
        orv::RichTextLabel* rich = nullptr;
        bool valid() const { return node.valid(); }
    };
    static HudLabel hud_label_of(orv::Node* n);
    static void write_text(const HudLabel& l, const std::string& text, const char* color);
    HudLabel debug_label_;  // the early line's developer label Debug2
    HudLabel label_data_, labelTop, labelTime, labelStall, labelFlaps, labelControls, labelGear, labelFAIL,
        labelADF, LabelDistance;
    orv::Handle<orv::Control> check_list_ui_, status_screen_;
};

}  // namespace orvanta
