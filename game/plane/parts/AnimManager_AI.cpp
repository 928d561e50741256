/*
 * Animates a computer-flown plane once per frame from values read off its parent node and its
 * pilot. read_plane() gathers them into one snapshot, which then drives the bounce, the gear
 * extension on the final leg and the flaps. Signals of the sibling AnimationPlayer keep the bounce
 * and door states current.
 */
#include "game/plane/parts/AnimManager_AI.h"

#include "game/plane/model/flight_state.h"
#include "game/plane/parts/anim_manager_properties.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/animation/animation_player.h"
#include "orv/properties.h"
#include "orv/scene3d/node3d.h"

namespace orvanta {

using namespace parts;

AnimManager_AI::AnimManager_AI() = default;
AnimManager_AI::~AnimManager_AI() = default;

bool AnimManager_AI::call_animation_method(std::string_view method, const orv::Value&) {
    return gear_clip_method(method, gearFlag);
}

const orv::PropertyTable<orv::Node>& AnimManager_AI::properties() const {
    using P = orv::Props<AnimManager_AI>;
    using A = AnimManager_AI;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(), [] {
        auto own = shared_manager_properties<A>();
        own.push_back(P::make(
            "gearFlag", [](const A& a) { return a.gearFlag; },
            [](A& a, const orv::Value& v) {
                return set_manager_value(a, "gearFlag", v, a.gearFlag, a.paths) == ManagerValue::Set;
            }));
        return own;
    }());
    return table;
}

void AnimManager_AI::_ready() {
    Base::_ready();
    orv::Node* p = parent();
    plane_ = handle_to<orv::Node3D>(p);
    if (p) {
        player_ = handle_to<orv::AnimationPlayer>(p->find_child("AnimationPlayer"));
        orv::Node* pilot = p->find_child("AIComander");
        // Without an AIComander child the plane itself serves as the pilot node, so finalLeg is
        // then read from the plane.
        pilot_ = handle_to<orv::Node>(pilot ? pilot : p);
    }
    surfaces_.resolve(this, paths);
    if (orv::AnimationPlayer* ap = player_.get()) {
        ap->animation_started.connect(this, [this](const std::string& n) {
            if (n == "Bounce") bouncing = true;
        });
        ap->animation_finished.connect(this, [this](const std::string& n) {
            if (n == "Door") door_is_up = !door_is_up;
            if (n == "Bounce") bouncing = false;
        });
        if (ap->has_animation("InstanceFlying")) ap->play("InstanceFlying");
    }
    // The plane starts with its gear up, and _process() extends the gear only from this state.
    gearFlag = 1;
}

AnimManager_AI::PlaneValues AnimManager_AI::read_plane() const {
    PlaneValues v;
    orv::Node3D* plane = plane_.get();
    if (const FlightState* s = flight_state_of(plane)) {
        v.speed = s->speed;
        v.push = s->push;
        v.timer_onAir = s->timer_onAir;
        v.currentFlap = s->currentFlap;
    } else if (plane) {
        v.speed = number_property(plane, "speed", 0);
        v.push = number_property(plane, "push", 0);
        // A plane that does not report its air time counts as airborne, as 99 lies far above the 1
        // s limit for grounded.
        v.timer_onAir = number_property(plane, "timer_onAir", 99);
        v.currentFlap = number_property(plane, "currentFlap", 0);
    }
    v.finalLeg = bool_property(pilot_.get(), "finalLeg", false);
    return v;
}

void AnimManager_AI::_process(double delta) {
    Base::_process(delta);
    const PlaneValues v = read_plane();
    orv::AnimationPlayer* ap = player_.get();
    // Clears the flag when the clip was replaced or stopped before its finish signal could do so.
    if (bouncing && !(ap && ap->is_playing_animation("Bounce"))) bouncing = false;
    grounded = v.timer_onAir < 1;

    const glm::vec3 att = plane_.valid() ? plane_->rotation_degrees() : glm::vec3(0.0f);
    const BounceInputs bin{grounded, v.speed * 0.036, v.push, att.z, att.x};
    for (int fired = bounce_step(bounce, bin, delta); fired > 0; --fired)
        if (ap) ap->play("Bounce", -1.0, 1.0);

    if (v.finalLeg && gearFlag == 1) {
        if (ap) ap->play("Gear", -1.0, -0.3, true);
        // The flag changes at once and not at the clip's end, so the next frame does not start the
        // clip again. It changes even without an AnimationPlayer.
        gearFlag = 0;
    }

    flapTarget = ai_flap_target(v.currentFlap);
    // The angle eases towards the target over several frames, and the meshes are touched only
    // while it moves.
    if (flap_moving(angleFlap, flapTarget)) {
        angleFlap = flap_step(angleFlap, flapTarget, delta);
        surfaces_.set_flaps(angleFlap);
    }
}

}  // namespace orvanta
