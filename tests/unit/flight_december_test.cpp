// The December copy of the flight model where it differs from the live one:
// the phone's roll-rate limit and pull drag, the tilt handler's pitch
// presses and its hold of the last roll press, the thumb stick asked in any
// scene, frozen stick input, the crash test's last contact and the wreck
// laid level. Everything else it shares with the live model.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "flight_test_plane.h"
#include "game/plane/model/flight_forces.h"
#include "game/plane/model/flight_ground.h"
#include "game/plane/model/flight_input.h"

namespace {

using namespace orvanta;
using flighttest::kDt;
using A = FlightAction;
using V = FlightVariant;

FlightState copy_of(V v) {
    FlightState s = flighttest::plane();
    s.variant = v;
    return s;
}

const char* name_of(V v) { return v == V::December ? "December" : "live"; }

TEST(FlightDecember, PhonesKeepTheFullRollRate) {
    const struct {
        V v;
        bool mobile;
        double limit;
    } cases[] = {
        {V::Live, true, 0.5}, {V::Live, false, 4.0}, {V::December, true, 4.0}, {V::December, false, 4.0}};
    for (const auto& c : cases) {
        FlightState s = copy_of(c.v);
        s.rollCurveAtSpan = 10;  // far beyond both limits
        s.speedMax = 1000;
        s.speed = 16 * s.speedMax;  // the full rate
        calc_roll_rate(s, c.mobile);
        EXPECT_EQ(s.rollRate, c.limit) << name_of(c.v) << (c.mobile ? " phone" : " PC");
    }
}

TEST(FlightDecember, APullOnAPhoneCostsTheFullDrag) {
    double drag[2] = {0, 0};
    for (V v : {V::Live, V::December}) {
        FlightState s = copy_of(v);
        s.grounded = false;
        s.turnRate = 0.3;
        s.pitch = -0.2;
        s.umobCTRL = true;  // flown with the thumb stick, not by tilt
        FlightInputs in;
        in.hold(A::Down, 1.0f);
        FlightEnv env = flighttest::flight_scene_env();
        env.mobile = true;
        FlightEvents ev;
        get_input(s, in, env, kDt, ev);
        drag[v == V::December] = s.turnDrag;
    }
    EXPECT_GT(drag[0], 0.0);
    EXPECT_NEAR(drag[1], 3.0 * drag[0], 1e-6);
}

// Phone tilt: the accelerometer's z against the neutral gives the pitch
// tilt (x -2.5); the December copy presses in proportion past 0.1, the live
// model through its curve past 0.07.
TEST(FlightDecember, TiltPitchPressesByCopy) {
    auto half = std::make_shared<orv::Curve>();
    half->add_point(0.0f, 0.5f);
    half->add_point(1.0f, 0.5f);
    const struct {
        double tilt;  // pitch tilt after scaling
        V v;
        const char* pressed;
        float strength;
    } cases[] = {
        {0.08, V::Live, "up", 0.5f},    {0.08, V::December, nullptr, 0.0f}, {0.4, V::Live, "up", 0.5f},
        {0.4, V::December, "up", 0.4f}, {-0.6, V::December, "down", 0.6f},  {0.05, V::Live, nullptr, 0.0f},
    };
    for (const auto& c : cases) {
        FlightState s = copy_of(c.v);
        s.curves.pitchAccelCurve = half;
        s.grounded = true;
        FlightEnv env = flighttest::flight_scene_env();
        env.mobile = true;
        env.accelerometer = {0.0f, 0.0f, static_cast<float>(-c.tilt / 2.5)};
        env.accelerometer.y = std::sqrt(1.0f - env.accelerometer.z * env.accelerometer.z);
        FlightInputs in;
        FlightEvents ev;
        mobile_control(s, in, env, ev);
        const std::string what = std::string(name_of(c.v)) + " tilt " + std::to_string(c.tilt);
        EXPECT_NEAR(s.pitchAccel, c.tilt, 1e-5) << what;
        EXPECT_EQ(in.held(A::Up), c.pressed && std::string(c.pressed) == "up") << what;
        EXPECT_EQ(in.held(A::Down), c.pressed && std::string(c.pressed) == "down") << what;
        if (c.pressed) {
            EXPECT_NEAR(in.strength(c.pressed[0] == 'u' ? A::Up : A::Down), c.strength, 1e-5) << what;
        }
    }
}

// With the phone held level the live model rolls the wings back to level
// and releases inside two degrees; the December copy steers only toward the
// tilt's bank target and keeps the last press inside a degree of it.
TEST(FlightDecember, TiltRollHoldsTheLastPressNearTheTarget) {
    const struct {
        float bank;
        V v;
        bool left_after;  // "left" was held before
    } cases[] = {
        {0.5f, V::Live, false},     {0.5f, V::December, true},    {10.0f, V::Live, true},
        {10.0f, V::December, true}, {-10.0f, V::December, false},
    };
    for (const auto& c : cases) {
        FlightState s = copy_of(c.v);
        s.grounded = false;
        set_attitude_degrees(s.xform, {0.0f, 0.0f, c.bank});
        FlightEnv env = flighttest::flight_scene_env();
        env.mobile = true;
        env.accelerometer = {0.0f, -1.0f, 0.0f};  // level: no roll tilt
        FlightInputs in;
        in.hold(A::Left, 0.3f);
        FlightEvents ev;
        mobile_control(s, in, env, ev);
        EXPECT_EQ(in.held(A::Left), c.left_after) << name_of(c.v) << " bank " << c.bank;
        if (c.bank < -5.0f) {
            EXPECT_TRUE(in.held(A::Right)) << name_of(c.v) << " bank " << c.bank;
        }
    }
}

TEST(FlightDecember, TheThumbStickStopsTiltInAnyScene) {
    for (V v : {V::Live, V::December}) {
        FlightState s = copy_of(v);
        FlightEnv env;  // not a flight scene
        env.mobile = true;
        env.usingVStick = true;
        env.accelerometer = {0.0f, -0.8f, -0.6f};
        FlightInputs in;
        FlightEvents ev;
        mobile_control(s, in, env, ev);
        EXPECT_EQ(ev.tilt.empty(), v == V::December) << name_of(v);
    }
}

TEST(FlightDecember, FrozenInputLeavesStickAndRudder) {
    for (V v : {V::Live, V::December}) {
        FlightState s = copy_of(v);
        s.grounded = false;
        s.turnRate = s.rollRate = 1.0;
        s.freezeInput = true;
        FlightInputs in;
        in.hold(A::Up);
        in.hold(A::Left);
        in.hold(A::YawLeft);
        in.hold(A::PushUp);
        FlightEnv env = flighttest::flight_scene_env();
        FlightEvents ev;
        get_input(s, in, env, kDt, ev);
        const bool frozen = v == V::December;
        EXPECT_EQ(s.pitch == 0.0, frozen) << name_of(v);
        EXPECT_EQ(s.roll == 0.0, frozen) << name_of(v);
        EXPECT_EQ(s.yawL == 0.0, frozen) << name_of(v);
        EXPECT_GT(s.push, 0.0) << name_of(v) << ": the throttle is never frozen";
    }
}

TEST(FlightDecember, TheCrashTestReadsTheLastContact) {
    for (V v : {V::Live, V::December}) {
        FlightState s = copy_of(v);
        FlightEnv env;
        env.contacts = {{1, "ground"}, {4, "water"}};
        ground_contact(s, env);
        EXPECT_TRUE(s.grounded);
        EXPECT_EQ(s.lastContactName, v == V::December ? "water" : "ground");
        s.speed = 500 / 0.036;
        s.speedKPH = 500;
        FlightInputs in;
        FlightEvents ev;
        calc_grounded(s, in, env, kDt, ev);
        ASSERT_EQ(ev.crashes.size(), 1u) << name_of(v);
        EXPECT_EQ(ev.crashes[0], v == V::December) << name_of(v);
    }
}

TEST(FlightDecember, TheWreckLiesLevelWhereThePlaneLastStood) {
    for (V v : {V::Live, V::December}) {
        FlightState s = copy_of(v);
        s.xform.basis = s.xform.basis * 0.15f;
        turn_local(s.xform, {0, 1, 0}, 0.5);
        s.holdArmed = true;
        s.grounded = true;
        parking_hold(s);  // the stand is recorded
        s.xform.origin += glm::vec3(30.0f, 40.0f, 0.0f);
        turn_local(s.xform, {0, 0, 1}, 1.0);
        s.grounded = false;
        s.destroyed = true;
        parking_hold(s);
        EXPECT_NEAR(s.xform.origin.y, 0.5f, 1e-5) << name_of(v);
        const glm::vec3 att = attitude_degrees(s.xform);
        EXPECT_NEAR(att.y, v == V::December ? 0.0 : 28.65, 0.01) << name_of(v);
        EXPECT_NEAR(att.z, 0.0, 0.01) << name_of(v);
        EXPECT_NEAR(glm::length(s.xform.basis[0]), 0.15f, 1e-5) << name_of(v) << ": the scale is kept";
    }
}

}  // namespace
