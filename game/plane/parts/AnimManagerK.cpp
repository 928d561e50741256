/*
 * Drives the clips, wheel heights and control surfaces of the player's plane from the flight state
 * of its parent node. Set-up finds the sibling nodes and records the gear-down heights. A physics
 * update then takes over a written flag, settles a cut gear clip, steps the bounce, reads the
 * pilot's commands and moves the surfaces, in that order. The door and gear commands only start a
 * clip; the state they lead to is set when that clip ends.
 */
#include "game/plane/parts/AnimManagerK.h"

#include <glm/trigonometric.hpp>

#include "game/data/game_manager.h"
#include "game/plane/model/flight_state.h"
#include "game/plane/parts/anim_manager_properties.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/animation/animation_player.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene_tree.h"

namespace orvanta {

using namespace parts;

namespace {

constexpr double kGearClipSpeed = 0.3;

}  // namespace

AnimManagerK::AnimManagerK() = default;
AnimManagerK::~AnimManagerK() = default;

bool AnimManagerK::call_animation_method(std::string_view method, const orv::Value&) {
    return gear_clip_method(method, gearFlag);
}

const orv::PropertyTable<orv::Node>& AnimManagerK::properties() const {
    using P = orv::Props<AnimManagerK>;
    using A = AnimManagerK;
    // Built once, on the first call, and shared by all instances, so the accessors receive the
    // object as an argument instead of capturing it.
    static const orv::PropertyTable<orv::Node> table(&Base::properties(), [] {
        auto own = shared_manager_properties<A>();
        own.push_back(P::make(
            "gearFlag", [](const A& a) { return a.gearFlag; },
            [](A& a, const orv::Value& v) {
                if (set_manager_value(a, "gearFlag", v, a.gearFlag, a.paths) != ManagerValue::Set)
                    return false;
                // Remembering the value keeps adopt_written_flag() from taking over an equal
                // leftover value later.
                a.written_flag_ = v;
                return true;
            }));
        own.push_back(P::read_only("canGear", [](const A& a) { return a.canGear; }));
        return own;
    }());
    return table;
}

orv::AnimationPlayer* AnimManagerK::player() const { return player_.get(); }

void AnimManagerK::_ready() {
    Base::_ready();
    orv::Node* p = parent();
    plane_ = handle_to<orv::Node3D>(p);
    if (p) {
        player_ = handle_to<orv::AnimationPlayer>(p->find_child("AnimationPlayer"));
        sounds_ = handle_to<orv::Node>(p->find_child("Sounds"));
        col_L_ = handle_to<orv::Node3D>(p->find_child("Collision_L"));
        col_R_ = handle_to<orv::Node3D>(p->find_child("Collision_R"));
        ray_ref_ = handle_to<orv::Node3D>(p->get_node("RayCast/RayRef"));
        if (!ray_ref_.valid()) ray_ref_ = handle_to<orv::Node3D>(p->find_child("RayRef"));
        const orv::Node3D* plane = plane_.get();
        // The scene must still show the gear extended here: these heights become the pose that
        // finish_gear() restores when the gear comes down.
        down_L_ = height_in_plane(plane, col_L_.get());
        down_R_ = height_in_plane(plane, col_R_.get());
        down_ray_ = height_in_plane(plane, ray_ref_.get());
        const auto* col_C = dynamic_cast<const orv::Node3D*>(p->find_child("Collision_C"));
        // Without a Collision_C the left wheel's own height stands in, so gear up then puts both
        // wheels and the ray point at that height.
        up_height_ = col_C ? height_in_plane(plane, col_C) : down_L_;
    }
    surfaces_.resolve(this, paths);
    if (orv::AnimationPlayer* ap = player()) {
        ap->animation_started.connect(this, [this](const std::string& n) { on_clip_started(n); });
        ap->animation_finished.connect(this, [this](const std::string& n) { on_clip_finished(n); });
        if (ap->has_animation("Idle")) ap->play("Idle");
    } else {
        orv::log_info("AnimManagerK: no AnimationPlayer beside it; the gear moves without a clip");
    }
    gearFlag = 0;
}

void AnimManagerK::on_clip_started(const std::string& name) {
    if (name == "Bounce") bouncing = true;
}

void AnimManagerK::on_clip_finished(const std::string& name) {
    // The state flips after a run in either direction, and it picks the direction of the next
    // door_command().
    if (name == "Door") door_is_up = !door_is_up;
    if (name == "Gear") finish_gear();
    if (name == "Bounce") bouncing = false;
}

void AnimManagerK::set_wheel_heights(bool gear_up) {
    const orv::Node3D* plane = plane_.get();
    set_height_in_plane(plane, col_L_.get(), gear_up ? up_height_ : down_L_);
    set_height_in_plane(plane, col_R_.get(), gear_up ? up_height_ : down_R_);
    set_height_in_plane(plane, ray_ref_.get(), gear_up ? up_height_ : down_ray_);
}

// Reached from the clip's finish signal or from guard_cut_clips(). It changes the flag and the
// contact heights together, so that the two agree, and only then allows the next gear command.
void AnimManagerK::finish_gear() {
    if (gearFlag == 1) {
        gearFlag = 0;
        set_wheel_heights(false);
    } else {
        gearFlag = 1;
        set_wheel_heights(true);
    }
    canGear = true;
}

void AnimManagerK::guard_cut_clips() {
    orv::AnimationPlayer* ap = player();
    // canGear false with no "Gear" clip playing means that the finish signal did not come. A plane
    // without an AnimationPlayer takes this path too, so its gear changes on the update after the
    // command.
    if (!canGear && !(ap && ap->is_playing_animation("Gear"))) {
        // The movement was cut off: show its end pose and count it as done.
        if (ap && ap->has_animation("Gear")) {
            // Extension plays the clip backward, so its end pose lies at time 0; retraction ends
            // at the clip's length.
            const double end = gear_retracting_ ? ap->get_animation("Gear")->length() : 0.0;
            ap->seek_animation("Gear", end, true);
        }
        finish_gear();
    }
    if (bouncing && !(ap && ap->is_playing_animation("Bounce"))) bouncing = false;
}

void AnimManagerK::adopt_written_flag() {
    const orv::Value& extra = extra_properties();
    auto it = extra.find("gearFlag");
    // A leftover value stays in the node, so it counts only when it differs from the last one
    // taken over. Without this test an old 1 would raise the flag again in the update after the
    // pilot had lowered the gear.
    if (it == extra.end() || !it->is_number_integer() || *it == written_flag_) return;
    written_flag_ = *it;
    gearFlag = it->get<int>();
}

void AnimManagerK::play_bounce() {
    if (orv::AnimationPlayer* ap = player()) ap->play("Bounce", -1.0, 1.0);
}

void AnimManagerK::door_command() {
    orv::AnimationPlayer* ap = player();
    if (!ap) return;
    if (door_is_up)
        ap->play("Door", -1.0, 1.0);
    else
        ap->play("Door", -1.0, -1.0, true);
}

void AnimManagerK::gear_command() {
    canGear = false;
    // The flag keeps its old value while the clip runs, so the direction is stored here for
    // guard_cut_clips().
    gear_retracting_ = gearFlag == 0;
    if (orv::AnimationPlayer* ap = player()) {
        if (gear_retracting_)
            ap->play("Gear", -1.0, kGearClipSpeed);
        else
            ap->play("Gear", -1.0, -kGearClipSpeed, true);
    }
    if (auto* snd = dynamic_cast<PlaneSoundsLink*>(sounds_.get())) snd->gear();
}

void AnimManagerK::update_flaps(const FlightState& s, double dt) {
    const double target = player_flap_target(flapTarget, s.currentFlap, s.hydroFail);
    if (target != flapTarget) {
        if (auto* snd = dynamic_cast<PlaneSoundsLink*>(sounds_.get())) snd->flap();
    }
    flapTarget = target;
    // The setting may jump, while the meshes follow over several updates; once the angle has
    // arrived they are left alone.
    if (flap_moving(angleFlap, flapTarget)) {
        angleFlap = flap_step(angleFlap, flapTarget, dt);
        surfaces_.set_flaps(angleFlap);
    }
}

void AnimManagerK::update_surfaces() {
    const GameManager* gm = game_manager_of(this);
    if (gm && !gm->CoPilot_Mode && gm->currentSCN == 2) {
        const FlightSceneLink* scene = flight_scene_of(this);
        SurfaceAngles a;
        if (scene && scene->using_vstick()) {
            const orv::Node* stick = thumb_stick_.get();
            a = surfaces_from_thumb_stick(number_property(stick, "rollAccel", 0),
                                          number_property(stick, "pitchAccel", 0));
        } else {
            const parts::StickActions::Strengths k = stick_.read(*input());
            a = surfaces_from_stick(k.right, k.left, k.up, k.down);
        }
        if (surfaces_.has_ailerons()) surfaces_.set_ailerons(a.aileron);
        if (surfaces_.has_elevators()) surfaces_.set_elevators(a.elevator_L);
    }
    orv::SceneTree* t = tree();
    // A search walks the scene by name, so a failed one is repeated only after the tree's
    // structure version has changed.
    if (!thumb_stick_.valid() && (!t || t->structure_version() != thumb_stick_missing_at_)) {
        if (orv::Node* screen = screen_of(this))
            if (orv::Node* hud = screen->find_node("HUD"))
                thumb_stick_ = handle_to<orv::Node>(hud->find_node("Virtual joystick"));
        // UINT64_MAX after a find lets the search start again at once if the stick's handle later
        // becomes invalid.
        thumb_stick_missing_at_ = (thumb_stick_.valid() || !t) ? UINT64_MAX : t->structure_version();
    }
}

void AnimManagerK::_physics_process(double delta) {
    Base::_physics_process(delta);
    FlightState* s = flight_state_of(parent());
    if (!s) {
        if (!warned_no_state_)
            orv::log_info("AnimManagerK: the plane has no flight model; nothing to animate");
        warned_no_state_ = true;
        return;
    }
    adopt_written_flag();
    guard_cut_clips();
    grounded = s->timer_onAir < 1;

    const glm::vec3 att = plane_.valid() ? glm::degrees(rotation_now(*plane_)) : glm::vec3(0.0f);
    // The factor 0.036 turns the flight model's speed into km/h, for example 5000 into 180.
    const BounceInputs bin{grounded, s->speed * 0.036, s->push, att.z, att.x};
    for (int fired = bounce_step(bounce, bin, delta); fired > 0; --fired) play_bounce();

    // The pilot's door and gear commands belong to the flight scene; the
    // pre-flight preview shows the same plane and ignores them. The hangar
    // opens the door of the plane it shows by a press of "door".
    const GameManager* gm = game_manager_of(this);
    // Without a game manager the scene counts as the flight scene, so the pilot's commands still
    // work there.
    const bool flight = !gm || gm->currentSCN == 2;
    const bool hangar = gm && gm->currentSCN == 3;
    if (flight || hangar) {
        orv::Input* in = input();
        // A running bounce holds back both commands, since all these clips share one
        // AnimationPlayer. The gear also waits for canGear, so a second release during a movement
        // does nothing.
        if (grounded && s->thrust < 0.5 && commands_.read(*in, 0).just_pressed && !bouncing) door_command();
        if (flight && commands_.read(*in, 1).just_released && !bouncing && !s->hydroFail && canGear)
            gear_command();
    }

    update_flaps(*s, delta);
    update_surfaces();
}

}  // namespace orvanta
