/*
 * Chooses which engine sound plays, bends its pitch with the throttle and drives the strain volume
 * from how the parent plane flies. The functions in strain hold the volume arithmetic without any
 * state; update_strain picks one by flight phase in every frame that has a plane. The
 * camera-dependent choice runs only while canplay is set and then clears it, so a change of view
 * needs canplay set again. canplayStall arms the stall sound in the same one-shot way, and
 * alarm_on_ remembers a running alarm while the players are stopped.
 */
#include "game/plane/parts/Sounds.h"

#include <algorithm>

#include "game/data/game_manager.h"
#include "game/gplay/cameras/camera_view.h"
#include "game/gplay/cameras/orbit.h"
#include "game/localize/language.h"
#include "game/plane/parts/FS.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/audio/audio_playback.h"
#include "orv/audio/audio_server.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene3d/camera3d.h"

namespace orvanta {

namespace strain {

double ground_fraction(double speed_kph, double stall_kph) {
    // With a stall speed of 100 the range runs from 30 to 200, so 115 gives (115 - 30) / 170 =
    // 0.5.
    const double lo = 0.3 * stall_kph, hi = 2.0 * stall_kph;
    // A stall speed of 0 or less leaves no usable range; returning here avoids a division by zero.
    if (hi - lo <= 0) return 0.0;
    return std::clamp((speed_kph - lo) / (hi - lo), 0.0, 1.0);
}

// Each degree of nose-up adds 1.5 dB: before clamping, 10 degrees give -15 dB and 20 degrees give
// 0 dB.
double air_db(double nose_up_deg) { return std::clamp(1.5 * nose_up_deg - 30.0, kAirMin, kAirMax); }

double stall_db(double current_db, double timerstall, double dt) {
    // The level climbs until timerstall reaches kStallPeak and sinks from then on. The rate is per
    // second, so a step of 0.5 s moves it by half of kStallRate.
    const double rate = timerstall < kStallPeak ? kStallRate : -kStallRate;
    return std::clamp(current_db + rate * dt, kStallMin, kStallMax);
}

}  // namespace strain

namespace {

void ensure_playing(orv::AudioPlayback* p) {
    if (p && !p->is_playing()) p->play();
}
void ensure_stopped(orv::AudioPlayback* p) {
    if (p && p->is_playing()) p->stop();
}

// The cockpit camera of the plane: the camera under its visible body CG.
const orv::Camera3D* cockpit_camera(const orv::Node* plane) {
    if (!plane) return nullptr;
    if (auto* c = dynamic_cast<const orv::Camera3D*>(plane->get_node("CG/Camera"))) return c;
    // When the usual path leads to no camera, any camera below CG will do.
    const orv::Node* cg = plane->find_child("CG");
    return cg ? cg->find_of_type<orv::Camera3D>() : nullptr;
}

// The world's outside camera: the camera under orbit/gear beside the plane
// (or further up, when the plane sits deeper in the world).
const orv::Camera3D* outside_camera(const orv::Node* plane) {
    for (const orv::Node* at = plane ? plane->parent() : nullptr; at; at = at->parent())
        if (auto* c = dynamic_cast<const orv::Camera3D*>(at->get_node("orbit/gear/Camera"))) return c;
    return nullptr;
}

}  // namespace

Sounds::Sounds() = default;
Sounds::~Sounds() = default;

orv::AudioPlayback* Sounds::player(const std::string& name) const {
    return dynamic_cast<orv::AudioPlayback*>(find_child(name));
}

const orv::PropertyTable<orv::Node>& Sounds::properties() const {
    using P = orv::Props<Sounds>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::make(
                "audioStress_curve", [](const Sounds& s) { return parts::curve_value(s.audioStress_curve); },
                [](Sounds& s, const orv::Value& v) {
                    return parts::curve_from_value(v, "Sounds.audioStress_curve", s.audioStress_curve);
                }),
            P::field("canplay", &Sounds::canplay),
            P::field("canplayStall", &Sounds::canplayStall),
        });
    return table;
}

void Sounds::_ready() {
    // A curve that came with the scene wins; the default is loaded only when there is none.
    if (!audioStress_curve) {
        audioStress_curve = orv::Curve::from_value_or_path(kDefaultCurve, "Sounds.audioStress_curve");
        if (!audioStress_curve) orv::log_warn("Sounds: no strain curve; the strain follows a straight line");
    }
    // The engines and the strain run for the whole flight: they must loop,
    // whatever the scene says.
    for (orv::AudioPlayback* p : {engine_out(), engine_in(), engine_3d(), stress_player()})
        if (p) p->loop = true;

    // The level is set before play() at the end, so the strain does not begin at the scene's own
    // volume.
    if (orv::AudioPlayback* s = stress_player()) s->volume_db = static_cast<float>(strain::kStart);
    ensure_playing(engine_in());
    // The inside engine is the starting choice, kept until canplay leads to choose_engine_sound.
    ensure_stopped(engine_out());

    const GameManager* gm = game_manager_near(this);
    if (gm && (gm->currentSCN == 2 || gm->currentSCN == 1)) {
        const orv::Value db = saved_option(this, "dbmusic");
        if (db.is_number()) orv::AudioServer::get().set_bus_volume_db("Music", db.get<float>());
    }
    if (orv::AudioPlayback* s = stress_player()) s->play();
}

void Sounds::_process(double dt) {
    const FS* plane = dynamic_cast<const FS*>(parent());
    const GameManager* gm = game_manager_near(this);
    orv::AudioPlayback* alarm_player = player("Audio_Alarm");
    // While the strain plays nobody has silenced the plane: the alarm's state
    // is its own. Once the flight scene stops everything, the flag is kept.
    if (orv::AudioPlayback* s = stress_player(); s && s->is_playing() && alarm_player)
        alarm_on_ = alarm_player->is_playing();

    if (gm && gm->currentSCN == 2 && canplay) {
        // This has to follow the alarm check above: if the strain were restarted first, that check
        // would read the still silent alarm as off and the flag would be lost.
        resume_after_traffic_view(plane);
        choose_engine_sound(plane);
        canplay = false;
    }
    if (!plane) return;
    // A push of 0 gives pitch 1.0, 0.5 gives 1.25 and 1 gives 1.5. The 3D engine player is left
    // out and keeps its own pitch.
    const float pitch = static_cast<float>(1.0 + 0.5 * plane->push);
    for (orv::AudioPlayback* p : {engine_out(), engine_in()})
        if (p) p->pitch_scale = pitch;
    // Running after choose_engine_sound, this also silences an engine that was started in the same
    // frame.
    if (plane->destroyed)
        for (orv::AudioPlayback* p : {engine_out(), engine_in(), engine_3d()}) ensure_stopped(p);
    update_strain(*plane, dt);
}

void Sounds::choose_engine_sound(const FS* plane) {
    // Each branch starts one player and stops the other two, so engine sounds never overlap after
    // a change of view.
    orv::AudioPlayback *out = engine_out(), *in = engine_in(), *pos = engine_3d();
    if (camera_in_use(cockpit_camera(plane))) {
        ensure_playing(in);
        ensure_stopped(out);
        ensure_stopped(pos);
    } else if (camera_in_use(outside_camera(plane))) {
        ensure_playing(out);
        ensure_stopped(in);
        ensure_stopped(pos);
    } else {
        ensure_playing(pos);
        ensure_stopped(out);
        ensure_stopped(in);
    }
}

void Sounds::resume_after_traffic_view(const FS* plane) {
    // The flight scene stops every player here when it shows the traffic;
    // once the view is back on this plane the strain (and a running alarm)
    // must sound again, since nothing else would start them.
    const orbit* rig = orbit_rig_near(plane ? static_cast<const orv::Node*>(plane) : this);
    // Without an orbit rig, or with one that has no valid player, the view counts as being on this
    // plane.
    const bool focus_here = !rig || !rig->player.valid() || rig->player.get() == plane;
    if (!focus_here) return;
    ensure_playing(stress_player());
    if (alarm_on_) ensure_playing(player("Audio_Alarm"));
}

void Sounds::update_strain(const FS& plane, double dt) {
    orv::AudioPlayback* s = stress_player();
    if (!s) return;
    orv::AudioPlayback* stall_player = player("Audio_stall");
    if (plane.grounded) {
        const double a = strain::ground_fraction(plane.speed * 0.036, plane.stollSPD);
        // The straight line runs from kStallMin at fraction 0 up to 0 dB at fraction 1, with half
        // of kStallMin in the middle.
        s->volume_db = audioStress_curve ? audioStress_curve->sample(static_cast<float>(a))
                                         : static_cast<float>(strain::kStallMin * (1.0 - a));
    } else if (plane.timerstall <= 0) {
        const auto* cg = dynamic_cast<const orv::Node3D*>(plane.find_child("CG"));
        // The sign is flipped because nose-up is a negative x rotation here: -10 degrees becomes
        // 10. Without a CG node cg_pitch stands in, with the same sign rule.
        const double nose_up = cg ? -cg->rotation_degrees().x : -plane.cg_pitch;
        s->volume_db = static_cast<float>(strain::air_db(nose_up));
        ensure_stopped(stall_player);
        // Being airborne and out of the stall re-arms the sound, so each new stall plays it once
        // instead of in every frame.
        canplayStall = true;
    } else {
        if (canplayStall) {
            play_once(stall_player);
            canplayStall = false;
        }
        // The present volume is fed back in, so a beginning stall carries on from the level the
        // last frame left, within the clamp limits.
        s->volume_db = static_cast<float>(strain::stall_db(s->volume_db, plane.timerstall, dt));
    }
}

void Sounds::play_once(orv::AudioPlayback* p) {
    if (p) p->play();
}

void Sounds::stress(bool) {}
void Sounds::gear() { play_once(player("Audio_gear")); }
void Sounds::flap() { play_once(player("Audio_flap")); }
void Sounds::touch() { play_once(player("Audio_touch")); }
void Sounds::stall() { play_once(player("Audio_stall")); }

void Sounds::alarm(bool on) {
    // Setting the flag here, not waiting for the next frame's check, keeps the alarm remembered
    // even if the players are stopped before then.
    alarm_on_ = on;
    if (on)
        ensure_playing(player("Audio_Alarm"));
    else
        ensure_stopped(player("Audio_Alarm"));
}

}  // namespace orvanta
