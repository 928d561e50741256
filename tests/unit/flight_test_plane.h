#pragma once
// Shared set-up of the flight model's unit tests: a plane with a real
// aircraft record, an environment as the flight scene gives it, and a loop
// that flies the pure model over flat ground.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "game/plane/model/flight_attitude.h"
#include "game/plane/model/flight_env.h"
#include "game/plane/model/flight_flat_ground.h"
#include "game/plane/model/flight_input.h"
#include "game/plane/model/flight_record.h"
#include "game/plane/model/flight_state.h"
#include "game/plane/model/flight_step.h"
#include "orv/value.h"

namespace flighttest {

using namespace orvanta;

inline constexpr double kDt = 1.0 / 60.0;

// The A319 record of the game's content.
inline orv::Value a319_plane() {
    return {{"WEIGHT", 39500}, {"WINGAREA", 122.4}, {"WINGSPAN", 34.1},   {"ENGINESNUMBER", 2},
            {"SMAXLW", 820},   {"SMAXHI", 871},     {"CONERSPEED", 2600}, {"STOLLSPD", 220}};
}
inline orv::Value a319_engine() { return {{"THRUSTMAX", 9800}}; }

inline RecordLookup lookup(const orv::Value& part) {
    return [part](std::string_view k) {
        auto it = part.find(std::string(k));
        return it == part.end() ? orv::Value() : *it;
    };
}

// A plane set up as the flight model's set-up does, resting on flat ground at height 0.
inline FlightState plane(const orv::Value& record = a319_plane(), const orv::Value& engine = a319_engine(),
                         uint64_t seed = 7) {
    FlightState s;
    flight_setup_defaults(s);
    read_aircraft(s, lookup(record), lookup(engine));
    seed_flight_streams(s, seed);
    s.xform.origin = {0.0f, 0.5f, 0.0f};
    return s;
}

inline FlightEnv flight_scene_env() {
    FlightEnv env;
    env.flight_scene = true;
    env.contacts = {{1, "ground"}};
    return env;
}

// Flies `n` updates over `ground`, calling `pilot` before each with the update number.
inline void fly(FlightState& s, FlightInputs& in, FlightEnv& env, int n, const FlatGround& ground = {},
                const std::function<void(int, FlightState&, FlightInputs&)>& pilot = {},
                FlightEvents* last = nullptr, double dt = kDt) {
    FlightEvents ev;
    for (int i = 0; i < n; ++i) {
        if (pilot) pilot(i, s, in);
        fly_update(s, in, env, dt, ground, ev);
    }
    if (last) *last = ev;
}

inline double pitch_deg(const FlightState& s) { return attitude_degrees(s.xform).x; }
inline double roll_deg(const FlightState& s) { return attitude_degrees(s.xform).z; }
inline double yaw_deg(const FlightState& s) { return attitude_degrees(s.xform).y; }

// Puts the plane in level flight at a height and speed (km/h).
inline void put_in_air(FlightState& s, FlightEnv& env, float height, double kph) {
    s.xform.origin.y = height;
    s.speed = kph / 0.036;
    s.speedKPH = kph;
    s.grounded = false;
    s.timer_onAir = 10.0;
    env.contacts.clear();
}

// A simple autopilot for tests: holds a pitch and bank angle and a throttle
// setting by pressing the pilot's actions, as a player would.
struct TestPilot {
    double target_pitch = 0;  // degrees, negative nose up
    double target_roll = 0;   // degrees, positive right
    double target_push = 0;
    bool brake = false;

    void fly(const FlightState& s, FlightInputs& in) const {
        using A = FlightAction;
        const glm::vec3 att = attitude_degrees(s.xform);
        const double e = att.x - target_pitch;
        in.release(A::Up);
        in.release(A::Down);
        if (e > 0.5) in.hold(A::Down, static_cast<float>(std::clamp(e / 5, 0.1, 1.0)));
        if (e < -0.5) in.hold(A::Up, static_cast<float>(std::clamp(-e / 5, 0.1, 1.0)));
        in.release(A::Left);
        in.release(A::Right);
        if (!s.grounded) {
            const double r = att.z - target_roll + s.roll * 57.3 * 0.5;  // lead by the roll rate
            if (r > 1) in.hold(A::Left, static_cast<float>(std::clamp(r / 10, 0.1, 1.0)));
            if (r < -1) in.hold(A::Right, static_cast<float>(std::clamp(-r / 10, 0.1, 1.0)));
        }
        in.release(A::PushUp);
        in.release(A::PushDown);
        if (s.push < target_push - 0.01) in.hold(A::PushUp);
        if (s.push > target_push + 0.01) in.hold(A::PushDown);
        if (brake)
            in.hold(A::Brake);
        else
            in.release(A::Brake);
    }
};

// A whole circuit: take-off, climb to 1500 ft, a right turn of 90 degrees,
// descent, landing and braking to a stop. `phase` tells where it is:
// 0 take-off roll, 1 climb, 2 turn, 3 descent, 4 flare, 5 on the ground.
struct CircuitPilot {
    TestPilot p;
    int phase = 0;
    double hdg0 = 0;

    void fly(FlightState& s, FlightInputs& in, FlightEnv& env) {
        switch (phase) {
            case 0:
                p.target_push = 1;
                if (s.speedKPH > 270) phase = 1;
                break;
            case 1:
                p.target_pitch = -8;
                if (s.alt > 1500) {
                    phase = 2;
                    hdg0 = s.hdg;
                }
                break;
            case 2:
                p.target_pitch = -2;
                p.target_push = 0.8;
                p.target_roll = 25;
                if (std::fabs(std::remainder(s.hdg - hdg0, 360.0)) > 90) phase = 3;
                break;
            case 3:
                p.target_roll = 0;
                p.target_pitch = 5;
                p.target_push = 0.3;
                if (s.alt < 80) phase = 4;
                break;
            case 4:
                p.target_pitch = 1;
                p.target_push = 0.2;
                if (s.grounded) phase = 5;
                break;
            default:
                p.target_pitch = 0;
                p.target_push = 0;
                p.brake = true;
                break;
        }
        if (s.speedKPH < s.stollSPD + 40 && (phase == 2 || phase == 3)) p.target_push = 1;
        p.fly(s, in);
        // The gear goes up once well clear of the ground and down for the approach.
        env.gearFlag = (phase >= 1 && phase <= 3 && s.alt > 200) ? 1 : 0;
    }
};

}  // namespace flighttest
