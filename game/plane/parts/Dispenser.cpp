/*
 * Runs the tank once per frame: it levels the node, lets dispenser_frame decide from the tank
 * state and the key presses, then starts the spray, drops a load and drives the sound. A drop uses
 * the speed and place stored at the end of the previous frame, so remember() has to come after
 * drop_one(). On the ground only the tank state and the remembered plane are updated.
 */
#include "game/plane/parts/Dispenser.h"

#include <algorithm>

#include "game/node_helpers.h"
#include "game/plane/model/flight_attitude.h"
#include "game/plane/parts/FS.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/audio/audio_server.h"
#include "orv/audio/audio_stream_player.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"

namespace orvanta {

using namespace parts;

void Dispenser::_ready() {
    Base::_ready();
    plane_ = handle_to<FS>(parent());
}

void Dispenser::remember(const FS& plane) {
    // The magnitude is kept, so a load never gets a negative speed.
    speed_ = std::fabs(plane.speed);
    place_ = plane.xform;
}

void Dispenser::_process(double delta) {
    FS* plane = plane_.get();
    if (!plane || !tree()) return;
    // 1. Hang level under the banking plane.
    glm::vec3 r = rotation_degrees();
    // Cancels the parent's roll: at a roll of 20 degrees this node is turned to -20.
    r.z = -attitude_degrees(plane->xform).z;
    set_rotation_degrees(r);
    orv::Input& in = tree()->input();
    const bool pressed = in.is_action_just_pressed("water") || in.is_action_just_pressed("brake");
    // dispenser_frame edits this copy; the fields are written back before the ground return, so
    // changes made on the ground are kept too.
    DispenserState s{loads, dispensing, canDispense};
    const DispenserFrame f = dispenser_frame(s, plane->timer_onAir, pressed);
    loads = s.loads;
    dispensing = s.dispensing;
    canDispense = s.canDispense;
    if (!f.airborne) {
        // On the ground: nothing drops, but the plane is remembered, so the
        // first drop in the air starts from where the plane really is.
        remember(*plane);
        return;
    }
    if (f.spray) {
        start_particles(find_child("waterLoad"), "Fx");
        start_particles(find_child("waterLoad"), "Fx2");
    }
    if (f.drop) drop_one();
    sound(dispensing, delta);
    remember(*plane);
}

void Dispenser::drop_one() {
    // The load becomes the plane's sibling, so place_, taken from the plane's xform, is valid for
    // it unconverted.
    orv::Node* w = plane_.valid() ? plane_->parent() : nullptr;
    if (!w) return;
    auto load = orv::instantiate_scene(kLoadScene);
    auto* body = dynamic_cast<orv::Node3D*>(load.get());
    if (!body) {
        orv::log_warn("Dispenser: no water load scene");
        return;
    }
    // set_transform replaces the scene's own scale, so it is multiplied back in: a scale of 2
    // gives 0.3 on every axis. Orthonormalizing first keeps any scale of the plane out.
    const float s = body->scale().x * 0.15f;
    const glm::mat3 turn = orv::orthonormalized(place_.basis);
    body->set_transform(orv::Transform3D(glm::mat3(turn[0] * s, turn[1] * s, turn[2] * s), place_.origin));
    // Set before add_child, so the load has its speed when it enters the tree.
    body->set_property("speed", speed_);
    w->add_child(std::move(load));
}

void Dispenser::sound(bool armed, double delta) {
    auto* audio = dynamic_cast<orv::AudioStreamPlayer*>(find_child("AudioWater"));
    if (!audio) return;
    if (armed) {
        audio->volume_db = 0.0f;
        if (!audio->is_playing()) {
            audio->play();
            // The clock restarts only together with playback, not on each new drop.
            sound_clock_ = 0;
        }
        return;
    }
    audio->volume_db =
        std::max(orv::kSilentDb, audio->volume_db - static_cast<float>(kSoundFallDbPerSecond * delta));
    if (!audio->is_playing()) return;
    sound_clock_ += delta;
    // From 0 dB, two seconds at 15 dB per second reach about -30 dB before the stop.
    if (sound_clock_ > kSoundStopAfter) audio->stop();
}

const orv::PropertyTable<orv::Node>& Dispenser::properties() const {
    using P = orv::Props<Dispenser>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("loads", &Dispenser::loads),
                                                         P::field("dispensing", &Dispenser::dispensing),
                                                         P::field("canDispense", &Dispenser::canDispense),
                                                     });
    return table;
}

}  // namespace orvanta
