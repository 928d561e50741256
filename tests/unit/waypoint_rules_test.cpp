// Rules of the route waypoint triggers and the runway approach points:
// compass bearings, the approach throttle bands, and what each of the last
// waypoints of a route automates.
#include "game/gplay/route/rules/waypoint_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace orvanta;

// `to` is a world point, not an offset: its x is the world's x and its y holds the world's z.
// `bearing` is in degrees clockwise from north.
struct BearingCase {
    glm::vec2 to;
    double bearing;
};

TEST(WaypointBearing, CompassPointsFromAPointOffTheOrigin) {
    const glm::vec2 from(100.0f, -40.0f);
    const BearingCase cases[] = {
        {{100.0f, -540.0f}, 0.0},    // north is the world's -z
        {{600.0f, -40.0f}, 90.0},    // east
        {{100.0f, 460.0f}, 180.0},   // south
        {{-400.0f, -40.0f}, 270.0},  // west
        {{600.0f, -540.0f}, 45.0},  {{-400.0f, -540.0f}, 315.0}, {{-400.0f, 460.0f}, 225.0},
    };
    for (const BearingCase& c : cases) {
        // The offsets are 500 or 0 on each axis, so the diagonals are exact: (500, -500) is as far
        // east as north and must give 45.
        const double b = compass_bearing(from, from + (c.to - from));
        EXPECT_NEAR(b, c.bearing, 1e-4) << "to " << c.to.x << "," << c.to.y;
        EXPECT_GE(b, 0.0);
        // The range is half open: due north has to come out as 0, not as 360.
        EXPECT_LT(b, 360.0);
    }
}

TEST(WaypointBearing, JustWestOfNorthStaysBelow360) {
    // The target lies a millionth of a radian west of north, about 0.00006 degrees. The bearing
    // must therefore wrap to about 359.99994 without being rounded up to 360.
    const double b = compass_bearing({0.0f, 0.0f}, {-0.001f, -1000.0f});
    EXPECT_GT(b, 359.9);
    EXPECT_LT(b, 360.0);
}

TEST(WaypointThrottle, BandsBySpeedWithEdgesInTheSlowerBand) {
    // The throttle rises as the speed falls, and a speed on an edge takes the slower band's value:
    // 350.5 gives 0.2, but 350 gives 0.25. From 120 knots down the function returns an empty
    // optional.
    const struct {
        double knots;
        double throttle;  // < 0: unchanged
    } cases[] = {
        {500, 0.2}, {350.5, 0.2}, {350, 0.25}, {301, 0.25}, {300, 0.35}, {251, 0.35}, {250, 0.4},
        {151, 0.4}, {150, 0.5},   {121, 0.5},  {120, -1},   {60, -1},    {0, -1},
    };
    for (const auto& c : cases) {
        const auto t = approach_throttle(c.knots);
        if (c.throttle < 0) {
            EXPECT_FALSE(t.has_value()) << c.knots << " kt";
        } else {
            // A fatal check, because the next line dereferences the optional.
            ASSERT_TRUE(t.has_value()) << c.knots << " kt";
            EXPECT_DOUBLE_EQ(*t, c.throttle) << c.knots << " kt";
        }
    }
}

// One row of the table, placed by its distance from the end of the route. `flap_below` is 0 in the
// rows without a flap step.
struct StepCase {
    int from_end;  // n = N - from_end
    bool training;
    bool offer_skip, throttle, final_leg;
    double flap_below;
};

TEST(WaypointSteps, TheLastLegsAutomateTheApproach) {
    // Training changes two rows: the skip offer at N - 5 goes, and the throttle step at N - 3 goes
    // while its flap value of 30 stays. At N - 2 both modes agree.
    const StepCase cases[] = {
        {6, false, false, false, false, 0},  {5, false, true, false, false, 0},
        {4, false, false, false, false, 15}, {3, false, false, true, false, 30},
        {2, false, false, true, true, 45},   {6, true, false, false, false, 0},
        {5, true, false, false, false, 0},   {4, true, false, false, false, 15},
        {3, true, false, false, false, 30},  {2, true, false, true, true, 45},
    };
    // Two lengths show that the steps hang on the distance from the end: N - 6 is point 2 of 8 but
    // point 6 of 12.
    for (int N : {8, 12}) {
        for (const StepCase& c : cases) {
            const WaypointSteps s = waypoint_steps(N - c.from_end, N, c.training);
            SCOPED_TRACE("N=" + std::to_string(N) + " n=N-" + std::to_string(c.from_end) +
                         (c.training ? " training" : ""));
            EXPECT_TRUE(s.normal);
            EXPECT_EQ(s.offer_skip, c.offer_skip);
            EXPECT_EQ(s.throttle, c.throttle);
            EXPECT_EQ(s.final_leg, c.final_leg);
            EXPECT_DOUBLE_EQ(s.flap_below, c.flap_below);
        }
    }
}

TEST(WaypointSteps, LastPointIsNotANormalLegAndShortRoutesSkipMissingSteps) {
    // Points count from 0, so point 5 of 6 is N - 1, the last one.
    const WaypointSteps last = waypoint_steps(5, 6, false);
    EXPECT_FALSE(last.normal);
    EXPECT_FALSE(last.final_leg);
    EXPECT_DOUBLE_EQ(last.flap_below, 0);

    // With four points the skip offer (N - 5) never comes; point 0 is already N - 4.
    bool offered = false;
    for (int n = 0; n < 4; ++n) offered = offered || waypoint_steps(n, 4, false).offer_skip;
    EXPECT_FALSE(offered);
    EXPECT_DOUBLE_EQ(waypoint_steps(0, 4, false).flap_below, 15);
    // With three points the N - 4 flap step never comes: point 0 is N - 3.
    EXPECT_DOUBLE_EQ(waypoint_steps(0, 3, false).flap_below, 30);
    // Point 1 of 3 is N - 2, so even the shortest route tried here has its final leg.
    EXPECT_TRUE(waypoint_steps(1, 3, false).final_leg);
}

TEST(WaypointApproachPoints, EachHandsOverToTheNextInwardsAndWP0ToNone) {
    EXPECT_EQ(next_approach_point(3), 2);
    EXPECT_EQ(next_approach_point(2), 1);
    EXPECT_EQ(next_approach_point(1), 0);
    // Point 0 is a valid answer for point 1, so the end of the chain is an empty optional and not
    // a 0.
    EXPECT_FALSE(next_approach_point(0).has_value());
    EXPECT_DOUBLE_EQ(waypoint_altitude_ft(85), 2125);
}

}  // namespace
