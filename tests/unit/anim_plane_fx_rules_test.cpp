// The plane-bound effects' rules on their own: the crash trigger's water
// test, the runway detector, the touchdown smoke and sound, the vapour.
#include <gtest/gtest.h>

#include <string>

#include "game/plane/model/plane_fx_rules.h"

namespace {

using namespace orvanta;

constexpr double kDt = 1.0 / 60.0;

TEST(PlaneFxRules, OnlyTheBodyNamedWaterIsWater) {
    EXPECT_TRUE(crash_hits_water("water"));
    for (const char* other : {"StaticGround", "Water", "water2", "", "Runway"})
        EXPECT_FALSE(crash_hits_water(other)) << other;
}

// The runway detector after a little more than one second with steady inputs.
struct RunwayCase {
    const char* what;
    double speed;  // internal units (km/h = x 0.036)
    double timer_onAir;
    double push;
    int gearFlag;
    int bodies;
    bool dust;
    bool cut;
    bool shakes;
    int on_runway;  // -1: left as it was
    bool runways_in_world = true;
};

class PlaneFxRunway : public ::testing::TestWithParam<RunwayCase> {};

TEST_P(PlaneFxRunway, DustThrottleRumbleAndRunwayFlag) {
    const RunwayCase& c = GetParam();
    RunwayDetector d;
    RunwayInputs in{c.speed, 220, c.timer_onAir, c.push, c.gearFlag, c.bodies, c.runways_in_world};
    bool dust_seen = false, cut = false;
    int shakes = 0;
    std::optional<bool> on_runway;
    for (int i = 0; i < 70; ++i) {
        const RunwayActions a = d.step(in, kDt);
        if (a.dust) dust_seen = *a.dust;
        cut = cut || a.cut_throttle;
        shakes += a.shake;
        if (a.on_runway) on_runway = a.on_runway;
    }
    EXPECT_EQ(dust_seen, c.dust);
    EXPECT_EQ(cut, c.cut);
    EXPECT_EQ(shakes > 0, c.shakes);
    if (c.on_runway < 0)
        EXPECT_FALSE(on_runway.has_value());
    else
        EXPECT_EQ(on_runway, std::optional<bool>(c.on_runway == 1));
}

INSTANTIATE_TEST_SUITE_P(
    PlaneFx, PlaneFxRunway,
    ::testing::Values(
        RunwayCase{"standing_on_the_runway", 0, 0, 0, 0, 1, false, false, false, 1},
        RunwayCase{"runway_crossing", 0, 0, 0, 0, 2, false, false, false, 0},
        RunwayCase{"standing_off_the_runway", 0, 0, 0, 0, 0, false, false, true, 0},
        RunwayCase{"taxiing_off_the_runway", 1000, 0, 0.5, 0, 0, true, true, true, 0},
        RunwayCase{"taxiing_on_the_runway", 1000, 0, 0.5, 0, 1, false, false, false, 1},
        RunwayCase{"belly_on_the_runway", 1000, 0, 0.5, 1, 1, true, true, true, 1},
        RunwayCase{"power_on_off_the_runway_no_rumble", 1000, 0, 0.8, 0, 0, true, true, false, 0},
        RunwayCase{"fast_off_the_runway", 7000, 0, 0.5, 0, 0, false, false, true, 0},
        RunwayCase{"in_the_air", 1000, 5, 0.5, 0, 0, false, false, false, -1},
        RunwayCase{"bare_world_without_runways", 1000, 0, 0.5, 0, 0, false, false, false, 0, false},
        RunwayCase{"bare_world_belly", 1000, 0, 0.5, 1, 0, true, true, true, 0, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PlaneFxRunway, ThrottleCutOncePerSecond) {
    RunwayDetector d;
    RunwayInputs in{1000, 220, 0, 0.5, 0, 0};
    int cuts = 0;
    for (int i = 0; i < 60 * 5; ++i) cuts += d.step(in, kDt).cut_throttle;
    EXPECT_GE(cuts, 4);
    EXPECT_LE(cuts, 5);
}

// Steps the smoke for `seconds`, counting sounds and smoking frames.
struct SmokeRun {
    int sounds = 0;
    int smoking = 0;
};
SmokeRun run(TouchdownSmoke& s, double seconds) {
    SmokeRun r;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        const TouchdownActions a = s.step(kDt);
        r.sounds += a.touch;
        r.smoking += a.smoke;
    }
    return r;
}

TEST(PlaneFxTouchdown, NoSoundInTheFirstFiveSecondsEvenOnTheGround) {
    TouchdownSmoke s;
    s.body_entered();
    const SmokeRun start = run(s, 8);
    EXPECT_EQ(start.sounds, 0);
    EXPECT_NEAR(start.smoking, 60, 1) << "smokes for the first second of contact";
    // An early touchdown, 3 s into the scene after 2.5 s in the air: still silent.
    TouchdownSmoke early;
    run(early, 2.5);
    early.body_entered();
    EXPECT_EQ(run(early, 1).sounds, 0);
}

TEST(PlaneFxTouchdown, OneSoundPerTouchdownAfterTwoSecondsInTheAir) {
    TouchdownSmoke s;
    s.body_entered();
    run(s, 6);
    const struct {
        double air;
        int sounds;
    } hops[] = {{3, 1}, {1, 0}, {2.5, 1}, {0.5, 0}};
    for (const auto& h : hops) {
        SCOPED_TRACE(h.air);
        s.body_exited();
        EXPECT_EQ(run(s, h.air).smoking, 0);
        s.body_entered();
        const SmokeRun r = run(s, 3);
        EXPECT_EQ(r.sounds, h.sounds);
        EXPECT_NEAR(r.smoking, 60, 1);
    }
}

TEST(PlaneFxTouchdown, OneOfSeveralGroundBodiesLeavingIsNoTakeOff) {
    // Runway, slab and terrain under the wheels; the terrain flickers in and
    // out as the parked plane settles.
    TouchdownSmoke s;
    for (int k = 0; k < 3; ++k) s.body_entered();
    run(s, 6);
    int smoking = 0;
    for (int flicker = 0; flicker < 20; ++flicker) {
        s.body_exited();
        smoking += run(s, 0.1).smoking;
        s.body_entered();
        smoking += run(s, 0.1).smoking;
    }
    EXPECT_TRUE(s.in_contact());
    EXPECT_EQ(smoking, 0) << "no fresh touchdown while a body is still under the wheels";
    // The last one leaving is a lift-off; coming back is a touchdown again.
    for (int k = 0; k < 3; ++k) s.body_exited();
    EXPECT_FALSE(s.in_contact());
    s.body_exited();  // one exit too many does not leave the count below zero
    run(s, 3);
    s.body_entered();
    const SmokeRun r = run(s, 3);
    EXPECT_NEAR(r.smoking, 60, 1);
    EXPECT_EQ(r.sounds, 1);
    // The area's own count overrides the running one.
    s.set_bodies(0);
    EXPECT_FALSE(s.in_contact());
    s.set_bodies(2);
    EXPECT_TRUE(s.in_contact());
}

TEST(PlaneFxVapour, HardPullAboveTwoHundredSixtyKnots) {
    const double kt260 = 260 / 0.036 / 0.539;  // internal speed units
    const struct {
        double down, speed;
        bool on;
    } cases[] = {{1, kt260 + 10, true},
                 {0.81, kt260 + 10, true},
                 {0.8, kt260 + 10, false},
                 {1, kt260 - 10, false},
                 {0, kt260 * 2, false}};
    for (const auto& c : cases) EXPECT_EQ(vapour_on(c.down, c.speed), c.on) << c.down << " " << c.speed;
}

}  // namespace
