/*
 * Checks the gauge formulas and arrival rules against small tables of values, then drives two
 * stateful clocks step by step. The formulas are plain functions of their arguments, so the order
 * of their rows does not matter. GateClock and TrailPulse keep their progress between calls, so in
 * their tests the order of steps is part of what is checked. run_gate takes the clock by
 * reference, and a second run goes on where the first one ended.
 */
#include "game/plane/model/gauge_rules.h"

#include <gtest/gtest.h>

using namespace orvanta::gauges;

TEST(GaugeRules, CompassBearingPointsOfTheCompass) {
    struct Case {
        glm::dvec2 to;
        double bearing;
    };
    // Bearings run clockwise from north, and north is negative y: {0, -10} gives 0, {10, 0} gives
    // 90. The last row must come out as 315, not -45.
    const Case cases[] = {
        {{0, -10}, 0}, {{10, 0}, 90}, {{0, 10}, 180}, {{-10, 0}, 270}, {{10, -10}, 45}, {{-10, -10}, 315},
    };
    const glm::dvec2 from{100, -40};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bearing);
        EXPECT_NEAR(compass_bearing(from, from + c.to), c.bearing, 1e-9);
        const double b = compass_bearing(from, from + c.to);
        // The tolerance above would accept -1e-10 for north; these two lines hold the result to 0
        // up to, but not including, 360.
        EXPECT_GE(b, 0.0);
        EXPECT_LT(b, 360.0);
    }
}

TEST(GaugeRules, NeedlesFromFlightValues) {
    // speed 10309.8 is 200 kt: a quarter turn on the airspeed needle.
    const double kt200 = 200.0 / (3.6 * 0.539) * 100.0;
    struct Case {
        const char* what;
        GaugeInputs in;
        NeedleAngles out;
    };
    // Needles a row leaves out are expected at their defaults, so a row also shows that its input
    // moves nothing else. Altitude turns the fast needle 0.36 degrees a foot and the slow one a
    // tenth of that: 250 ft gives -90 and -9. The named members must follow their order in
    // GaugeInputs, or the table does not compile.
    const Case cases[] = {
        {"at rest", {}, {}},
        {"250 ft", {.alt = 250}, {.alt_fast = -90, .alt_slow = -9}},
        {"1000 ft is one fast turn", {.alt = 1000}, {.alt_fast = -360, .alt_slow = -36}},
        {"200 kt", {.speed = kt200}, {.airspeed = -90}},
        {"heading and attitude",
         {.hdg = 123, .roll_deg = -20, .pitch_rad = 0.785398},
         {.compass = 123, .horizon_roll = -20, .horizon_shift = 1.0}},
        {"full throttle", {.push = 1}, {.engine = -230}},
        {"avionics failed: only the engines move",
         {.hdg = 123,
          .roll_deg = 10,
          .pitch_rad = 0.3,
          .speed = kt200,
          .alt = 250,
          .push = 0.5,
          .avionicsFail = true},
         {.engine = -115}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NeedleAngles n = needle_angles(c.in);
        EXPECT_NEAR(n.compass, c.out.compass, 1e-6);
        EXPECT_NEAR(n.horizon_roll, c.out.horizon_roll, 1e-6);
        EXPECT_NEAR(n.horizon_shift, c.out.horizon_shift, 1e-5);
        EXPECT_NEAR(n.airspeed, c.out.airspeed, 1e-6);
        EXPECT_NEAR(n.alt_fast, c.out.alt_fast, 1e-6);
        EXPECT_NEAR(n.alt_slow, c.out.alt_slow, 1e-6);
        EXPECT_NEAR(n.engine, c.out.engine, 1e-6);
    }
}

TEST(GaugeRules, ClimbAndFlapNeedles) {
    EXPECT_DOUBLE_EQ(climb_needle(1050, 1000), -90);
    EXPECT_DOUBLE_EQ(climb_needle(1000, 1050), 90);
    // A difference of 50 gives 90 degrees, 1.8 a unit. At that rate 1000 would be 1800 degrees, so
    // the needle stops at 180 either way.
    EXPECT_DOUBLE_EQ(climb_needle(2000, 1000), -180);  // limited
    EXPECT_DOUBLE_EQ(climb_needle(0, 1000), 180);
    EXPECT_DOUBLE_EQ(climb_needle(500, 500), 0);

    struct Case {
        double flap;
        std::optional<double> needle;
    };
    // A flap angle between the marks gives no needle angle at all, not the nearest one: 20 yields
    // nullopt, which differs from the 0.0 of retracted flaps.
    const Case cases[] = {{0, 0.0},    {15, -15.0},        {30, -30.0},
                          {45, -45.0}, {20, std::nullopt}, {-15, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(flap_needle(c.flap), c.needle) << c.flap;
}

TEST(GaugeRules, RouteArrivalNeedsNearRunwayAndSlow) {
    const double kt = 100.0 / (3.6 * 0.539) * 100.0 / 100.0;  // speed of 1 kt
    struct Case {
        bool near, runway;
        double knots;
        bool arrived;
    };
    // Both flags are needed, and the speed must be strictly below 60 kt: 59.9 arrives, 60 does
    // not.
    const Case cases[] = {
        {true, true, 59.9, true}, {true, true, 60, false},  {true, true, 61, false},
        {true, false, 10, false}, {false, true, 10, false}, {true, true, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(route_arrived(c.near, c.runway, c.knots), c.arrived) << c.near << c.runway << c.knots;
    EXPECT_NEAR(knots(61 * kt), 61, 1e-9);

    // The near flag: strictly inside 5 km, and a distance of 0 (nothing read yet) never counts.
    struct Near {
        double km;
        bool near;
    };
    for (const Near& n : {Near{0, false}, Near{0.1, true}, Near{4.99, true}, Near{5, false}, Near{12, false}})
        EXPECT_EQ(near_destination(n.km), n.near) << n.km;
}

TEST(GaugeRules, CargoArrivalWithinEightKmOnTheGround) {
    struct Case {
        double km, onAir;
        bool arrived;
    };
    // Both limits are strict: 8 km is too far and an onAir of 1 is still flying, while 0.99 counts
    // as landed. Unlike near_destination, a distance of 0 is accepted here.
    const Case cases[] = {
        {7.9, 0, true}, {8, 0, false}, {3, 0.99, true}, {3, 1, false}, {0, 0, true}, {30, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(cargo_arrived(c.km, c.onAir), c.arrived) << c.km << " " << c.onAir;
}

TEST(GaugeRules, ApproachCallWindowAndPermission) {
    EXPECT_FALSE(approach_window(0));
    EXPECT_TRUE(approach_window(19.9));
    EXPECT_FALSE(approach_window(20));
    // A five-point route: the call waits for the third point (index 3).
    struct Case {
        bool canCall2;
        int wp;
        bool allowed;
    };
    // With five points the first allowed index is 5 - 2 = 3. The last row shows that canCall2 is
    // needed even at the final point.
    for (const Case& c :
         {Case{true, 2, false}, Case{true, 3, true}, Case{true, 4, true}, Case{false, 4, false}})
        EXPECT_EQ(approach_allowed(c.canCall2, c.wp, 5), c.allowed) << c.canCall2 << c.wp;
}

// Runs the gate clock for `seconds` at 60 steps a second; returns how many
// times it granted, and the last brake command given.
struct GateRun {
    int grants = 0, removes = 0, flips = 0;
    // Stays empty when no step gave a command, which the tests tell apart from false, the command
    // to release.
    std::optional<bool> brake;
};
static GateRun run_gate(GateClock& g, double seconds, bool training, double kph) {
    GateRun r;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        const GateClock::Step s = g.step(1.0 / 60.0, training, kph);
        r.grants += s.grant;
        r.removes += s.remove;
        r.flips += s.flip_marker;
        // Steps without a command leave the earlier one standing, so this ends as the last
        // command, not the last step's state.
        if (s.brake) r.brake = s.brake;
    }
    return r;
}

TEST(GaugeRules, GateGrantsOnceAndBrakesFromThreeSeconds) {
    GateClock g;
    g.blink = true;
    EXPECT_EQ(run_gate(g, 10, false, 30).grants, 0) << "nothing enters, nothing happens";
    g.counter = true;
    GateRun early = run_gate(g, 2.9, false, 30);
    EXPECT_EQ(early.grants, 0);
    EXPECT_FALSE(early.brake.has_value());
    // The same clock goes on from 2.9 s to about 3.4 s, past the start of braking but before the
    // grant.
    GateRun braking = run_gate(g, 0.5, false, 30);
    EXPECT_EQ(braking.brake, std::optional<bool>(true));
    EXPECT_EQ(braking.grants, 0);
    GateRun rest = run_gate(g, 10, false, 30);
    EXPECT_EQ(rest.grants, 1);
    EXPECT_EQ(rest.removes, 1);
    EXPECT_EQ(rest.brake, std::optional<bool>(true)) << "a rolling plane keeps the brake pressed";
    EXPECT_TRUE(g.done);
}

TEST(GaugeRules, GateStoppedPlaneReleasesAndTrainingOnlyRemoves) {
    GateClock stopped;
    stopped.counter = true;
    // Nearly at rest, 0.05 km/h, the last command is to release the brake, and the grant still
    // comes within the 5 seconds.
    GateRun r = run_gate(stopped, 5, false, 0.05);
    EXPECT_EQ(r.brake, std::optional<bool>(false));
    EXPECT_EQ(r.grants, 1);

    GateClock training;
    training.counter = true;
    training.blink = true;
    GateRun t = run_gate(training, 4.5, true, 30);
    EXPECT_EQ(t.grants, 0);
    EXPECT_EQ(t.removes, 1);
    EXPECT_FALSE(t.brake.has_value());
    EXPECT_EQ(t.flips, 4) << "the marker flips about once a second";
}

TEST(GaugeRules, TrailPulseRisesFastFadesSlow) {
    TrailPulse p;
    p.alpha = 0.5;
    int steps_up = 0, steps_down = 0;
    for (int i = 0; i < 600; ++i) {
        // Read before the step, because step may turn the direction round; the step is counted for
        // the direction it started in.
        const bool was_rising = p.rising;
        p.step(0.01);
        (was_rising ? steps_up : steps_down)++;
        EXPECT_GT(p.alpha, 0.0);
        EXPECT_LT(p.alpha, 1.1);
    }
    // Rising takes half the time of falling over the same range.
    EXPECT_NEAR(static_cast<double>(steps_down) / steps_up, 2.0, 0.2);
}
