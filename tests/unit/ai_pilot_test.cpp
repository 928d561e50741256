// The AI pilot's rules without a tree: the spawn, turns, pitch and throttle,
// the glide line, and one plane flown by the rules alone from its spawn down
// the approach points to the runway.
#include "game/plane/ai/rules/ai_pilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/data/routes.h"

using namespace orvanta;

namespace {

// Points are x, height and z, and the speed targets run parallel to them by index. The start name
// is a parameter because the spawn height depends on it.
Route four_point_route(const char* start = "SEA") {
    Route r;
    r.START = start;
    r.END = "PDX";
    r.WAYPOINTS = {{0, 10, 0}, {0, 200, 4000}, {0, 250, 12000}, {0, 10, 30000}};
    r.SPDTARGET = {1.0, 1.5, 1.6, 1.0};
    return r;
}

}  // namespace

TEST(AiPilot, TurnDecisionTable) {
    struct Case {
        double yaw, target;
        bool previous, grows;
    };
    // The turn takes the short way, also across north: 359 to 1 grows by 2 degrees instead of
    // shrinking by 358. At a yaw of exactly 180 the previous direction is kept, so 180 to 90
    // appears twice with opposite results.
    const Case cases[] = {
        {10, 20, false, true}, {10, 300, true, false}, {200, 100, true, false}, {200, 300, false, true},
        {359, 1, false, true}, {180, 90, true, true},  {180, 90, false, false}, {90, 270, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ai_turn_grows(c.yaw, c.target, c.previous), c.grows) << c.yaw << " -> " << c.target;
}

TEST(AiPilot, YawPitchAndThrottleRules) {
    // Yaw 0 points along +z and 90 along +x, and results stay in the range from 0 up to 360, so a
    // target on the -x side is 270 and not -90.
    EXPECT_NEAR(ai_yaw_toward({0, 0}, {0, 10}), 0.0, 1e-9);
    EXPECT_NEAR(ai_yaw_toward({0, 0}, {10, 0}), 90.0, 1e-9);
    EXPECT_NEAR(ai_yaw_toward({0, 0}, {-10, 0}), 270.0, 1e-9);
    EXPECT_NEAR(ai_wrap_yaw(-30), 330.0, 1e-9);
    EXPECT_NEAR(ai_wrap_yaw(725), 5.0, 1e-9);
    // No height difference over no distance must give level flight.
    EXPECT_DOUBLE_EQ(ai_pitch_target(0, 0), 0.0);
    EXPECT_NEAR(ai_pitch_target(100, 100), -45.0, 1e-9);  // climb: nose up
    EXPECT_NEAR(ai_pitch_target(-100, 100), 45.0, 1e-9);
    // 200 x 1.5 is a target of 300 km/h, and a plane already at it keeps the base throttle of
    // 0.38. Below the target the demand rises as far as 0.9, above it falls to 0. The first flag
    // cuts the throttle even for a slow plane, and the second then leaves 0.15.
    EXPECT_DOUBLE_EQ(ai_throttle_demand(200, 1.5, 300, 0.38, 0, false, false), 0.38);
    EXPECT_DOUBLE_EQ(ai_throttle_demand(200, 1.5, 100, 0.38, 0.3, false, false), 0.9);
    EXPECT_DOUBLE_EQ(ai_throttle_demand(200, 1.5, 500, 0.38, -0.2, false, false), 0.0);
    EXPECT_DOUBLE_EQ(ai_throttle_demand(200, 1.5, 100, 0.38, 0, true, false), 0.0);
    EXPECT_DOUBLE_EQ(ai_throttle_demand(200, 1.5, 100, 0.38, 0, true, true), 0.15);
    EXPECT_EQ(ai_approach_name(4), "WP3");
    EXPECT_EQ(ai_approach_name(1), "WP0");
    // The name is one below the number, but it stops at WP0 and never becomes negative.
    EXPECT_EQ(ai_approach_name(0), "WP0");
}

TEST(AiPilot, GlideLineAndItsZeroLengthLeg) {
    const glm::dvec3 S{0, 100, 1000}, E{0, 10, 0};
    EXPECT_DOUBLE_EQ(ai_glide_height(S, E, 1000), 100.0);
    // The last argument is the distance left to the end point, so halfway the height is 10 + 90 x
    // 0.5 = 55.
    EXPECT_DOUBLE_EQ(ai_glide_height(S, E, 500), 55.0);
    EXPECT_DOUBLE_EQ(ai_glide_height(S, E, 0), 10.0);
    // A leg that starts right over its end has no length: the end's height, not a division by zero.
    const double h = ai_glide_height({5, 80, 5}, {5, 10, 5}, 0);
    // Only the horizontal length is zero here; the heights still differ by 70.
    EXPECT_TRUE(std::isfinite(h));
    EXPECT_DOUBLE_EQ(h, 10.0);
}

TEST(AiPilot, SpawnNearPointOneHeadingForPointTwo) {
    const Route r = four_point_route();
    // The two offsets shift x and z of point 1, giving 0 + 300 and 4000 - 200, while the height
    // stays that of the point.
    const AiSpawn s = ai_spawn(r, 300, -200);
    EXPECT_DOUBLE_EQ(s.position.x, 300);
    EXPECT_DOUBLE_EQ(s.position.y, 200);
    EXPECT_DOUBLE_EQ(s.position.z, 3800);
    EXPECT_NEAR(s.yaw, ai_yaw_toward({300, 3800}, {0, 12000}), 1e-9);
    // For this start name a fixed height replaces the 200 of point 1.
    EXPECT_DOUBLE_EQ(ai_spawn(four_point_route("AOT"), 0, 0).position.y, 610.0);
    AiPilot p;
    ai_pilot_setup(p, r, s.yaw);
    EXPECT_EQ(p.wpNumber, 2);
    EXPECT_DOUBLE_EQ(p.nextWP_Alt, 280.0 * 25.0);  // not point 2's own height
    // Setup already aims at point 2, since the plane spawns at point 1, so the speed is the third
    // entry.
    EXPECT_DOUBLE_EQ(p.nexWPSpeed, 1.6);
    EXPECT_DOUBLE_EQ(p.rotY, s.yaw);
}

TEST(AiPilot, KeepsStillForThreeSeconds) {
    AiPilot p;
    ai_pilot_setup(p, four_point_route(), 0);
    AiPlaneView v;
    v.timer_onAir = 10;
    // 179 steps are 2.98 s, still inside the wait, during which the pilot commands neither
    // attitude nor throttle.
    for (int i = 0; i < 179; ++i) {
        const AiPilotOut out = ai_pilot_step(p, v, {}, 1.0 / 60.0);
        EXPECT_FALSE(out.attitude);
        EXPECT_FALSE(out.set_push);
    }
    AiPilotOut out;
    // Three steps instead of one, so that rounding in the summed time cannot leave the timer just
    // under three seconds.
    for (int i = 0; i < 3; ++i) out = ai_pilot_step(p, v, {}, 1.0 / 60.0);
    EXPECT_TRUE(p.canGO);
    EXPECT_TRUE(out.attitude);
}

// A plane flown by the rules alone: its position follows its yaw and pitch at
// a fixed ground speed; the approach points lie on a line to the runway.
TEST(AiPilot, FliesTheRouteAndTheApproachToTheRunway) {
    Route r = four_point_route();
    r.WAYPOINTS = {{0, 10, 0}, {0, 100, 1000}, {0, 150, 2500}, {0, 10, 6000}};
    const std::map<std::string, AiApproachPoint> points = {{"WP3", {{0, 85, 4000}, 1.2}},
                                                           {"WP2", {{0, 45, 4900}, 1.1}},
                                                           {"WP1", {{0, 18, 5450}, 1.0}},
                                                           {"WP0", {{0, 1.5, 5830}, 0.8}}};
    // An unknown name returns nothing, which the pilot reports as a lost approach; the loop below
    // asserts that this does not happen.
    const ApproachLookup lookup = [&](const std::string& n) -> std::optional<AiApproachPoint> {
        auto it = points.find(n);
        if (it == points.end()) return std::nullopt;
        return it->second;
    };
    AiPilot p;
    const AiSpawn s = ai_spawn(r, 200, 0);
    ai_pilot_setup(p, r, s.yaw);
    AiPlaneView v;
    v.position = s.position;
    v.yaw = s.yaw;
    v.timer_onAir = 10;
    v.stall_kph = 220;
    // The speed is held constant. The commanded throttle is stored in the view but does not change
    // the motion, so the test is about steering and the order of points alone.
    v.kph = 300;
    const double dt = 1.0 / 60.0;
    std::vector<std::string> reached;
    bool arrived = false, flaps = false;
    // The limit is 30 simulated minutes. A pilot that circles and never arrives then fails the
    // check after the loop instead of hanging the test.
    for (int i = 0; i < 60 * 60 * 30 && !arrived; ++i) {
        const AiPilotOut out = ai_pilot_step(p, v, lookup, dt);
        flaps = flaps || out.full_flaps;
        ASSERT_FALSE(out.approach_lost);
        if (out.arrive) {
            arrived = true;
            break;
        }
        // Records a target when it changes and not once per step, so the list shows the sequence
        // of approach points.
        if (!p.nextWpString.empty() && (reached.empty() || reached.back() != p.nextWpString))
            reached.push_back(p.nextWpString);
        double pitch = 0, yaw = v.yaw;
        if (out.attitude) {
            pitch = out.pitch_yaw_bank.x;
            yaw = out.pitch_yaw_bank.y;
        }
        v.yaw = yaw;
        if (out.set_push) v.push = out.push;
        const double step = 0.2;  // world units per update, as at 288 km/h
        const double yr = yaw * M_PI / 180.0, pr = pitch * M_PI / 180.0;
        // The minus sign on the height follows the pitch convention, where nose up is negative:
        // -45 degrees climbs by 0.707 of the step.
        v.position +=
            glm::dvec3(std::sin(yr) * std::cos(pr), -std::sin(pr), std::cos(yr) * std::cos(pr)) * step;
    }
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(flaps);
    EXPECT_TRUE(p.finalLeg);
    EXPECT_EQ(reached, (std::vector<std::string>{"WP3", "WP2", "WP1", "WP0"}));
    EXPECT_LT(std::fabs(v.position.x), 40.0);
    EXPECT_NEAR(v.position.z, 5830, 40);
    // The arrival radius on the last leg, which is also the tolerance of the two position checks
    // above.
    EXPECT_DOUBLE_EQ(p.dist, 40.0);
}

TEST(AiPilot, AMissingApproachPointIsReportedNotLeftWithoutATarget) {
    Route r = four_point_route();
    AiPilot p;
    ai_pilot_setup(p, r, 0);
    // Skips the three-second wait so that a single step is enough.
    p.canGO = true;
    p.wpNumber = 2;  // the last route point before the approach
    AiPlaneView v;
    // Exactly on point 2, so this step counts it as reached and asks for the first approach point.
    v.position = {0, 250, 12000};
    v.timer_onAir = 10;
    p.timer = 2;
    const AiPilotOut out = ai_pilot_step(
        p, v, [](const std::string&) { return std::nullopt; }, 1.0 / 60.0);
    // The final leg begins even though the lookup failed, and the missing name is handed out so
    // the caller can react to it.
    EXPECT_TRUE(p.finalLeg);
    EXPECT_TRUE(out.approach_lost);
    EXPECT_EQ(out.missing_point, "WP3");
}

TEST(AiPilot, TheGlideLineBelongsToTheNewLegOnceAPointIsReached) {
    AiPilot p;
    ai_pilot_setup(p, four_point_route(), 0);
    p.canGO = true;
    p.finalLeg = true;
    p.nextWpString = "WP3";
    p.phisicalWPnumber = 3;
    // Targets are x and z without a height, so the plane at 27950 is 50 away whatever its
    // altitude.
    p.nextWP = {0, 28000};
    p.timer = 2;
    AiPlaneView v;
    v.position = {0, 90, 27950};  // within 80 of WP3
    v.timer_onAir = 10;
    const ApproachLookup lookup = [](const std::string& n) -> std::optional<AiApproachPoint> {
        if (n == "WP2") return AiApproachPoint{{0, 45, 29000}, 1.1};
        return std::nullopt;
    };
    // One step must both switch the target and work out the ideal height. The switch has to come
    // first, or the height would still belong to the leg just finished.
    ai_pilot_step(p, v, lookup, 1.0 / 60.0);
    EXPECT_EQ(p.nextWpString, "WP2");
    // Measured on the new leg (S = the plane, E = WP2): at the leg's start, its start height.
    EXPECT_NEAR(p.altIdeal, 90.0, 1e-6);
}
