// The force step: speed, lift, vertical force, stall speed by altitude, the
// pitch and roll rate limits and the bank-induced turn.
#include "game/plane/model/flight_forces.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flight_test_plane.h"

namespace {

using namespace orvanta;
using namespace flighttest;

// Two very different records must give the same factors. The ratio 0.633333 is 6080 / 9600, the
// default thrust over the default weight.
TEST(FlightForces, EveryAircraftSharesTheBaseTurnRate) {
    // The turn factors are taken before the record is read.
    const orv::Value light = {{"WEIGHT", 5000}, {"WINGAREA", 20}, {"WINGSPAN", 12},    {"ENGINESNUMBER", 1},
                              {"SMAXLW", 400},  {"SMAXHI", 500},  {"CONERSPEED", 300}, {"STOLLSPD", 120}};
    const orv::Value light_engine = {{"THRUSTMAX", 1500}};
    for (const FlightState& s : {plane(), plane(light, light_engine)}) {
        EXPECT_NEAR(s.wl, 275.4663, 1e-4);
        EXPECT_NEAR(s.tw, 0.633333, 1e-6);
        // 18.33364 degrees is 0.31998 radians, the peak rate in the speed table of the next test.
        EXPECT_NEAR(base_turn_rate_deg(s.wl, s.tw), 18.33364, 1e-4);
    }
}

// From 50 km/h the rate climbs in a line to its peak at conerSpeed, then falls as evenly to a
// fifth of the peak at twice that speed and stays there. At 380 of 760 the factor is 0.8 * 0.5 +
// 0.2 = 0.6, the same as at 1140.
TEST(FlightForces, TurnRateBySpeedTable) {
    FlightState s = plane();
    s.conerSpeed = 760;
    struct Case {
        double kph, rate;
    };
    const Case cases[] = {
        {0, 0.0},     // standing still
        {49.9, 0.0},  // below 50 km/h the nose cannot rotate
        {50, 0.31998 * (0.8 * 50 / 760 + 0.2)},
        {380, 0.31998 * 0.6},  // half the best-turn speed
        {760, 0.31998},        // best turn
        {1140, 0.31998 * 0.6},
        {1520, 0.064},  // twice the best-turn speed
        {3000, 0.064},  // and beyond
    };
    for (const auto& c : cases) {
        // The turn rate follows speedKPH alone here; the separate speed field is not brought into
        // line.
        s.speedKPH = c.kph;
        calc_parameters(s, 0.0, kDt);
        EXPECT_NEAR(s.turnRate, c.rate, 2e-5) << c.kph;
    }
}

// The base grows by 1/20000 of itself per unit of altitude: 10000 gives 220 * 1.5 = 330. The
// factor is held between 0.88 and 4, so -10000, which would give 0.5, stops at 193.6.
TEST(FlightForces, StallSpeedByAltitudeTable) {
    struct Case {
        double alt, stall;
    };
    const Case cases[] = {
        {0, 220},        {10000, 330}, {20000, 440}, {-2000, 198},  // below SeaLevel the stall speed drops
        {-10000, 193.6},                                            // but never below 0.88 of the base
        {60000, 880},    {90000, 880},                              // at most four times the base
    };
    for (const auto& c : cases) EXPECT_NEAR(stall_speed_at(c.alt, 220), c.stall, 1e-9) << c.alt;
}

// The low figure gains 1 km/h per 20 units of altitude until it meets the high one: 500 gives 820
// + 25 = 845, and 1020 gives 871. Outside that span the result stays at the nearer figure.
TEST(FlightForces, TopSpeedByAltitudeTable) {
    struct Case {
        double alt, top;
    };
    const Case cases[] = {{-5000, 820}, {0, 820}, {500, 845}, {1020, 871}, {40000, 871}};
    for (const auto& c : cases) EXPECT_NEAR(top_speed_at(c.alt, 820, 871), c.top, 1e-9) << c.alt;
}

// Each case changes a fresh plane through set, runs a single step and looks at the result through
// check.
TEST(FlightForces, ForceStepTable) {
    struct Case {
        const char* what;
        std::function<void(FlightState&)> set;
        std::function<void(const FlightState&)> check;
    };
    const Case cases[] = {
        {"full throttle at top speed, level, flaps up: drag equals thrust",
         [](FlightState& s) {
             s.grounded = false;
             s.timer_onAir = 10;
             s.push = 1;
             s.speedKPH = 820;
             // speed times 0.036 is km/h, so 820 km/h is about 22778. The two fields are set
             // together because drag reads speedKPH and lift reads speed.
             s.speed = 820 / 0.036;
         },
         [](const FlightState& s) {
             EXPECT_NEAR(s.realDrag, s.thrust, 1e-6);
             EXPECT_NEAR(s.realThrust, 0.0, 1e-6);
             EXPECT_NEAR(s.acel, 0.0, 1e-9);
         }},
        {"a net force equal to the weight gains 700 speed units per second",
         [](FlightState& s) {
             s.thrustMax = s.weight;
             s.push = 1;
             // Drag grows with speedKPH, so at zero the whole thrust is net force. Thrust equal to
             // weight then gives an acel of 7, and speed gains 100 times acel per second.
             s.speedKPH = 0;
         },
         [](const FlightState& s) {
             EXPECT_NEAR(s.acel, 7.0, 1e-9);
             EXPECT_NEAR(s.speed, 700.0 * kDt, 1e-9);
         }},
        {"rolling slowly with the throttle back drags three times as much",
         [](FlightState& s) {
             s.push = 0.3;
             s.speedKPH = 100;
             s.timer_onAir = 0;
         },
         [](const FlightState& s) {
             // thrustMax / 820 is the drag for each km/h, chosen so that drag meets full thrust at
             // the top speed of 820. At 100 km/h that is about 12 percent of the thrust.
             const double flying = s.thrustMax / 820 * 100 * 1.0;
             EXPECT_NEAR(s.realDrag, 3 * flying, 1e-6);
         }},
        {"flaps drag 0.008 per degree on the ground",
         [](FlightState& s) {
             // Throttle at 0.8 keeps the threefold drag of the previous case out, so only the flap
             // factor 1 + 0.008 * 30 = 1.24 remains.
             s.push = 0.8;
             s.speedKPH = 100;
             s.currentFlap = 30;
             s.timer_onAir = 0;
         },
         [](const FlightState& s) { EXPECT_NEAR(s.realDrag, s.thrustMax / 820 * 100 * 1.24, 1e-6); }},
        {"and 0.005 once a second in the air",
         [](FlightState& s) {
             s.grounded = false;
             s.push = 0.8;
             s.speedKPH = 100;
             s.currentFlap = 30;
             // Just past one second off the ground the smaller flap factor applies: 1 + 0.005 * 30
             // = 1.15.
             s.timer_onAir = 1.01;
         },
         [](const FlightState& s) { EXPECT_NEAR(s.realDrag, s.thrustMax / 820 * 100 * 1.15, 1e-6); }},
        {"a body tilted 20 degrees drags half again",
         [](FlightState& s) {
             s.grounded = false;
             s.push = 0.8;
             s.speedKPH = 100;
             s.cg_pitch = -20;
         },
         [](const FlightState& s) { EXPECT_NEAR(s.realDrag, s.thrustMax / 820 * 100 * 1.5, 1e-6); }},
        {"a parked plane presses on the ground with a hundredth of its weight",
         [](FlightState& s) {
             s.push = 0.2;
             // gravity.y holds the net vertical force, weight down plus lift up. Parked, only the
             // weight part is cut to a hundredth.
             s.speedKPH = 1;
         },
         [](const FlightState& s) { EXPECT_NEAR(s.gravity.y, -s.weight / 100 + s.lift, 1e-2); }},
        {"a dive adds force, a climb takes it away",
         [](FlightState& s) {
             // A positive x angle points the nose down. The field drag is the slope force along
             // the path, not the air resistance in realDrag: 9 of 90 degrees gives a tenth of the
             // weight.
             set_attitude_degrees(s.xform, {9, 0, 0});
         },
         [](const FlightState& s) { EXPECT_NEAR(s.drag, s.weight / 90 * 9, 1e-2); }},
        {"a 90 degree bank caps the lift at about half the weight; side lift is all of it",
         [](FlightState& s) {
             s.grounded = false;
             s.push = 1;
             s.speed = 800 / 0.036;
             s.speedKPH = 800;
             // The high stall speed raises the lift far above the cap, to about seven times the
             // weight by the formula in the last case, so the bank limit alone decides the result.
             s.stlSPD = 600;
             set_attitude_degrees(s.xform, {0, 0, 90});
         },
         [](const FlightState& s) {
             EXPECT_NEAR(s.lift, s.weight * (1 - 0.00555 * 90), 1.0);
             EXPECT_NEAR(s.lift2, s.lift, 1e-6);
             EXPECT_NEAR(s.gravity.y, -s.weight + s.lift, 1.0);
         }},
        {"beyond 90 degrees of bank the side lift is the full lift",
         [](FlightState& s) {
             s.grounded = false;
             s.push = 0.5;
             s.speed = 400 / 0.036;
             s.speedKPH = 400;
             // Side lift reaches the full lift at 90 degrees and must hold there instead of
             // shrinking again as the bank goes on.
             set_attitude_degrees(s.xform, {0, 0, 120});
         },
         [](const FlightState& s) { EXPECT_NEAR(s.lift2, s.lift, 1e-9); }},
        {"lift grows with speed, stall speed and flaps",
         [](FlightState& s) {
             s.grounded = false;
             s.push = 0.5;
             s.speed = 200 / 0.036;
             s.speedKPH = 200;
             s.currentFlap = 30;
         },
         [](const FlightState& s) {
             // The expected value uses the speed the step leaves behind, not the one set above. At
             // altitude 0 the height term is 1, and half throttle makes the push term 1, so 200
             // km/h with flaps at 30 lifts about 0.68 of the weight.
             const double want =
                 s.weight * s.speed * 220 / (2400 * 820) * (0.2 * 0.5 + 0.9) * (1 - 0.00002125 * s.alt) * 1.1;
             EXPECT_NEAR(s.lift, want, 1e-6);
             EXPECT_NEAR(s.lift2, 0.0, 1e-9);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlightState s = plane();
        // Done before set, so a case could still move the plane. The constants 820 and 220 in the
        // checks hold only at altitude 0.
        s.xform.origin.y = 0.0f;  // at SeaLevel: altitude 0
        c.set(s);
        calc_parameters(s, 0.0, kDt);
        c.check(s);
    }
}

// The second argument is the height of the sea: (110 - 10) * 24.6 = 2460. A yaw of -90 reads as
// 270 because headings are kept positive, and the stall speed follows the new altitude: 220 *
// 1.123 is about 247.
TEST(FlightForces, AltitudeAndHeadingFromThePlacement) {
    FlightState s = plane();
    s.xform.origin.y = 110.0f;
    set_attitude_degrees(s.xform, {0, -90, 0});
    calc_parameters(s, 10.0, kDt);
    EXPECT_NEAR(s.alt, 100 * 24.6, 1e-3);
    EXPECT_NEAR(s.hdg, 270, 1e-3);
    EXPECT_NEAR(s.stollSPD, 220 * (1 + 2460.0 / 20000), 1e-3);
}

TEST(FlightForces, RecordValuesThatWouldDivideByZeroFlyOnFiniteNumbers) {
    const orv::Value bad = {{"WEIGHT", 0}, {"WINGAREA", 0}, {"WINGSPAN", 0},   {"ENGINESNUMBER", 0},
                            {"SMAXLW", 0}, {"SMAXHI", 0},   {"CONERSPEED", 0}, {"STOLLSPD", 0}};
    FlightState s = plane(bad, {{"THRUSTMAX", 0}});
    FlightInputs in;
    FlightEnv env = flight_scene_env();
    put_in_air(s, env, 50, 300);
    // Many steps with throttle and pull held bring the divisions by weight, wing and speed figures
    // into play, and one NaN in the state would carry on to the checks at the end.
    fly(s, in, env, 120, {}, [](int, FlightState&, FlightInputs& in) {
        in.hold(FlightAction::PushUp);
        in.hold(FlightAction::Down);
    });
    for (double v : {s.speed, s.lift, s.lift2, s.realDrag, s.acel, s.turnRate, s.rollRate, s.stollSPD})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_TRUE(std::isfinite(s.xform.origin.y));
}

TEST(FlightForces, RollRateLimitTable) {
    struct Case {
        const char* what;
        double kph_over_top;  // km/h as a fraction of the top speed
        double curve;
        bool mobile;
        double rate;
    };
    const Case cases[] = {
        {"slow: a tenth of the curve", 0.01, 1.0, false, 0.1},
        {"a quarter of the way", 0.288, 1.0, false, 0.5},
        {"full rate from about 0.576 of the top speed", 0.6, 1.0, false, 1.0},
        {"never below 0.05", 0.01, 0.1, false, 0.05},
        {"at most 4 on a PC", 1.0, 9.0, false, 4.0},
        {"at most 0.5 on a phone", 1.0, 1.0, true, 0.5},
    };
    for (const auto& c : cases) {
        FlightState s = plane();
        s.speedMax = 820;
        s.speed = c.kph_over_top * 820 / 0.036;
        s.rollCurveAtSpan = c.curve;
        calc_roll_rate(s, c.mobile);
        EXPECT_NEAR(s.rollRate, c.rate, 1e-3) << c.what;
    }
}

// The turn is minus an eighth of the bank in radians, capped at a bank of 0.7: 0.7 / 8 = 0.0875.
// Close to upside down the distance to half a turn counts instead, so 3.0 gives only about 0.0177,
// and the turn fades to nothing there without a jump in sign.
TEST(FlightForces, BankInducedTurnTable) {
    struct Case {
        double roll, pitch2;
    };
    const Case cases[] = {
        {0.0, 0.0},
        {0.35, -0.35 / 8},
        {0.7, -0.0875},  // the largest turn
        {1.2, -0.0875},
        {-0.7, 0.0875},                // a left bank turns left
        {3.0, -(3.141593 - 3.0) / 8},  // upside down folds back
        {-3.0, (3.141593 - 3.0) / 8},
    };
    for (const auto& c : cases) EXPECT_NEAR(pitch2_from_roll(c.roll), c.pitch2, 1e-6) << c.roll;
}

TEST(FlightForces, RecordReading) {
    const orv::Value big = {{"WEIGHT", 60000}, {"WINGAREA", 140}, {"WINGSPAN", 40},    {"ENGINESNUMBER", 3},
                            {"SMAXLW", 700},   {"SMAXHI", 900},   {"CONERSPEED", 900}, {"STOLLSPD", 250}};
    FlightState s = plane(big, {{"THRUSTMAX", 5000}});
    EXPECT_EQ(s.wingArea, 88.0);  // clamped
    // THRUSTMAX is the figure for one engine: three times 5000.
    EXPECT_EQ(s.thrustMax, 15000.0);
    EXPECT_EQ(s.engineNumer, 3);
    EXPECT_EQ(s.stlSPD, 250.0);
    EXPECT_EQ(s.stollSPD, 250.0);
    EXPECT_NEAR(s.rollCurveAtSpan, 0.6, 1e-9);  // the fallback line at span 40

    // No record at all: the code defaults stand.
    FlightState none;
    flight_setup_defaults(none);
    // With both records empty the reader returns false and leaves the defaults alone, so they have
    // to be set beforehand.
    EXPECT_FALSE(read_aircraft(none, lookup(orv::Value::object()), lookup(orv::Value::object())));
    EXPECT_EQ(none.weight, 9600.0);
    EXPECT_EQ(none.thrustMax, 6080.0);
    EXPECT_EQ(none.stollSPD, 300.0);

    // A record curve for the roll rate is sampled at span / 40.
    FlightState curved;
    auto curve = std::make_shared<orv::Curve>();
    curve->add_linear_point(0, 2.0f);
    curve->add_linear_point(1, 1.0f);
    // The curve must be in place before the record is read, since it is sampled during the read.
    // Span 40 samples it at 1 and gives 1.0, which the fallback's 0.6 cannot be mistaken for.
    curved.curves.Rollcurva = curve;
    read_aircraft(curved, lookup(big), lookup({{"THRUSTMAX", 1}}));
    EXPECT_NEAR(curved.rollCurveAtSpan, 1.0, 1e-6);
}

}  // namespace
