#pragma once
// AnimManagerK: the animation manager of the player's plane (`AnimManager`
// under the aircraft scene's root). Once per fixed-rate update it keeps the
// gear state the flight model reads, plays the touchdown bounce, the door and
// the gear clips of the sibling `AnimationPlayer`, eases the flap meshes to
// the flap setting and turns the ailerons and elevators with the stick.
//
// The gear moves on release of the `gear` action: "Gear" forward retracts,
// backward extends, at 0.3 of the clip's speed; the flag and the heights of
// the wheel shapes (Collision_L, Collision_R) and of the ground ray's
// reference point change when the clip ends. Gear up, they sit at the height
// of Collision_C, so the plane rests on its belly.
//
// A gear movement always ends: when the "Gear" clip stops without finishing
// (another clip on the same tracks replaced it, or the player was stopped),
// the next update puts the gear parts at the end of the movement and counts
// it as finished, so the gear command is never locked out.
//
// Other scripts may set the flag through the "gearFlag" property; a value
// written into the node's leftover properties (by a script that reaches the
// node without knowing this class) is taken over at the next update too.
//
// Scene-file properties: "gearFlag" (0 down, 1 up) and the optional surface
// paths aileron_LPath, aileron_RPath, prof_LPath, prof_RPath, flapIn_LPath,
// flapIn_RPath, flapEx_LPath, flapEx_RPath (relative to this node).
#include <cstdint>
#include <string>

#include "game/node_helpers.h"
#include "game/plane/model/anim_rules.h"
#include "game/plane/model/flight_links.h"
#include "game/plane/parts/anim_surfaces.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/animation/animation_method_target.h"
#include "orv/handle.h"
#include "orv/node.h"

namespace orv {
class AnimationPlayer;
class Node3D;
}  // namespace orv

namespace orvanta {

struct FlightState;

class AnimManagerK : public orv::Node, public GearFlagLink, public orv::AnimationMethodTarget {
    ORV_CLASS(AnimManagerK, orv::Node)
public:
    AnimManagerK();
    ~AnimManagerK() override;

    int gearFlag = 0;        // 0 gear down, 1 gear up
    bool grounded = true;    // the plane's timer_onAir is below 1 s
    bool door_is_up = true;  // door closed
    bool bouncing = false;   // "Bounce" is playing
    bool canGear = true;     // no gear movement under way
    double flapTarget = 0;   // degrees, -45..0
    double angleFlap = 0;    // degrees, -45..0
    BounceState bounce;      // `timer` and `flag` of the bounce rules
    SurfacePaths paths;

    int gear_flag() const override { return gearFlag; }
    bool manager_grounded() const override { return grounded; }
    void _gear_is_up() { gearFlag = 1; }
    void _gear_is_down() { gearFlag = 0; }
    bool call_animation_method(std::string_view method, const orv::Value& args) override;

    // The gear-down heights of the wheel shapes and the ray reference point,
    // and the gear-up height, as found at set-up (plane space).
    float wheel_down_height_L() const { return down_L_; }
    float gear_up_height() const { return up_height_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    KeptActions<2> commands_{{"door", "gear"}};  // the pilot's door and gear keys
    void on_clip_started(const std::string& name);
    void on_clip_finished(const std::string& name);
    void play_bounce();
    void door_command();
    void gear_command();
    // The end of a gear movement: flag, wheel heights, canGear.
    void finish_gear();
    void guard_cut_clips();
    void adopt_written_flag();
    void update_flaps(const FlightState& s, double dt);
    void update_surfaces();
    void set_wheel_heights(bool gear_up);
    orv::AnimationPlayer* player() const;

    orv::Handle<orv::Node3D> plane_;
    orv::Handle<orv::AnimationPlayer> player_;
    orv::Handle<orv::Node> sounds_;
    orv::Handle<orv::Node3D> col_L_, col_R_, ray_ref_;
    orv::Handle<orv::Node> thumb_stick_;
    // The tree's structure version at the last search that found no thumb
    // stick: searched again only once the tree has changed.
    uint64_t thumb_stick_missing_at_ = UINT64_MAX;
    parts::StickActions stick_;
    PlaneSurfaces surfaces_;
    float down_L_ = 0, down_R_ = 0, down_ray_ = 0, up_height_ = 0;
    bool gear_retracting_ = false;  // the direction of the movement under way
    bool warned_no_state_ = false;
    orv::Value written_flag_;  // the leftover "gearFlag" value last taken over
};

}  // namespace orvanta
