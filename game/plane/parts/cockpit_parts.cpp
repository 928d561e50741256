/*
 * Moves the small parts of the plane's model from the flight state: door, throttle knob, yoke,
 * wheels and spinners, a collision shape that follows a wheel, and a flickering monitor. Each
 * class works alone in its own update: it finds the plane or target node, reads speed, controls or
 * flags, and hands the arithmetic to helpers such as door_step, yoke_source and wheel_turn. Parts
 * that cannot find what they need leave their pose unchanged. The door and the wheels also depend
 * on the node named AnimManager, which supplies the grounded, door or gear state.
 */
#include "game/plane/parts/cockpit_parts.h"

#include "game/data/exact_cast.h"
#include "game/data/game_manager.h"
#include "game/plane/model/flight_links.h"
#include "game/plane/model/flight_state.h"
#include "game/plane/parts/AnimManagerK.h"
#include "game/plane/parts/FS.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene3d/material.h"
#include "orv/scene_tree.h"

namespace orvanta {

using parts::number_property;

// --- door ------------------------------------------------------------------------------

orv::Node* doorActor::plane() const {
    // The plane is expected exactly three levels up: the parent, then two more steps. A shorter
    // chain gives null, and the door then takes no commands.
    orv::Node* n = parent();
    for (int i = 0; i < 2 && n; ++i) n = n->parent();
    return n;
}

void doorActor::_ready() {
    Base::_ready();
    // Targets are worked out from this set-up pose, not from the current one, so repeated opening
    // and closing does not add up to a drift.
    rest_position_ = position();
    rest_rotation_ = rotation_degrees();
}

void doorActor::_process(double delta) {
    Base::_process(delta);
    orv::Node* p = plane();
    const FS* fs = dynamic_cast<const FS*>(p);
    const auto* am = p ? dynamic_cast<const AnimManagerK*>(p->find_child("AnimManager")) : nullptr;
    // The same command as the animation manager's (in the flight scene and
    // in the hangar, on the ground as the manager sees it), so the door and
    // the clip that flips door_is_up never fall out of step.
    const GameManager* g = gm(this);
    // Without a game manager the scene check is waived and the door still takes commands.
    const bool commands = !g || g->currentSCN == 2 || g->currentSCN == 3;
    if (fs && am && commands && am->grounded && fs->thrust < 0.5 && !am->bouncing &&
        input()->is_action_just_pressed("door")) {
        const double rest = is_slide ? rest_position_.z : rest_rotation_.z;
        // The direction comes from door_is_up at the moment of the press. A press while the door
        // is still moving replaces the target, and the motion goes on from where the door is.
        target_ = door_target(is_slide, am->door_is_up, rest, distance, angle);
        moving_ = true;
    }
    // From here on the command conditions no longer matter: a door once started runs to its target
    // even if the thrust rises or the plane leaves the ground.
    if (!moving_) return;
    if (is_slide) {
        glm::vec3 at = position();
        const double next = door_step(at.z, target_, delta, kDoorSnapSlide);
        at.z = static_cast<float>(next);
        set_position(at);
        // The motion ends when door_step returns the target itself. The test uses the double and
        // not the node's float, because a target such as 0.1 changes when rounded to float and
        // would not compare equal.
        moving_ = next != target_;
    } else {
        glm::vec3 r = rotation_degrees();
        const double next = door_step(r.z, target_, delta, kDoorSnapSwing);
        r.z = static_cast<float>(next);
        set_rotation_degrees(r);
        moving_ = next != target_;
    }
}

const orv::PropertyTable<orv::Node>& doorActor::properties() const {
    using P = orv::Props<doorActor>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("is_slide", &doorActor::is_slide),
                                 P::field("distance", &doorActor::distance),
                                 P::field("angle", &doorActor::angle),
                                 P::read_only("moving", [](const doorActor& d) { return d.moving(); }),
                             });
    return table;
}

// --- throttle knob -----------------------------------------------------------------------

void throttle_knob::_physics_process(double delta) {
    Base::_physics_process(delta);
    const GameManager* g = gm(this);
    // Unlike the door, the knob needs a game manager and moves in scene 2 only; elsewhere it keeps
    // its last angle.
    if (!g || g->currentSCN != 2) return;
    const auto* fs = exact_or_dynamic_cast<const FS, FS>(plane_.get(this));
    if (!fs) return;
    parts::set_rotation_axis_deg(this, 2, throttle_knob_deg(fs->push), seen_);
}

// --- yoke ----------------------------------------------------------------------------------

void yoke::_physics_process(double step) {
    Base::_physics_process(step);
    const GameManager* g = gm(this);
    if (!g || g->currentSCN != 2) return;
    // The game manager's control mode wins over the value set in the scene file, and a change of
    // mode during the flight takes effect in the same tick.
    if (g->umobCTRL != umobCTRL) umobCTRL = g->umobCTRL;
    if (!found_) {
        // The first update only finds the plane.
        plane_handle_ = handle_to<orv::Node>(parts::player_plane_of(this));
        // The lookup is done once; later ticks use the handle and stop early when it no longer
        // leads to an FS.
        found_ = true;
        return;
    }
    auto* fs = exact_or_dynamic_cast<FS, FS>(plane_handle_.get());
    if (!fs) return;
    const FlightSceneLink* scene = parts::flight_scene_of(this);
    const bool vstick = scene && scene->using_vstick();
    switch (yoke_source(g->mobile, umobCTRL, vstick, fs->grounded)) {
        case YokeSource::Keys: {
            const parts::StickActions::Strengths k = stick_.read(*input());
            const YokeKeys held{k.up, k.down, k.left, k.right};
            // keys_ carries the smoothed key state from tick to tick, and the pose is computed
            // afresh from it. The other two sources instead move the previous pose towards the
            // stick.
            keys_ = smooth_yoke_keys(keys_, held, step);
            pose_ = yoke_from_keys(keys_, amplitude);
            break;
        }
        case YokeSource::Tilt:
            // The plane's accelerations are doubled to serve as the stick position: a pitchAccel
            // of 0.3 asks for 0.6.
            pose_ = yoke_toward_stick(pose_, fs->pitchAccel * 2, fs->rollAccel * 2, step);
            break;
        case YokeSource::ThumbStick: {
            // The search through the HUD is repeated each tick until the joystick is found; after
            // that the handle is enough.
            if (!thumb_stick_.valid())
                if (orv::Node* screen = parts::screen_of(this))
                    if (orv::Node* hud = screen->find_node("HUD"))
                        thumb_stick_ = handle_to<orv::Node>(hud->find_node("Virtual joystick"));
            const orv::Node* stick = thumb_stick_.get();
            pose_ = yoke_toward_stick(pose_, number_property(stick, "pitchAccel", 0),
                                      number_property(stick, "rollAccel", 0), step);
            break;
        }
    }
    find_parts();
    // The pose is updated even when the model has no post, so only the drawing is skipped here.
    if (orv::Node3D* post = post_.get()) {
        parts::set_rotation_axis_deg(post, 2, pose_.column, post_seen_);
        if (orv::Node3D* wheel = wheel_.get())
            parts::set_rotation_axis_deg(wheel, 2, pose_.wheel, wheel_seen_);
    }
}

void yoke::find_parts() {
    if (!parts_found_.renew(*this)) return;
    auto* post = class_cast<orv::Node3D>(get_node("post"));
    post_ = handle_to<orv::Node3D>(post);
    // The wheel is a child of the post, so it tilts with the column and is cleared together with
    // it.
    wheel_ = post ? handle_to<orv::Node3D>(class_cast<orv::Node3D>(post->get_node("Yoke")))
                  : orv::Handle<orv::Node3D>();
}

const orv::PropertyTable<orv::Node>& yoke::properties() const {
    using P = orv::Props<yoke>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("amplitude", &yoke::amplitude),
                                                         P::field("umobCTRL", &yoke::umobCTRL),
                                                     });
    return table;
}

// --- wheels and spinners ---------------------------------------------------------------

orv::Node* weel::plane() const {
    // The root of the plane scene: the nearest ancestor with an animation manager.
    for (orv::Node* n = parent(); n; n = n->parent())
        if (n->find_child("AnimManager")) return n;
    return nullptr;
}

void weel::find_plane() {
    // A new search is made when the tree has changed or no valid plane is held, so a wheel without
    // a plane keeps looking every tick.
    if (!found_.renew(*this) && plane_.valid()) return;
    spinner_ = is_spinner_name(name().c_str());
    orv::Node* p = plane();
    orv::Node* am = p ? p->find_child("AnimManager") : nullptr;
    plane_ = p ? p->handle() : orv::Handle<orv::Node>();
    anim_ = am ? am->handle() : orv::Handle<orv::Node>();
    // These three are plain pointers into the plane and its manager, not handles. They may be used
    // only after plane_ or anim_ has been checked in the same tick.
    state_ = parts::flight_state_of(p);
    speed_link_ = dynamic_cast<const PlaneSpeedLink*>(p);
    gear_link_ = dynamic_cast<const GearFlagLink*>(am);
}

void weel::_physics_process(double step) {
    Base::_physics_process(step);
    find_plane();
    const orv::Node* p = plane_.get();
    if (!p) return;
    const orv::Node* am = anim_.get();
    // The link points into the manager node, so it is dropped as soon as the manager's handle is
    // empty.
    const GearFlagLink* gear_link = am ? gear_link_ : nullptr;
    double speed = 0;
    bool grounded = false;
    // The flight state is preferred. Without it, speed and ground contact come from the link
    // interfaces, and properties read by name are the last resort.
    if (state_) {
        speed = state_->speed;
        grounded = state_->grounded;
    } else {
        speed = speed_link_ ? speed_link_->plane_speed() : number_property(p, "speed", 0);
        grounded = gear_link ? gear_link->manager_grounded() : parts::bool_property(am, "grounded", false);
    }
    const int gear =
        gear_link ? gear_link->gear_flag() : static_cast<int>(number_property(am, "gearFlag", 0));
    const double turn = wheel_turn(spinner_, speed, grounded, gear, step);
    // The turn is added to the present orientation about the wheel's own x axis, so step size and
    // speed set the rate and no total angle is kept. A zero turn leaves the transform untouched.
    if (turn != 0) rotate_object_local({1, 0, 0}, static_cast<float>(turn));
}

// --- wheel collision -----------------------------------------------------------------------

void CollisionWheel::_process(double delta) {
    Base::_process(delta);
    if (roda.empty()) return;
    auto* target = dynamic_cast<orv::Node3D*>(get_node(roda));
    if (!target) {
        // The path is tried again every frame, but warned_ limits the message to one, so a target
        // that appears later is still followed.
        if (!warned_) orv::log_warn("CollisionWheel: no node '" + roda + "' to follow");
        warned_ = true;
        return;
    }
    // Only the position is copied; the spin of the followed wheel does not reach this node.
    set_global_position(target->global_position());
}

const orv::PropertyTable<orv::Node>& CollisionWheel::properties() const {
    using P = orv::Props<CollisionWheel>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("roda", &CollisionWheel::roda),
                                                     });
    return table;
}

// --- monitor ---------------------------------------------------------------------------------

void Monitor01::_ready() {
    Base::_ready();
    // Monitors loaded from one file share their material: each takes its own
    // copy, so every monitor flickers on its own clock.
    make_material_unique();
}

void Monitor01::_process(double delta) {
    Base::_process(delta);
    timer += delta;
    if (timer <= kMonitorPeriod) return;
    // The time beyond the period is dropped, not carried over, so a long frame causes one colour
    // change and not several.
    timer = 0;
    // The next colour is derived from the current one, which makes the material itself the
    // flicker's state. A material of another type stays as it is.
    if (auto* m = dynamic_cast<orv::StandardMaterial3D*>(material().get()))
        m->albedo_color = monitor_next_colour(m->albedo_color);
}

const orv::PropertyTable<orv::Node>& Monitor01::properties() const {
    using P = orv::Props<Monitor01>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("timer", &Monitor01::timer),
                                                     });
    return table;
}

}  // namespace orvanta
