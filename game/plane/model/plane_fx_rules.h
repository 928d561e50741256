#pragma once
// The plane-bound effects' rules as plain functions and small state
// machines: the crash trigger's water test, the runway detector (dust,
// throttle cut, cockpit rumble, on_runway), the touchdown smoke with its
// sound, and the vapour of hard pulls. The effect scripts feed them what the
// plane and the areas report and apply the answers to the nodes.
#include <optional>
#include <string_view>

namespace orvanta {

// The crash trigger's water flag: the body that entered is the sea.
bool crash_hits_water(std::string_view body_name);

// --- runway detector --------------------------------------------------------------------

struct RunwayInputs {
    double speed = 0;        // the plane's speed, internal units
    double stollSPD = 300;   // its current stall speed, km/h
    double timer_onAir = 0;  // s since it last touched the ground
    double push = 0;         // throttle
    int gearFlag = 0;        // 0 down, 1 up
    int runway_bodies = 0;   // runway bodies overlapping the detector
    // Whether the world has any runway body at all. On bare ground (a stage
    // without airports) there is no runway to be off, so only a belly
    // landing counts.
    bool runways_in_world = true;
};

struct RunwayActions {
    std::optional<bool> dust;       // start (true) or stop (false) the dust; none: leave it
    bool cut_throttle = false;      // set the throttle to 0
    bool shake = false;             // rumble the cockpit camera once
    std::optional<bool> on_runway;  // new value of the plane's on_runway; none: keep it
};

// Two timers: once a second the dust and the throttle cut, ten times a
// second the rumble and on_runway. Rolling below the stall speed off the
// runway (or on it with the gear up) raises dust and cuts the throttle.
class RunwayDetector {
public:
    RunwayActions step(const RunwayInputs& in, double dt);

private:
    double dust_timer_ = 0;
    double runway_timer_ = 0;
};

// --- touchdown smoke --------------------------------------------------------------------

struct TouchdownActions {
    bool smoke = false;  // the smoke emits this frame
    bool touch = false;  // play the touchdown sound now
};

// Smokes for the first second of every contact; the sound plays once per
// touchdown after more than 2 s in the air, never in the scene's first 5 s.
// The wheels touch a body when one enters the area and leave the ground when
// the last one leaves: on an airport the area lies on the runway, its slab
// and the terrain under them at once, and a parked or rolling plane brushes
// in and out of one of them all the time without ever leaving the ground.
class TouchdownSmoke {
public:
    void body_entered() { ++bodies_; }
    void body_exited() {
        if (bodies_ > 0) --bodies_;
    }
    // The area's own count after an enter or exit (its overlap list), which
    // also stays right when a body is freed without an exit.
    void set_bodies(int n) { bodies_ = n > 0 ? n : 0; }
    bool in_contact() const { return bodies_ > 0; }
    bool armed() const { return armed_; }
    double scene_time() const { return scene_timer_; }
    TouchdownActions step(double dt);

private:
    int bodies_ = 0;  // bodies inside the area
    bool armed_ = true;
    double scene_timer_ = 0;   // counts to 10 s, then stays
    double ground_timer_ = 0;  // s in contact
    double air_timer_ = 0;     // s out of contact
};

// --- vapour ------------------------------------------------------------------------------

// Hard pull (the `down` action above 0.8) above 260 knots.
bool vapour_on(double down_strength, double speed);

}  // namespace orvanta
