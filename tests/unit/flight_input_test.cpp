// Pilot input: flaps, throttle, pitch, roll and yaw from the named actions,
// what stops them, and the phone's tilt handler.
#include <gtest/gtest.h>

#include <algorithm>

#include "flight_test_plane.h"
#include "game/plane/model/flight_forces.h"

namespace {

using namespace orvanta;
using namespace flighttest;
using A = FlightAction;

// Counts instead of just searching, because a flap sequence may raise the same tick twice. The
// name is a std::string, so comparing it with the C string goes by text and not by address.
int count_ticks(const FlightEvents& ev, const std::string& name) {
    return static_cast<int>(
        std::count_if(ev.ticks.begin(), ev.ticks.end(), [&](const char* t) { return name == t; }));
}

// One input step with one action just pressed.
void press_once(FlightState& s, FlightEnv& env, A a, FlightEvents& ev) {
    // New inputs for each call make each press a new one; inputs kept from the last call would
    // look like a key still held down.
    FlightInputs in;
    in.hold(a);
    get_input(s, in, env, kDt, ev);
}

// Flaps move by 15 per press and stop at 0 and 45. A press at either end changes nothing, and
// failed hydraulics or another scene block the step altogether.
TEST(FlightInput, FlapStepsTable) {
    struct Case {
        const char* what;
        std::vector<A> presses;
        bool hydro_fail;
        bool flight_scene;
        // Needs one entry per press, since the loop below reads it by the index of the press.
        std::vector<double> flaps;  // after each press
        // Going from 0 to 15 raises the tick, and coming back from 30 to 15 does not: the "up
        // again" row passes 15 twice but expects 1. The input step itself has no once-per-flight
        // limit.
        int flap15_ticks;
    };
    const Case cases[] = {
        {"four steps down stop at 45",
         {A::FlapInc, A::FlapInc, A::FlapInc, A::FlapInc},
         false,
         true,
         {15, 30, 45, 45},
         1},
        {"up again",
         {A::FlapInc, A::FlapInc, A::FlapDec, A::FlapDec, A::FlapDec},
         false,
         true,
         {15, 30, 15, 0, 0},
         1},
        {"every step from 0 ticks FLAP15", {A::FlapInc, A::FlapDec, A::FlapInc}, false, true, {15, 0, 15}, 2},
        {"hydraulics failed: the flaps stay", {A::FlapInc, A::FlapInc}, true, true, {0, 0}, 0},
        {"outside the flight scene: no flaps", {A::FlapInc}, false, false, {0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlightState s = plane();
        s.hydroFail = c.hydro_fail;
        FlightEnv env = flight_scene_env();
        env.flight_scene = c.flight_scene;
        // Shared by all presses of a row, so the count at the end covers the whole sequence.
        FlightEvents ev;
        for (size_t i = 0; i < c.presses.size(); ++i) {
            press_once(s, env, c.presses[i], ev);
            EXPECT_EQ(s.currentFlap, c.flaps[i]) << "press " << i;
        }
        EXPECT_EQ(count_ticks(ev, "FLAP15"), c.flap15_ticks);
    }
}

// Keys move the throttle step by step, while an axis sets it outright. The cap, the limit at 0 and
// the arrival pause are then checked on top of that.
TEST(FlightInput, ThrottleTable) {
    struct Case {
        const char* what;
        // Each action is paired with its strength: 1 for a key or a full axis, less for a partly
        // moved one.
        std::vector<std::pair<A, float>> held;
        double push_before, cap;
        bool arrive_pause, ai_focus;
        double push_after;
        // Whether the input arms the parking hold, which parking_hold needs before it will pin the
        // plane. Closing with the key does not arm it, but closing with the axis does.
        bool arms_hold;
    };
    // At 60 updates per second this is 0.005 per update, so going from closed to fully open takes
    // a little over 3 s.
    const double step = 0.3 * kDt;
    // The opening axis gives 0.5 + strength / 2, so 0.1 becomes 0.55 and 1 becomes full throttle.
    // The closing axis gives 0.5 - strength / 2, so 0.5 becomes 0.25. In the override row the key
    // alone would have given 0.905.
    const Case cases[] = {
        {"pushUP opens by 0.3 per second", {{A::PushUp, 1}}, 0.5, 1, false, false, 0.5 + step, true},
        {"pushDW closes, without arming the hold",
         {{A::PushDown, 1}},
         0.5,
         1,
         false,
         false,
         0.5 - step,
         false},
        {"never below 0", {{A::PushDown, 1}}, 0.0, 1, false, false, 0.0, false},
        {"full push axis", {{A::Push, 1}}, 0.2, 1, false, false, 1.0, true},
        {"full pushdw axis", {{A::PushDw, 1}}, 0.7, 1, false, false, 0.0, true},
        {"a slight deflection is about half", {{A::Push, 0.1f}}, 0.0, 1, false, false, 0.55, true},
        {"the axis overrides the keys",
         {{A::PushUp, 1}, {A::PushDw, 0.5f}},
         0.9,
         1,
         false,
         false,
         0.25,
         true},
        {"an engine failure caps the throttle", {{A::Push, 1}}, 0.0, 0.2, false, false, 0.2, true},
        {"arrivePause holds the throttle", {{A::Push, 1}}, 0.3, 1, true, false, 0.3, false},
        {"a camera on an AI plane does not", {{A::Push, 1}}, 0.3, 1, false, true, 1.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlightState s = plane();
        s.push = c.push_before;
        s.capPush = c.cap;
        FlightEnv env = flight_scene_env();
        env.arrivePause = c.arrive_pause;
        // A camera on an AI plane leaves the throttle working, although the same flag stops the
        // stick in the pitch table.
        env.aiOnFocus = c.ai_focus;
        FlightInputs in;
        for (auto [a, st] : c.held) in.hold(a, st);
        FlightEvents ev;
        get_input(s, in, env, kDt, ev);
        EXPECT_NEAR(s.push, c.push_after, 1e-9);
        EXPECT_EQ(s.holdArmed, c.arms_hold);
    }
}

// Pulling gives a negative rate and pushing a positive one. In the air the rate runs up to
// turnRate; on the ground a push, or a pull that is too slow, leaves it at exactly 0.
TEST(FlightInput, PitchTable) {
    struct Case {
        const char* what;
        std::vector<A> held;
        bool grounded;
        double kph;
        bool arrive_pause, ai_focus;
        // 600 updates are 10 s, long enough for the rate to settle at its limit. The rows that
        // expect 0 need less time.
        int updates;
        // Expected pitch rate, as a fraction of the limit turnRate (or exact 0).
        double pitch_fraction;
    };
    const Case cases[] = {
        {"pulling in the air reaches the pitch-up limit", {A::Down}, false, 400, false, false, 600, -1.0},
        {"pushing in the air reaches the pitch-down limit", {A::Up}, false, 400, false, false, 600, 1.0},
        {"pushing on the ground never gives a positive pitch", {A::Up}, true, 200, false, false, 120, 0.0},
        {"below 50 km/h the nose cannot rotate", {A::Down}, true, 40, false, false, 120, 0.0},
        {"with both, only 'up' counts", {A::Up, A::Down}, false, 400, false, false, 600, 1.0},
        {"arrivePause stops the stick", {A::Down}, false, 400, true, false, 120, 0.0},
        {"a camera on an AI plane stops the stick", {A::Down}, false, 400, false, true, 120, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlightState s = plane();
        FlightEnv env = flight_scene_env();
        env.arrivePause = c.arrive_pause;
        env.aiOnFocus = c.ai_focus;
        s.grounded = c.grounded;
        s.speedKPH = c.kph;
        s.speed = c.kph / 0.036;
        // Has to come after the speed is set, because it works out turnRate, against which the
        // result is measured.
        calc_parameters(s, -100.0, kDt);  // the limit for this speed
        FlightInputs in;
        for (A a : c.held) in.hold(a);
        FlightEvents ev;
        for (int i = 0; i < c.updates; ++i) get_input(s, in, env, kDt, ev);
        // The rate settles within one step k of its limit.
        const double k = (99 - s.wingArea) / 64 * kDt;
        if (c.pitch_fraction == 0.0) {
            EXPECT_EQ(s.pitch, 0.0);
        } else {
            EXPECT_NEAR(s.pitch, c.pitch_fraction * s.turnRate, k);
            // The rate may stop a little short of the limit, but it must not go past it.
            EXPECT_LE(std::abs(s.pitch), s.turnRate);
        }
    }
}

// Holds a half pull until everything has settled, then releases it. Drag and tilt target vanish in
// one update, while the pitch rate only fades.
TEST(FlightInput, PullingCostsSpeedAndTiltsTheBody) {
    FlightState s = plane();
    FlightEnv env = flight_scene_env();
    s.grounded = false;
    s.speedKPH = 400;
    calc_parameters(s, -100.0, kDt);
    FlightInputs in;
    in.hold(A::Down, 0.5f);
    FlightEvents ev;
    // 25 s of pulling, so that the smoothed values have come close to their targets.
    for (int i = 0; i < 1500; ++i) get_input(s, in, env, kDt, ev);
    // The rate is negative while pulling, so its sign is turned round to get a positive drag.
    const double target = s.weight / 34 * s.wingArea / 0.3 * (-s.pitch) * 0.5;
    EXPECT_NEAR(s.turnDrag, target, target * 0.01);
    EXPECT_NEAR(s.rotaPICTH, -20.0, 1e-9);  // limited to -40 x strength

    // Releasing the stick drops the pull drag and the tilt target at once, and fades the rate.
    in.release(A::Down);
    // Saved before the update, because the fade is measured against it.
    const double rate = s.pitch;
    get_input(s, in, env, kDt, ev);
    EXPECT_EQ(s.turnDrag, 0.0);
    EXPECT_EQ(s.rotaPICTH, 0.0);
    // One update keeps 1 - 1.6 / 60, about 97.3 percent of the rate. It is the same factor that
    // the decay table checks.
    EXPECT_NEAR(s.pitch, rate * (1 - 0.8 * kDt * 2), 1e-12);
}

// Scaling alone would come ever closer to zero without settling there, so sizes up to 0.01 are cut
// to 0. 0.0101 is still scaled, to about 0.0098, and the next call would end it.
TEST(FlightInput, DecayTable) {
    struct Case {
        double v, out;
    };
    const double k = 1 - 0.8 * kDt * 2;
    const Case cases[] = {{1.0, k},    {-1.0, -k},   {0.0101, 0.0101 * k},
                          {0.01, 0.0}, {-0.01, 0.0}, {0.005, 0.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(decay(c.v, kDt), c.out) << c.v;
}

// Only directions are checked, not sizes. Where opposite keys are held together one of them wins
// instead of both cancelling out: 'left' for the roll and 'yawRight' for the rudder.
TEST(FlightInput, RollAndRudderTable) {
    struct Case {
        const char* what;
        std::vector<A> held;
        bool grounded;
        int updates;
        double roll_sign;  // sign of the roll rate afterwards (0: none)
        double yaw_sign;   // sign of yawR + yawL (0: none)
    };
    const Case cases[] = {
        {"'right' rolls right", {A::Right}, false, 30, 1, 0},
        {"'left' rolls left", {A::Left}, false, 30, -1, 0},
        {"with both, only 'left' counts", {A::Left, A::Right}, false, 30, -1, 0},
        {"rudder right", {A::YawRight}, false, 30, 0, -1},
        {"rudder left", {A::YawLeft}, false, 30, 0, 1},
        {"with both rudders, only 'yawRight' counts", {A::YawLeft, A::YawRight}, false, 30, 0, -1},
        {"on the ground 'left' and 'right' steer the nose wheel instead",
         {A::Right, A::YawRight},
         true,
         30,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlightState s = plane();
        FlightEnv env = flight_scene_env();
        s.grounded = c.grounded;
        // Set by hand because this test does not call calc_parameters; it is the limit checked at
        // the end.
        s.rollRate = 1.0;
        FlightInputs in;
        for (A a : c.held) in.hold(a);
        FlightEvents ev;
        for (int i = 0; i < c.updates; ++i) get_input(s, in, env, kDt, ev);
        // Returns 0 only for an exact zero, so rows that expect 0 allow no leftover rate at all.
        const auto sign = [](double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); };
        EXPECT_EQ(sign(s.roll), c.roll_sign);
        // The two rudder sides are kept in separate fields, and their sum tells which way the
        // plane yaws. Right is negative.
        EXPECT_EQ(sign(s.yawR + s.yawL), c.yaw_sign);
        EXPECT_LE(std::abs(s.roll), s.rollRate);
    }
}

// The tilt handler does not touch the pitch or roll rates. It turns the accelerometer reading into
// held stick actions, which the normal input step can then read like keys.
TEST(FlightInput, TiltHandlerPressesTheStickActions) {
    struct Case {
        const char* what;
        glm::vec3 accel;
        bool grounded;
        bool use_buttons, copilot;
        // Opposite actions are listed together in most rows, so a handler that held both at once
        // would fail.
        std::vector<std::pair<A, bool>> held_after;
    };
    // The tilt neutral is 0: z above it pulls the nose up, below it pushes.
    const Case cases[] = {
        {"z above the neutral: pull",
         {0, 0.9f, 0.3f},
         false,
         false,
         false,
         {{A::Up, false}, {A::Down, true}}},
        {"z below the neutral: push",
         {0, 0.9f, -0.3f},
         false,
         false,
         false,
         {{A::Up, true}, {A::Down, false}}},
        {"level: neither", {0, 1, 0}, false, false, false, {{A::Up, false}, {A::Down, false}}},
        {"on the ground, tilted right: nose wheel right",
         {-0.5f, 0.8f, 0},
         true,
         false,
         false,
         {{A::Right, true}, {A::Left, false}}},
        {"on-screen buttons: tilt does nothing", {0, 0.9f, 0.3f}, false, true, false, {{A::Down, false}}},
        {"the co-pilot flies: tilt does nothing", {0, 0.9f, 0.3f}, false, false, true, {{A::Down, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlightState s = plane();
        s.grounded = c.grounded;
        s.useButtons = c.use_buttons;
        FlightEnv env = flight_scene_env();
        // Tilt belongs to the phone, so each row runs as one, including those where buttons or the
        // co-pilot switch the handler off.
        env.mobile = true;
        env.CoPilot_Mode = c.copilot;
        env.accelerometer = c.accel;
        FlightInputs in;
        FlightEvents ev;
        mobile_control(s, in, env, ev);
        for (auto [a, held] : c.held_after) EXPECT_EQ(in.held(a), held) << flight_action_name(a);
        // Every press is also handed to the real input.
        for (const TiltPress& p : ev.tilt) {
            if (p.press) {
                EXPECT_TRUE(in.held(p.action));
            }
        }
    }
}

TEST(FlightInput, SlowTiltFeedsNoPitch) {
    // On a phone in tilt mode below 0.7 of the stall speed the smoothed
    // strength fades, so the pitch rate soon stops changing.
    FlightState s = plane();
    FlightEnv env = flight_scene_env();
    env.mobile = true;
    s.grounded = false;
    // Half the stall speed is below the 0.7 at which tilt input fades out.
    s.speedKPH = 0.5 * s.stollSPD;
    s.turnRate = 0.3;
    // Starts at full strength so that the fade has something to take away.
    s.zeDW = 1.0;
    FlightInputs in;
    in.hold(A::Down);
    FlightEvents ev;
    for (int i = 0; i < 300; ++i) get_input(s, in, env, kDt, ev);
    EXPECT_LT(s.zeDW, 0.01);
    const double p = s.pitch;
    get_input(s, in, env, kDt, ev);
    // The strength left is tiny but need not be exactly zero, so the rate may still move by a
    // hair.
    EXPECT_NEAR(s.pitch, p, 1e-4);
    // The same stick on a PC, or with the pad mode on the phone, pulls fully.
    FlightState pc = plane();
    pc.grounded = false;
    pc.speedKPH = 0.5 * pc.stollSPD;
    pc.turnRate = 0.3;
    // The same speed, limit and held stick as before, but without the mobile flag. The strength
    // now rises to nearly 1 instead of fading.
    FlightEnv pc_env = flight_scene_env();
    for (int i = 0; i < 300; ++i) get_input(pc, in, pc_env, kDt, ev);
    EXPECT_GT(pc.zeDW, 0.99);
}

TEST(FlightInput, TiltNeutral) {
    FlightState s;
    // 0.6 and 0.8 make a vector of length 1, so the z part is the expected neutral without any
    // scaling.
    set_accelerom(s, {0, 0.6f, -0.8f});
    EXPECT_NEAR(s.neutralZ, -0.8, 1e-6);
    set_accelerom(s, {0, 0.6f, 0.8f});
    EXPECT_EQ(s.neutralZ, 0.0);  // limited to -1..0
    // A zero reading has no direction, and dividing it by its length would give not-a-number. The
    // neutral has to come out as a plain 0.
    set_accelerom(s, {0, 0, 0});
    EXPECT_EQ(s.neutralZ, 0.0);
}

}  // namespace
