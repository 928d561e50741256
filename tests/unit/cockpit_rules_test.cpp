// The moving parts' rules: the throttle knob's angle, the yoke following the
// keys, the tilt and the thumb stick, which of them moves it, the wheels and
// spinners turning, the door's targets and its movement ending, and the
// monitor's flicker between its two colours.
#include "game/plane/model/cockpit_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace orvanta;

// The angle is the push times -80 degrees, so 0.2 gives -16.
TEST(CockpitRules, ThrottleKnobAngle) {
    const struct { double push, deg; } cases[] = {{0, 0}, {0.5, -40}, {1, -80}, {0.2, -16}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(throttle_knob_deg(c.push), c.deg) << c.push;
}

// The keys are held in the order up, down, left, right, as strengths from 0 to 1. The column moves
// unevenly, -15 for up but +10 for down, while the wheel goes 40 either way and scales with the
// strength: half right gives -20.
TEST(CockpitRules, YokeFollowsTheKeysWithALag) {
    struct Case {
        const char* what;
        YokeKeys held;
        double column, wheel;  // after the keys have settled
    };
    const Case cases[] = {
        {"pull up", {1, 0, 0, 0}, -15, 0},
        {"push down", {0, 1, 0, 0}, 10, 0},
        {"roll left", {0, 0, 1, 0}, 0, 40},
        {"roll right", {0, 0, 0, 1}, 0, -40},
        {"half right, up", {1, 0, 0, 0.5}, -15, -20},
        {"nothing", {}, 0, 0},
    };
    for (const Case& c : cases) {
        YokeKeys k;
        k = smooth_yoke_keys(k, c.held, 1.0 / 60);
        const YokePose first = yoke_from_keys(k, kYokeAmplitude);
        // Allows 6 % for a nominal 5 %, so a full roll may turn the wheel 2.4 degrees at most in
        // the first frame. The 1e-9 keeps the rows with a wheel target of 0 from failing on
        // rounding.
        EXPECT_LE(std::abs(first.wheel), std::abs(c.wheel) * 0.06 + 1e-9) << c.what << ": one step moves 5 %";
        // Ten seconds of frames. At 5 % a step the remaining gap shrinks to 0.95^600, about 4e-14
        // of the whole, far inside the 1e-6 allowed below.
        for (int i = 0; i < 600; ++i) k = smooth_yoke_keys(k, c.held, 1.0 / 60);
        const YokePose p = yoke_from_keys(k, kYokeAmplitude);
        EXPECT_NEAR(p.column, c.column, 1e-6) << c.what;
        EXPECT_NEAR(p.wheel, c.wheel, 1e-6) << c.what;
    }
    EXPECT_DOUBLE_EQ(yoke_from_keys({0, 0, 1, 0}, 25).wheel, 25) << "the amplitude scales the wheel";
}

// The column is -10 times the pitch and the wheel -40 times the roll, with the input limited to
// -1..1 first: a pitch of 3 gives -10 and a roll of -7 gives 40. A NaN pitch counts as 0 and
// leaves the wheel to follow its roll.
TEST(CockpitRules, YokeFollowsTheTiltOrThumbStickWithinItsLimits) {
    struct Case {
        double pitch, roll, column, wheel;
    };
    const Case cases[] = {
        {0.5, 0.5, -5, -20},
        {-1, -1, 10, 40},
        {3, -7, -10, 40},
        {NAN, 0.25, 0, -10},
    };
    for (const Case& c : cases) {
        YokePose p;
        for (int i = 0; i < 600; ++i) p = yoke_toward_stick(p, c.pitch, c.roll, 1.0 / 60);
        EXPECT_NEAR(p.column, c.column, 1e-6) << c.pitch << " " << c.roll;
        EXPECT_NEAR(p.wheel, c.wheel, 1e-6) << c.pitch << " " << c.roll;
    }
    // A long step lands on the target instead of passing it.
    const YokePose jump = yoke_toward_stick({}, 1, 1, 1.0);
    EXPECT_DOUBLE_EQ(jump.wheel, -40);
    EXPECT_DOUBLE_EQ(jump.column, -10);
}

TEST(CockpitRules, WhatMovesTheYoke) {
    struct Case {
        bool mobile, umob, vstick, grounded;
        YokeSource source;
    };
    // Tilt wins on mobile unless umob is set, even with the thumb stick on. In the other rows the
    // thumb stick needs vstick and a plane off the ground, and the keys take what is left.
    const Case cases[] = {
        {false, false, false, false, YokeSource::Keys}, {false, false, true, false, YokeSource::ThumbStick},
        {false, false, true, true, YokeSource::Keys},   {true, true, true, false, YokeSource::ThumbStick},
        {true, true, false, false, YokeSource::Keys},   {true, false, false, false, YokeSource::Tilt},
        {true, false, true, true, YokeSource::Tilt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(yoke_source(c.mobile, c.umob, c.vstick, c.grounded), c.source)
            << c.mobile << c.umob << c.vstick << c.grounded;
}

TEST(CockpitRules, WheelsTurnOnTheGroundWithGearDownSpinnersAlways) {
    struct Case {
        bool spinner, grounded;
        int gear;
        double turn;  // radians at speed 1000 over 0.1 s
    };
    // Gear 0 is down and 1 is up. The turn is speed times time times 0.01, so 1000 over 0.1 s
    // gives 1 radian.
    const Case cases[] = {
        {false, true, 0, 1.0}, {false, true, 1, 0.0}, {false, false, 0, 0.0},
        {true, true, 1, 1.0},  {true, false, 0, 1.0}, {true, true, 0, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(wheel_turn(c.spinner, 1000, c.grounded, c.gear, 0.1), c.turn)
            << c.spinner << c.grounded << c.gear;
    EXPECT_TRUE(is_spinner_name("prop1_cone"));
    EXPECT_FALSE(is_spinner_name("wheelL"));
    EXPECT_FALSE(is_spinner_name(nullptr));
}

TEST(CockpitRules, DoorTargetsAndTheMovementEnds) {
    struct Case {
        bool slide, opening;
        double target;
    };
    // Rest 2.0 (z position or z rotation), distance 0.8, angle 90.
    const Case cases[] = {{true, true, 1.2}, {true, false, 2.0}, {false, true, 92.0}, {false, false, 2.0}};
    // Opening a sliding door subtracts the distance, 2.0 - 0.8 = 1.2, and a hinged one adds the
    // angle, 2.0 + 90 = 92. Closing returns to the rest value.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(door_target(c.slide, c.opening, 2.0, 0.8, 90), c.target) << c.slide << c.opening;

    // Kept as a float and compared exactly, so the loop can end early only if the step snaps onto
    // the target. The step limit turns a door that never arrives into a failure instead of a hang.
    float z = 0;
    int steps = 0;
    while (z != -0.8f && steps < 100000) {
        z = static_cast<float>(door_step(z, -0.8f, 1.0 / 60, kDoorSnapSlide));
        ++steps;
    }
    EXPECT_EQ(z, -0.8f) << "the door lands on its target";
    // At 60 frames a second the bounds mean more than one second and less than twenty.
    EXPECT_GT(steps, 60) << "and gets there with a lag";
    EXPECT_LT(steps, 1200);
    EXPECT_NEAR(door_step(0, -1, 1.0 / 60, kDoorSnapSlide), -1.0 / 60, 1e-12) << "weight 1 x frame time";
}

TEST(CockpitRules, MonitorFlickersBetweenItsTwoColoursOnly) {
    EXPECT_TRUE(same_colour(monitor_next_colour(kMonitorA), kMonitorB));
    EXPECT_TRUE(same_colour(monitor_next_colour(kMonitorB), kMonitorA));
    // Parsed from "#ff9500" through a float per channel: not bit-equal, still the same colour.
    const glm::vec4 parsed{1.0f, 0.58431375f, 0.0f, 1.0f};
    // 0x95 is 149, and 149 / 255 is about 0.584314, which a float can't hold exactly; the
    // comparison therefore needs a tolerance.
    EXPECT_TRUE(same_colour(monitor_next_colour(parsed), kMonitorB));
    const glm::vec4 other{0.2f, 0.3f, 0.4f, 1.0f};
    // Compared exactly on purpose: a foreign colour must come back untouched, not merely close.
    EXPECT_EQ(monitor_next_colour(other), other) << "any other colour never changes";
}

}  // namespace
