// The AI planes' flight model without a tree: lift and drag factors, the
// stall-speed cap, ground contact by name, rolling friction and the stall.
#include "game/plane/ai/rules/ai_flight.h"

#include <gtest/gtest.h>

#include "game/managers/world_maps.h"
#include "game/plane/model/flight_attitude.h"

using namespace orvanta;

namespace {

// Goes through ai_read_record instead of setting the flight's fields directly, so the tests work
// on the derived values a real record would give.
AiFlight a319() {
    AiFlight f;
    AiRecord r;
    r.weight = 64000;
    r.wingArea = 122.6;  // beyond the clamp
    r.thrust = 9800;
    r.engines = 2;
    r.sMaxLW = 840;
    r.sMaxHI = 900;
    r.stall = 220;
    ai_read_record(f, r);
    return f;
}

}  // namespace

TEST(AiFlight, RecordIsReadWithTheClampAndTheThrustOfAllEngines) {
    const AiFlight f = a319();
    EXPECT_DOUBLE_EQ(f.wingArea, 88.0);
    // The record holds the thrust of one engine, so 9800 x 2 is expected.
    EXPECT_DOUBLE_EQ(f.thrustMax, 19600.0);
    // One record value seeds three fields, and they must agree right after reading.
    EXPECT_DOUBLE_EQ(f.stlSPD, 220.0);
    EXPECT_DOUBLE_EQ(f.stollSPD, 220.0);
    EXPECT_DOUBLE_EQ(f.stllSPD_origin, 220.0);
}

TEST(AiFlight, FactorsOfLiftAndStall) {
    struct Case {
        const char* what;
        double value, expected;
    };
    // The wing factor is the speed over 1.45 times the stall speed, held between 0.9 and 1.3: 100
    // / 319 is 0.31 and gives 0.9. A stall speed of zero also gives the floor, not a division by
    // zero. The stall speed grows by half at 10000 ft and stays between 0.88 and 2 times its base.
    const Case cases[] = {
        // The flap lift follows its formula: idle and full throttle with full flaps.
        {"flap lift, -45 at idle", ai_flap_lift(-45, 0.0), 1.0 - 0.1575 / 3.0},
        {"flap lift, -45 at full throttle", ai_flap_lift(-45, 1.0), 1.0 - 0.1575},
        {"flap lift, no flaps", ai_flap_lift(0, 0.7), 1.0},
        {"wing factor below its floor", ai_wing_factor(100, 220), 0.9},
        {"wing factor inside", ai_wing_factor(1.45 * 220 * 1.1, 220), 1.1},
        {"wing factor above its cap", ai_wing_factor(900, 220), 1.3},
        {"wing factor of a zero record", ai_wing_factor(300, 0), 0.9},
        {"stall speed at sea level", ai_stall_speed_at(0, 200), 200.0},
        {"stall speed at 10000 ft", ai_stall_speed_at(10000, 200), 300.0},
        {"stall speed never beyond twice", ai_stall_speed_at(80000, 200), 400.0},
        {"stall speed below the sea floor", ai_stall_speed_at(-10000, 200), 176.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-9) << c.what;
}

TEST(AiFlight, GroundContactByLayerOrByTheStaticGroundName) {
    struct Case {
        const char* what;
        bool before;
        std::vector<AiContact> contacts;
        bool moved, expected;
    };
    // Ground sets the flag, an empty contact list clears it, and an unrelated body keeps the
    // previous state, which is why that case appears with both starting values. Without a move the
    // contacts say nothing yet, so the flag stays.
    const Case cases[] = {
        {"no contact lifts off", true, {}, true, false},
        {"layer 1 is ground", false, {{1u, "Terrain"}}, true, true},
        {"the static ground name on another layer", false, {{1u << 1, kStaticGroundName}}, true, true},
        {"another body on another layer leaves it", true, {{1u << 2, "wall"}}, true, true},
        {"another body leaves it off the ground too", false, {{1u << 2, "wall"}}, true, false},
        {"no move yet: unchanged", true, {}, false, true},
    };
    for (const Case& c : cases) {
        AiFlight f;
        f.grounded = c.before;
        ai_ground_contact(f, c.contacts, c.moved);
        EXPECT_EQ(f.grounded, c.expected) << c.what;
    }
}

TEST(AiFlight, LevelFlightAtCruiseHoldsItsHeightRoughly) {
    AiFlight f = a319();
    f.push = 0.6;
    f.speed = 12000;  // 432 km/h
    f.timer_onAir = 10;
    f.speedKPH = f.speed * 0.036;
    ai_force_step(f, 0.0, 1.0 / 60.0);
    EXPECT_GT(f.lift, 0.0);
    // Lift may at most cancel the weight. The gravity field is the net of the two, so it cannot
    // turn into an upward pull.
    EXPECT_LE(f.lift, f.weight);
    EXPECT_DOUBLE_EQ(f.gravity, -f.weight + f.lift);
    EXPECT_DOUBLE_EQ(f.lift2, 0.0);  // wings level: no side lift
}

TEST(AiFlight, OnTheGroundAboveSixtyTheSpeedFallsWhateverTheThrottle) {
    AiFlight f = a319();
    f.grounded = true;
    f.push = 1.0;
    f.speed = 5000;
    f.speedKPH = 180;
    ai_ground_handling(f, 0.5);
    // Half a second costs 150 even at full throttle.
    EXPECT_DOUBLE_EQ(f.speed, 5000 - 150);
    // Speed and speedKPH are separate fields, and the threshold looks at the second: with 50
    // there, the speed of 4850 stays although it alone would mean about 175 km/h.
    f.speedKPH = 50;
    ai_ground_handling(f, 0.5);
    EXPECT_DOUBLE_EQ(f.speed, 4850);
}

TEST(AiFlight, GroundHandlingLevelsTheAttitudeAtLowThrottle) {
    AiFlight f = a319();
    f.timer_onAir = 0.2;
    f.push = 0.15;
    set_attitude_degrees(f.xform, {6.0f, 30.0f, -4.0f});
    // A weight of 0.5 moves pitch and bank halfway to level, 6 to 3 and -4 to -2. The heading of
    // 30 must not be pulled along.
    ai_ground_handling(f, 1.0 / 16.0);  // weight 0.5
    const glm::vec3 a = attitude_degrees(f.xform);
    EXPECT_NEAR(a.x, 3.0, 1e-3);
    EXPECT_NEAR(a.z, -2.0, 1e-3);
    EXPECT_NEAR(a.y, 30.0, 1e-3);
}

TEST(AiFlight, StallStartsAfterFiveSecondsSlowAndEndsAtSix) {
    AiFlight f = a319();
    f.speed = 3000;  // 108 km/h, far below the stall speed
    const double dt = 0.1;
    // 49 steps make 4.9 s, just short of the limit. The three that follow reach 5.2 s, which
    // leaves room for rounding in the summed time.
    for (int i = 0; i < 49; ++i) ai_after_move(f, false, dt);
    EXPECT_FALSE(f.callStall);
    for (int i = 0; i < 3; ++i) ai_after_move(f, false, dt);
    EXPECT_TRUE(f.callStall);
    EXPECT_GT(f.timerstall, 0.0);
    // The nose goes down during the stall.
    EXPECT_GT(attitude_degrees(f.xform).x, 0.0f);
    // Back to 432 km/h, well above the stall speed, so the slow-flight condition cannot start a
    // new stall. The 70 steps cover 7 s, enough for the running stall to end and its timer to
    // return to zero.
    f.speed = 12000;
    for (int i = 0; i < 70; ++i) ai_after_move(f, false, dt);
    EXPECT_FALSE(f.callStall);
    EXPECT_DOUBLE_EQ(f.timerstall, 0.0);
}

TEST(AiFlight, TheGroundRayCallsTheStallOff) {
    AiFlight f;
    f.callStall = true;
    f.timerstall = 2;
    f.angleSPD = 0.3;
    // The ray ends the stall at once, with the timer at only 2 s, and clears the pitch rate too.
    ai_stall_step(f, true, 0.1);
    EXPECT_FALSE(f.callStall);
    EXPECT_DOUBLE_EQ(f.angleSPD, 0.0);
}

TEST(AiFlight, VelocityAlongTheNoseAndDown) {
    AiFlight f;
    f.speed = 1500;
    f.gravity = -300;
    const glm::vec3 v = ai_velocity(f, 1.0);
    // The untouched attitude looks along +z: 1500 / 15 x 1.3 is 130 forward, while the gravity of
    // -300 becomes a sink rate of 10.
    EXPECT_NEAR(v.z, 1500.0 / 15.0 * 1.3, 1e-3);
    EXPECT_NEAR(v.y, -10.0, 1e-4);
}

TEST(AiFlight, WheelsRiseOnlyWhenTheGroundIsCloserThanTheReference) {
    EXPECT_DOUBLE_EQ(ai_wheel_lift(10.0, 8.0, 9.0, 8.5), 1.0);
    // Just the third argument differs from the line above. The lift stops at 0 and does not go
    // negative.
    EXPECT_DOUBLE_EQ(ai_wheel_lift(10.0, 8.0, 7.0, 8.5), 0.0);
}
