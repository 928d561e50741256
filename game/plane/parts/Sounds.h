#pragma once
// Sounds: the player's plane sounds (`Sounds` under the plane, whose root
// carries the flight model FS). The engine is heard through one of three
// players, chosen by the camera in use: the cockpit loop `Audio_engine_in`
// for the cockpit camera, the outside loop `Audio_engine_out` for the orbit
// camera, the positional `Audio_engine_3d` for any other (the fly-by). The
// strain sound `Audio_stress` always plays; its volume follows the speed on
// the ground and the pull or the stall in the air. One-shots for gear,
// flaps, touchdown and stall, and the failure alarm `Audio_Alarm`.
//
// Scene-file properties: "audioStress_curve" (a curve path or an inline
// curve: strain 0..1 -> volume in dB; default the file below), "canplay".
#include <memory>
#include <string>

#include "game/plane/model/flight_links.h"
#include "orv/animation/curve.h"
#include "orv/node.h"

namespace orv {
class AudioPlayback;
}

namespace orvanta {

class FS;

// The strain sound's level, as pure rules (dB).
namespace strain {
inline constexpr double kStart = -70.0;
inline constexpr double kAirMin = -30.0, kAirMax = 0.0;
inline constexpr double kStallMin = -60.0, kStallMax = 12.0;
inline constexpr double kStallRate = 7.0;  // dB per second
inline constexpr double kStallPeak = 3.0;  // seconds of stall after which it fades
// Rolling on the ground: 0 at 0.3 x the stall speed, 1 at twice the stall
// speed (both km/h).
double ground_fraction(double speed_kph, double stall_kph);
// In the air without a stall: 1.5 dB per degree of nose-up body tilt, from -30 dB level.
double air_db(double nose_up_deg);
// During a stall: rising for the first 3 s, then fading.
double stall_db(double current_db, double timerstall, double dt);
}  // namespace strain

class Sounds : public orv::Node, public PlaneSoundsLink {
    ORV_CLASS(Sounds, orv::Node)
public:
    Sounds();
    ~Sounds() override;

    static constexpr const char* kDefaultCurve = "Assets/Sounds/plane/audioStress_curve";

    bool canplay = true;       // choose the engine sound again in the next frame
    bool canplayStall = true;  // the stall sound may start
    std::shared_ptr<const orv::Curve> audioStress_curve;

    // PlaneSoundsLink: the one-shots; the strain hook is not used.
    void stress(bool on) override;
    void gear() override;
    void flap() override;
    void touch() override;
    void stall() override;

    // The failure alarm: on starts it, off stops it. The flag outlives the
    // flight scene's stop of every plane sound in the traffic view, so the
    // alarm comes back with the player's plane.
    void alarm(bool on);
    bool alarm_on() const { return alarm_on_; }

    // The players, nullptr when the scene lacks one.
    orv::AudioPlayback* engine_out() const { return player("Audio_engine_out"); }
    orv::AudioPlayback* engine_in() const { return player("Audio_engine_in"); }
    orv::AudioPlayback* engine_3d() const { return player("Audio_engine_3d"); }
    orv::AudioPlayback* stress_player() const { return player("Audio_stress"); }
    orv::AudioPlayback* player(const std::string& name) const;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void choose_engine_sound(const FS* plane);
    void resume_after_traffic_view(const FS* plane);
    void update_strain(const FS& plane, double dt);
    static void play_once(orv::AudioPlayback* p);

    bool alarm_on_ = false;
};

}  // namespace orvanta
