// Ground, stall, turbulence, wind, parking hold and crash handling.
#include "game/plane/model/flight_ground.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>

#include "flight_test_plane.h"

namespace {

using namespace orvanta;
using namespace flighttest;
using A = FlightAction;

// Checks the bank, pitch and overspeed tests one at a time and together. They are counted
// independently: pitch 25 with roll 40 gives 2 at 150 km/h and 3 at 500. Rows sit close to a limit
// on each side, such as a bank of 30 against 31, so a shifted threshold fails here.
TEST(FlightGround, CrashPredicatesTable) {
    struct Case {
        const char* what;
        bool grounded;
        // Positive pitch is nose down. The limits differ by direction: 21 degrees down crashes,
        // while 44 degrees up does not.
        double kph, pitch, roll;
        // How many of the tests hold, not a yes or no.
        int crashes;
    };
    const Case cases[] = {
        {"level roll on the runway", true, 150, 0, 0, 0},
        {"bank of 31 degrees", true, 150, 0, 31, 1},
        {"bank of -31 degrees", true, 150, 0, -31, 1},
        {"bank of exactly 30 degrees", true, 150, 0, 30, 0},
        {"nose down 21 degrees", true, 150, 21, 0, 1},
        {"nose up 46 degrees", true, 150, -46, 0, 1},
        {"nose up 44 degrees", true, 150, -44, 0, 0},
        {"bank and pitch at once: two calls", true, 150, 25, 40, 2},
        {"at 2 km/h nothing crashes", true, 2, 25, 40, 0},
        {"above 450 km/h any ground contact crashes", true, 451, 0, 0, 1},
        {"everything at once: three calls", true, 500, 25, 40, 3},
        {"in the air nothing crashes", false, 600, 60, 90, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ground_crash_tests(c.grounded, c.kph, c.pitch, c.roll).count(), c.crashes) << c.what;
}

// The collider's name alone decides what the crash event reports. The match is exact and
// case-sensitive, so "Water" and "water2" count as ground.
TEST(FlightGround, CrashIntoWaterOrGround) {
    struct Case {
        const char* collider;
        bool hitw;
    };
    const Case cases[] = {{"water", true}, {"ground", false}, {"Water", false}, {"water2", false}};
    for (const auto& c : cases) {
        FlightState s = plane();
        FlightInputs in;
        FlightEnv env = flight_scene_env();
        env.contacts = {{1, c.collider}};
        // speed is kept in units of 0.036 km/h, so 300 km/h is about 8333.
        s.speed = 300 / 0.036;  // on the ground at 300 km/h
        // A bank of 40 is over the 30 degree limit, while pitch 0 and 300 km/h are within theirs.
        // Exactly one crash test holds, which is why one event is expected below.
        set_attitude_degrees(s.xform, {0, 0, 40});
        FlightEvents ev;
        // Turns the contact into the grounded flag first, because the crash tests count nothing
        // for a plane in the air.
        ground_contact(s, env);
        // speedKPH is a separate field from speed, so the test sets both to the same 300 km/h by
        // hand.
        s.speedKPH = 300;
        calc_grounded(s, in, env, kDt, ev);
        // An assertion that stops the test, since the next line reads element 0 and an empty list
        // has none.
        ASSERT_EQ(ev.crashes.size(), 1u) << c.collider;
        EXPECT_EQ(ev.crashes[0], c.hitw) << c.collider;
        EXPECT_TRUE(s.destroyed);
        EXPECT_FALSE(s.plane_shown);
    }
}

// Only a contact on layer 1 puts the plane on the ground, and only an empty list after a move
// takes it off. Contacts on other layers, and the time before the first move, leave the flag as it
// was.
TEST(FlightGround, GroundContactTable) {
    struct Case {
        const char* what;
        // The flag before the call matters because several rows expect it to be kept, and that
        // shows only when both starting values are tried.
        bool before;
        std::vector<FlightContact> contacts;
        bool after;
        // An empty contact list means "in the air" only once the plane has moved: the first row
        // and the "no contact at all" row differ in nothing else.
        bool moved = true;
    };
    const Case cases[] = {
        {"before any move the plane stays on the ground it was set on", true, {}, true, false},
        {"before any move a plane set flying stays flying", false, {}, false, false},
        {"a ground contact", false, {{1, "ground"}}, true},
        {"no contact at all", true, {}, false},
        {"only other layers keep it: was on the ground", true, {{2, "tree"}, {5, "house"}}, true},
        {"only other layers keep it: was flying", false, {{2, "tree"}}, false},
        {"a layer mask of 3 is not exactly 1", false, {{3, "both"}}, false},
        {"one ground contact among others", false, {{2, "tree"}, {1, "ground"}}, true},
    };
    for (const auto& c : cases) {
        FlightState s = plane();
        s.grounded = c.before;
        FlightEnv env;
        env.contacts = c.contacts;
        env.moved = c.moved;
        ground_contact(s, env);
        EXPECT_EQ(s.grounded, c.after) << c.what;
    }
}

// Rolling friction and brakes are separate losses that add up. Friction needs more than 60 km/h
// and a throttle below 0.5; brakes need more than 0.1 km/h and ignore the throttle.
TEST(FlightGround, FrictionAndBrakesTable) {
    struct Case {
        const char* what;
        double kph, push;
        bool brake, brake_released;
        double loss;  // speed units lost per update
        double rotaBRK;
    };
    // 200 speed units per second are 7.2 km/h per second, so friction and brakes together slow the
    // plane by 14.4.
    const double step = 200 * kDt;
    const Case cases[] = {
        {"rolling friction above 60 km/h with the throttle back", 61, 0.4, false, false, step, 0},
        {"no friction at 60 km/h", 60, 0.4, false, false, 0, 0},
        {"no friction with the throttle at 0.5", 100, 0.5, false, false, 0, 0},
        {"brakes and friction together", 100, 0.2, true, false, 2 * step, 1.2},
        {"brakes alone with the throttle up", 100, 0.9, true, false, step, 1.2},
        {"brakes act above 0.1 km/h", 0.11, 0.9, true, false, step, 1.2},
        {"not at 0.1 km/h", 0.1, 0.9, true, false, 0, 0},
        {"a released brake lets the dip go", 30, 0.9, false, true, 0, 0},
    };
    for (const auto& c : cases) {
        FlightState s = plane();
        FlightEnv env = flight_scene_env();
        s.grounded = true;
        // speedKPH picks the row's case and speed is what the loss is taken from. They disagree on
        // purpose: 1000 units would be 36 km/h, but here it is only a round base for the
        // subtraction below.
        s.speedKPH = c.kph;
        s.speed = 1000;
        s.push = c.push;
        // The release row starts with the dip already in place so that its return to 0 can be
        // seen. The others start at 0, so a 1.2 there can only come from braking.
        s.rotaBRK = c.brake_released ? 1.2 : 0.0;
        FlightInputs in;
        if (c.brake) in.hold(A::Brake);
        if (c.brake_released) in[A::Brake].just_released = true;
        FlightEvents ev;
        calc_grounded(s, in, env, kDt, ev);
        EXPECT_NEAR(1000 - s.speed, c.loss, 1e-9) << c.what;
        EXPECT_EQ(s.rotaBRK, c.rotaBRK) << c.what;
    }
}

// The ray hit decides two things at once: whether the body turns towards the slope, and whether
// the pitch and roll rates are zeroed.
TEST(FlightGround, GroundAlignmentNeedsARayHit) {
    // Parked on a 10 degree slope: the plane tilts towards it; without a hit it stays as it is.
    for (bool hit : {true, false}) {
        FlightState s = plane();
        FlightEnv env = flight_scene_env();
        env.ray_hit = hit;
        env.ray_point = {0, 0, 0};
        const float a = glm::radians(10.0f);
        // The up vector leaned 10 degrees towards -x. Without a hit it is the zero vector, which
        // has no direction, so the unchanged attitude below also shows that it is not used.
        env.ray_normal = hit ? glm::vec3(-std::sin(a), std::cos(a), 0) : glm::vec3(0.0f);
        // Both rates start away from 0, otherwise zeroing them and keeping them would look the
        // same.
        s.pitch = 0.1;
        s.roll = 0.2;
        FlightInputs in;
        FlightEvents ev;
        calc_grounded(s, in, env, kDt, ev);
        if (hit) {
            // With 60 updates per second this is 10 x 5 / 60, about 0.83 degrees in one update.
            EXPECT_NEAR(roll_deg(s), 10 * 5 * kDt, 0.01);  // 5 dt of the way to the slope's roll
            EXPECT_EQ(s.pitch, 0.0);                       // below the stall speed the rates stop
            EXPECT_EQ(s.roll, 0.0);
        } else {
            EXPECT_EQ(roll_deg(s), 0.0);
            EXPECT_EQ(s.pitch, 0.1);
            EXPECT_EQ(s.roll, 0.2);
        }
    }
}

// Gear flag 0 is gear down and 1 is gear up. Only the lowered gear lifts the plane out of the
// terrain.
TEST(FlightGround, WheelsStayOnTheTerrainWithTheGearDown) {
    for (int gear : {0, 1}) {
        FlightState s = plane();
        FlightEnv env = flight_scene_env();
        env.gearFlag = gear;
        env.ray_hit = true;
        env.ray_point = {0, 0.0f, 0};
        s.xform.origin.y = 0.3f;  // the wheels' point 0.2 below the ground
        ground_branch(s, env, kDt);
        // The wheels' point is 0.5 below the origin, so with the ground at 0 the origin is raised
        // from 0.3 to 0.5.
        EXPECT_NEAR(s.xform.origin.y, gear == 0 ? 0.5f : 0.3f, 1e-6) << "gear flag " << gear;
    }
}

// The dip follows rotaBRK by fixed steps: 2 dt on the way down and dt on the way back. At those
// rates the full 1.2 builds in 0.6 s and clears in 1.2 s.
TEST(FlightGround, BrakeDipMovesOneStepPerUpdate) {
    FlightState s = plane();
    FlightEnv env = flight_scene_env();
    s.rotaBRK = 1.2;
    ground_branch(s, env, kDt);
    EXPECT_NEAR(s.cg_pitch, 2 * kDt, 1e-12);
    s.rotaBRK = 0;
    s.cg_pitch = 0.5;
    ground_branch(s, env, kDt);
    EXPECT_NEAR(s.cg_pitch, 0.5 - kDt, 1e-12);
    s.cg_pitch = 0.0005;  // within 0.001 of the target: stays
    ground_branch(s, env, kDt);
    // A whole step of kDt, about 0.0167, would carry 0.0005 past zero, and the body would twitch
    // around its target. The dead band prevents that.
    EXPECT_EQ(s.cg_pitch, 0.0005);
}

TEST(FlightGround, OnTheGroundTheCoPilotLetsGoAndTimersReset) {
    FlightState s = plane();
    FlightEnv env = flight_scene_env();
    // The branch writes to env as well as to the state, so the switch is read back from the same
    // env afterwards.
    env.CoPilot_Mode = true;
    s.timer_onAir = 4;
    s.timerstall = 2;
    // Far above the 0.02 limit, so the clamp is certain to act.
    s.rotaR = 0.5;
    ground_branch(s, env, kDt);
    EXPECT_FALSE(env.CoPilot_Mode);
    EXPECT_EQ(s.timer_onAir, 0.0);
    EXPECT_EQ(s.timerstall, 0.0);
    EXPECT_EQ(s.rotaR, 0.02);                            // steering limited
    EXPECT_NEAR(s.cg_roll, -1.0, 1e-12);                 // the body leans with the wheel
    // The clamped value is applied as a whole in one update: 0.02 radians is about 1.15 degrees,
    // with no dt in the expected figure.
    EXPECT_NEAR(yaw_deg(s), -glm::degrees(0.02), 1e-3);  // a positive rotaR turns right
}

// Follows one stall from start to end: the wait in the air, the 6 s sequence, a new sequence while
// the plane is still slow, and the early end close to the ground.
TEST(FlightGround, StallSequence) {
    FlightState s = plane();
    FlightEnv env = flight_scene_env();
    put_in_air(s, env, 500, 150);  // well below the stall speed
    // Cleared after put_in_air so that the updates are counted from a known time.
    s.timer_onAir = 0;
    FlightInputs in;
    // No stall during the first 5 s in the air; the first update after 5 s starts one.
    int updates = 0;
    // The bound of 1000 updates, over 16 s of flight, makes a stall that does not start fail the
    // test instead of hanging it.
    while (!s.callStall && updates < 1000) {
        air_branch(s, in, env, kDt);
        ++updates;
    }
    EXPECT_GT(s.timer_onAir, 5.0);
    EXPECT_LE(s.timer_onAir, 5.0 + kDt);
    // 5 s at 60 updates per second. The one update of slack covers the rounding that builds up
    // when kDt is summed.
    EXPECT_NEAR(updates, 300, 1);
    double peak = 0;
    // Starts at 1 because the update that set callStall already belongs to the sequence.
    int steps = 1;
    while (s.callStall && steps < 1000) {
        air_branch(s, in, env, kDt);
        peak = std::max(peak, s.angleSPD);
        ++steps;
    }
    EXPECT_NEAR(steps * kDt, 6.0, 2 * kDt);  // a sequence lasts 6 s
    EXPECT_NEAR(peak, 0.03, 1e-3);
    // Positive pitch is nose down, so a fallen nose reads above +30.
    EXPECT_GT(pitch_deg(s), 30.0);  // the nose fell
    // Still below the stall speed: the next update starts a new one.
    air_branch(s, in, env, kDt);
    EXPECT_TRUE(s.callStall);
    // Close to the ground (the ray hits) the stall ends at once.
    env.ray_hit = true;
    // The ray hit is the only input that changed since the last update, so the end of the stall
    // and both resets come from it.
    air_branch(s, in, env, kDt);
    EXPECT_FALSE(s.callStall);
    EXPECT_EQ(s.timerstall, 0.0);
    EXPECT_EQ(s.angleSPD, 0.0);
}

// The priorities run both ways: the co-pilot suppresses turbulence, but a stall overrides the
// co-pilot.
TEST(FlightGround, StallAndTurbulenceAgainstTheCoPilot) {
    FlightState s = plane();
    FlightEnv env = flight_scene_env();
    put_in_air(s, env, 500, 150);
    FlightInputs in;
    // The co-pilot flying stops turbulence...
    env.CoPilot_Mode = true;
    s.callStall = false;
    s.timer_onAir = 1;  // no stall yet
    // timer3 stands for the turbulence here: compared exactly, it shows that the turbulence did
    // not advance.
    const double timer = s.timer3;
    air_branch(s, in, env, kDt);
    EXPECT_EQ(s.timer3, timer);
    EXPECT_TRUE(env.CoPilot_Mode);
    // ...and a stall switches the co-pilot off in every update of it.
    s.timer_onAir = 10;
    // At 10 s in the air and far below the stall speed, this single update both starts the stall
    // and switches the co-pilot off.
    air_branch(s, in, env, kDt);
    EXPECT_FALSE(env.CoPilot_Mode);
    EXPECT_TRUE(s.callStall);
}

// Stick and throttle are held throughout to show that the pause ignores them. The time in the air
// still runs, so a pause counts towards the 5 s before a stall can start.
TEST(FlightGround, ArrivePauseInTheAirHoldsThePlaneButNotTheClock) {
    FlightState s = plane();
    FlightEnv env = flight_scene_env();
    put_in_air(s, env, 500, 400);
    env.arrivePause = true;
    FlightInputs in;
    in.hold(A::Down);
    in.hold(A::PushUp);
    const glm::vec3 pos = s.xform.origin;
    const double speed = s.speed, push = s.push, onair = s.timer_onAir;
    fly(s, in, env, 60);
    // Compared exactly: even a tiny move during the pause would be an error.
    EXPECT_EQ(s.xform.origin, pos);
    EXPECT_EQ(s.speed, speed);
    EXPECT_EQ(s.push, push);
    EXPECT_NEAR(s.timer_onAir, onair + 60 * kDt, 1e-9);
}

// The chase drifts towards the wind above 90 knots and fades at 90 or below. The offset is then
// derived from the chase by turning it into the plane's axes.
TEST(FlightGround, WindChase) {
    struct Case {
        const char* what;
        double knots;
        glm::vec3 chase_before;
        glm::vec3 chase_after;
    };
    const glm::vec3 wind{2, 0, -1};
    // With 60 updates per second, k is about 0.0033 and f about 0.0067. From zero, a wind of 2
    // therefore gives a chase of 0.0067 after one update, and a chase of 1 fades to 0.9933.
    const double k = 0.2 * kDt, f = 0.4 * kDt;
    const Case cases[] = {
        {"above 90 kt the drift closes 0.2 of its distance per second",
         200,
         {0, 0, 0},
         {float(2 * k), 0, float(-1 * k)}},
        {"at 90 kt it fades by 0.4 of itself per second", 90, {1, 0, 1}, {float(1 - f), 0, float(1 - f)}},
    };
    for (const auto& c : cases) {
        FlightState s = plane();
        FlightEnv env = flight_scene_env();
        s.windVelocity = wind;
        s.windChase = c.chase_before;
        s.speedKNT = c.knots;
        // With the nose along z the plane's axes and the world's could coincide, and a forgotten
        // rotation would pass. The quarter turn swaps x and z.
        set_attitude_degrees(s.xform, {0, 90, 0});  // nose along +x
        wind_chase(s, env, kDt);
        EXPECT_NEAR(s.windChase.x, c.chase_after.x, 1e-6) << c.what;
        EXPECT_NEAR(s.windChase.z, c.chase_after.z, 1e-6) << c.what;
        // The offset is the chase read in the plane's axes: its z along the nose (+x here).
        EXPECT_NEAR(s.windOffset.x, c.chase_after.z, 1e-5) << c.what;
        // The same quarter turn sends the chase's x to the world's -z.
        EXPECT_NEAR(s.windOffset.z, -c.chase_after.x, 1e-5) << c.what;
    }
}

TEST(FlightGround, WindOffsetJoinsTheMoveWithoutDt) {
    // With no speed and no vertical force, a step moves by the wind offset x dt.
    for (double dt : {kDt, 2 * kDt}) {
        FlightState s = plane();
        FlightEnv env = flight_scene_env();
        put_in_air(s, env, 500, 0);
        s.weight = 0;
        s.windOffset = {3, 0, 0};
        FlightInputs in;
        FlightEvents ev;
        const auto v = flight_update_begin(s, in, env, dt, ev);
        // The update may return no velocity, and reading an empty optional is undefined, so the
        // test stops here in that case.
        ASSERT_TRUE(v.has_value());
        EXPECT_NEAR(v->x, 3.0f, 1e-6);
    }
}

// Arming and an earlier record are needed for both kinds of hold. A parked plane gets only its
// position back, while a destroyed one gets the whole recorded transform, whatever its speed or
// throttle.
TEST(FlightGround, ParkingHold) {
    struct Case {
        const char* what;
        bool armed, destroyed, recorded_before;
        double push, kph;
        bool grounded;
        bool back_to_record;    // position put back
        bool orientation_back;  // orientation too
    };
    const Case cases[] = {
        {"not armed: the plane rolls free", false, false, true, 0, 0, true, false, false},
        {"armed and parked with the throttle closed: held", true, false, true, 0.03, 0.5, true, true, false},
        {"rolling faster than 1 km/h: not held", true, false, true, 0.03, 5, true, false, false},
        {"throttle open: not held", true, false, true, 0.3, 0.5, true, false, false},
        {"destroyed: back to the record with its orientation", true, true, true, 0.3, 50, false, true, true},
        {"destroyed with nothing recorded: stays", true, true, false, 0.3, 50, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlightState s = plane();
        s.holdArmed = c.armed;
        s.destroyed = c.destroyed;
        s.holdHasRecord = c.recorded_before;
        // If recording stayed on, the call could store the present position over the record, and
        // being put back would no longer show.
        s.holdRecording = false;  // keep the earlier record
        // The record differs from the present transform in position and in heading, so the two
        // expectations can be told apart.
        s.holdTransform = orv::Transform3D(orv::basis_from_euler({0, 1, 0}), {5, 0.5f, 5});
        s.xform.origin = {7, 0.5f, 9};
        s.push = c.push;
        s.speedKPH = c.kph;
        s.grounded = c.grounded;
        // Copied first because parking_hold changes the transform in place.
        const orv::Transform3D before = s.xform;
        parking_hold(s);
        EXPECT_EQ(s.xform.origin, c.back_to_record ? s.holdTransform.origin : before.origin);
        EXPECT_EQ(s.xform.basis, c.orientation_back ? s.holdTransform.basis : before.basis);
    }
}

TEST(FlightGround, ParkingHoldRecordsWhileRollingAndPinsWhenStopped) {
    FlightState s = plane();
    s.holdArmed = true;
    s.grounded = true;
    // An open throttle keeps this first call from holding the plane, so it only records.
    s.push = 0.3;
    s.xform.origin = {1, 0.5f, 1};
    parking_hold(s);  // recording allowed: records where the plane stands
    EXPECT_TRUE(s.holdHasRecord);
    s.push = 0;
    s.speedKPH = 0;
    parking_hold(s);                // records once more and stops recording
    s.xform.origin = {1, 0.5f, 3};  // nudged by something
    // Recording has to be off by now. Otherwise this call would store z = 3 and the nudge would
    // stay.
    parking_hold(s);
    EXPECT_EQ(s.xform.origin, glm::vec3(1, 0.5f, 1));
}

}  // namespace
