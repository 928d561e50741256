// The early line of the flight model where it flies differently from the
// live model: set-up from the unloaded catalog, the ground found by the
// collider's name, the stall speed's cap, the pitch and roll input, the
// ground crash speeds and the levelling before the crash tests, the parked
// weight, the attitude drag, the bank's turn, turbulence with the co-pilot,
// the stall sequence, the body tilt, the texts, the parking hold, and a
// whole take-off.
#include "game/plane/model/flight_lineage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flight_test_plane.h"
#include "game/data/unloaded_catalogs.h"
#include "game/plane/model/flight_forces.h"
#include "game/plane/model/flight_ground.h"
#include "game/plane/model/flight_units.h"
#include "test_support.h"

namespace {

using namespace orvanta;
using flighttest::kDt;
using A = FlightAction;
using V = FlightVariant;

// Loops over this table choose the expected value by comparing the member with LineageBkp2, in one
// test with LineageMexido too. A member added here is therefore held to the older members' numbers
// unless those conditions are changed as well.
constexpr V kMembers[] = {V::LineageBkp2, V::LineageMexido, V::LineageBkp, V::LineageOriginal};

// Used only in failure messages. V::Live has no case of its own and reads "live" through the
// default, and so would a new member until it gets a case.
const char* name_of(V v) {
    switch (v) {
        case V::LineageBkp2:
            return "FSBKP2";
        case V::LineageMexido:
            return "FS_MEXIDO";
        case V::LineageBkp:
            return "FSBKP";
        case V::LineageOriginal:
            return "FS_ORIGINAL";
        default:
            return "live";
    }
}

// A plane of the line as its set-up leaves it, standing level at the origin.
FlightState member(V v, int64_t id = 8) {
    FlightState s;
    // flight_setup_defaults takes nothing but the state, so the variant has to be on it before the
    // call.
    s.variant = v;
    flight_setup_defaults(s);
    s.holdArmed = true;
    read_catalog_aircraft(s, unloaded_planes(), unloaded_engines(), id);
    // A fixed seed, so that the random draws behind turbulence are the same on every run.
    seed_flight_streams(s, 7);
    return s;
}

FlightEnv scene_env() {
    FlightEnv env;
    env.flight_scene = true;
    return env;
}

// Speed is held in units of 0.036 km/h, so 300 km/h is stored as about 8333.3. rotAngles is
// refreshed from the transform because the tests call single steps directly, and the two must
// agree on the attitude.
void on_ground_at(FlightState& s, double kph, glm::vec3 att_deg = glm::vec3(0.0f)) {
    s.grounded = true;
    s.speed = kph / 0.036;
    set_attitude_degrees(s.xform, att_deg);
    s.rotAngles = attitude_radians(s.xform);
}

TEST(FlightLineage, SetUpReadsTheCatalogWithTheEngineCatalogsThrust) {
    const FlightState s = member(V::LineageBkp2, 4);  // Yak-40: three engines
    EXPECT_EQ(s.weight, 9400);
    EXPECT_EQ(s.wingArea, 70);
    EXPECT_EQ(s.wingSpan, 25);
    EXPECT_EQ(s.thrustMax, 1470.0 * 3);
    EXPECT_EQ(s.sMaxLW, 580);
    EXPECT_EQ(s.sMaxHI, 864);
    EXPECT_EQ(s.conerSpeed, 2600);
    EXPECT_EQ(s.stlSPD, 180);
    EXPECT_EQ(s.stollSPD, 180);
    // The turn factors were taken from the built-in values before the catalog was read.
    EXPECT_NEAR(s.wl, 275.466, 1e-3);
    // This is thrust over weight from the built-in values, 6080 / 9600 = 0.63333. The Yak-40's own
    // figures would give 4410 / 9400, about 0.469, so the check fails if set-up and the catalog
    // read change places.
    EXPECT_NEAR(s.tw, 0.63333, 1e-5);
    // The TU-134's catalog stall speed is not its live record's.
    EXPECT_EQ(member(V::LineageBkp2, 6).stlSPD, 240);
}

TEST(FlightLineage, APlaneTheCatalogLacksFliesTheBuiltInValues) {
    for (int64_t id : {14, 15, -1}) {
        // A new capture for each id, in place before the read, so the message found cannot come
        // from an earlier id.
        orvtest::LogCapture log;
        // This state skips flight_setup_defaults, so the values below must come from FlightState
        // itself or from the failed read. A caller that ignores the false result still has a plane
        // with usable numbers.
        FlightState s;
        s.variant = V::LineageBkp2;
        EXPECT_FALSE(read_catalog_aircraft(s, unloaded_planes(), unloaded_engines(), id));
        EXPECT_TRUE(log.contains("no plane " + std::to_string(id))) << id;
        EXPECT_EQ(s.weight, 9600);
        EXPECT_EQ(s.thrustMax, 6080);
        EXPECT_EQ(s.sMaxLW, 1200);
        EXPECT_EQ(s.stollSPD, 300);
        EXPECT_GT(s.rollCurveAtSpan, 0.0);
    }
}

TEST(FlightLineage, GroundIsFoundByTheCollidersName) {
    // `was` is the grounded flag before the call. It matters because an empty contact list clears
    // the flag, while in the lineage a list holding only other names keeps it: StaticGround alone
    // gives false from false and true from true.
    const struct {
        std::vector<FlightContact> contacts;
        bool was, lineage, live;
    } cases[] = {
        {{}, true, false, false},
        {{{1, "StaticBody"}}, false, true, true},
        {{{4, "StaticBody"}}, false, true, false},    // any layer, by name
        {{{1, "StaticGround"}}, false, false, true},  // the live worlds' ground
        {{{1, "StaticGround"}}, true, true, true},    // other names leave it as it was
        {{{1, "StaticBody"}, {2, "Runway"}}, false, true, true},
    };
    for (const auto& c : cases) {
        FlightEnv env;
        env.contacts = c.contacts;
        FlightState lineage, live;
        lineage.variant = V::LineageBkp2;
        lineage.grounded = live.grounded = c.was;
        lineage_ground_contact(lineage, env);
        ground_contact(live, env);
        const std::string what = c.contacts.empty() ? "none" : c.contacts.front().name;
        EXPECT_EQ(lineage.grounded, c.lineage) << what;
        EXPECT_EQ(live.grounded, c.live) << what;
        if (!c.contacts.empty()) {
            // The last contact in the list wins, whether or not it counts as ground: with
            // StaticBody then Runway the plane is grounded by the first but the name kept is
            // Runway.
            EXPECT_EQ(lineage.lastContactName, c.contacts.back().name);
        }
    }
}

TEST(FlightLineage, StallSpeedStopsAtTwiceTheSeaLevelValue) {
    // Above sea level the speed grows by its sea-level value for each 20000 of altitude: 40000
    // gives 220 * 3 = 660 live, where the lineage stays at 440. At 80000 the straight line would
    // reach 1100, but the live model stops at 880, four times the base. At -10000 both give 220 *
    // 0.88 = 193.6.
    const struct {
        double alt, lineage, live;
    } cases[] = {
        {0, 220, 220}, {20000, 440, 440}, {40000, 440, 660}, {-10000, 193.6, 193.6}, {80000, 440, 880},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(lineage_stall_speed(c.alt, 220), c.lineage, 1e-9) << c.alt;
        EXPECT_NEAR(stall_speed_at(c.alt, 220), c.live, 1e-9) << c.alt;
    }
}

TEST(FlightLineage, GroundSpeedLimitByMember) {
    // The rows sit 1 km/h to either side of each limit: between 299 and 301 for the older members,
    // between 449 and 451 for the last. The plane stands level, so only the speed can cause a
    // crash here.
    const struct {
        double kph;
        int crashes_last, crashes_older;
    } cases[] = {{299, 0, 0}, {301, 0, 1}, {449, 0, 1}, {451, 1, 1}};
    for (V v : kMembers)
        for (const auto& c : cases) {
            // Built anew for each row, because a crash leaves the state marked as destroyed.
            FlightState s = member(v);
            s.push = 1;
            on_ground_at(s, c.kph);
            FlightInputs in;
            FlightEvents ev;
            lineage_grounded(s, in, kDt, ev);
            EXPECT_EQ(static_cast<int>(ev.crashes.size()),
                      v == V::LineageBkp2 ? c.crashes_last : c.crashes_older)
                << name_of(v) << " at " << c.kph;
        }
}

// The two last members level a plane below 60 km/h before the crash tests,
// so a steep bank on a slow roll does not destroy it; the older two crash from 2 km/h.
TEST(FlightLineage, AttitudeCrashesOnTheGroundByMember) {
    // The last two columns count crash events and are not flags. Pitch and bank are tested
    // separately, so one update can report both, as in the row with pitch -50 and bank 31. The
    // rows at 29 and 31 degrees enclose the bank limit.
    const struct {
        double kph;
        glm::vec3 att;
        int last_two, older_two;
    } cases[] = {
        {3, {0, 0, 35}, 0, 1},  {1.9, {0, 0, 35}, 0, 0}, {3, {25, 0, 0}, 0, 1},
        {70, {0, 0, 35}, 1, 1}, {70, {0, 0, 29}, 0, 0},  {70, {-50, 0, 31}, 2, 2},
    };
    for (V v : kMembers)
        for (const auto& c : cases) {
            FlightState s = member(v);
            s.push = 1;  // no idle alignment
            on_ground_at(s, c.kph, c.att);
            FlightInputs in;
            FlightEvents ev;
            lineage_grounded(s, in, kDt, ev);
            const bool last_two = v == V::LineageBkp2 || v == V::LineageMexido;
            EXPECT_EQ(static_cast<int>(ev.crashes.size()), last_two ? c.last_two : c.older_two)
                << name_of(v) << " at " << c.kph << " km/h, pitch " << c.att.x << " bank " << c.att.z;
        }
}

TEST(FlightLineage, ACrashSaysWhetherItHitWater) {
    for (const char* collider : {"water", "StaticBody", ""}) {
        FlightState s = member(V::LineageBkp2);
        // 500 km/h is over even the last member's limit, and the level attitude adds no second
        // crash, so exactly one event is expected.
        on_ground_at(s, 500);
        s.lastContactName = collider;
        FlightInputs in;
        FlightEvents ev;
        lineage_grounded(s, in, kDt, ev);
        ASSERT_EQ(ev.crashes.size(), 1u) << collider;
        // The event's value is true only for the collider name "water"; an empty name counts as
        // land. The std::string makes this a comparison of text, not of pointers.
        EXPECT_EQ(ev.crashes[0], std::string(collider) == "water") << collider;
        EXPECT_TRUE(s.destroyed);
        EXPECT_FALSE(s.plane_shown);
    }
}

// One update of stick input with the limit out of the way: the line's pitch
// gain is half the live one, and only the last member eases the strength.
TEST(FlightLineage, PitchInputByMember) {
    // The A319's wing area, limited to 88 when read.
    const double k = (3.09375 - 0.03125 * 88.0) / 4.0;
    // k is (3.09375 - 2.75) / 4 = 0.0859375. The stick is held at 0.5: the older members use that
    // strength at once, while the last member and the live model have only reached 0.5 * 3 * kDt
    // after one update, which is 0.025 at 60 updates a second.
    const struct {
        V v;
        double pitch;
    } cases[] = {
        {V::LineageBkp2, k * kDt * (0.5 * 3 * kDt)},
        {V::LineageMexido, k * kDt * 0.5},
        {V::LineageOriginal, k * kDt * 0.5},
        {V::Live, 2 * k * kDt * (0.5 * 3 * kDt)},
    };
    for (const auto& c : cases) {
        FlightState s = c.v == V::Live ? flighttest::plane() : member(c.v);
        s.grounded = false;
        s.turnRate = 1.0;
        FlightInputs in;
        in.hold(A::Up, 0.5f);
        FlightEnv env = scene_env();
        FlightEvents ev;
        if (c.v == V::Live)
            get_input(s, in, env, kDt, ev);
        else
            lineage_input(s, in, env, kDt);
        EXPECT_NEAR(s.pitch, c.pitch, 1e-12) << name_of(c.v);
    }
}

TEST(FlightLineage, FadingRatesAndTheirZeroBand) {
    // With no key held a rate loses 0.8 of itself per second, twice that in the live model: at 60
    // updates a second 0.2 becomes about 0.19733, or 0.19467 live. Exactly 0.01 is already zeroed
    // in the last member but still fades in LineageMexido, so that literal must not be rounded or
    // nudged.
    const struct {
        V v;
        double start, after;
    } cases[] = {
        {V::LineageBkp2, 0.01, 0.0},
        {V::LineageMexido, 0.01, 0.01 - 0.8 * 0.01 * kDt},
        {V::LineageBkp2, 0.2, 0.2 - 0.8 * 0.2 * kDt},
        {V::Live, 0.2, 0.2 - 0.8 * 0.2 * kDt * 2},
        {V::LineageBkp, 0.0099, 0.0},
    };
    for (const auto& c : cases) {
        FlightState s = c.v == V::Live ? flighttest::plane() : member(c.v);
        s.grounded = false;
        s.turnRate = s.rollRate = 1.0;
        s.pitch = s.roll = c.start;
        FlightInputs in;
        FlightEnv env = scene_env();
        FlightEvents ev;
        if (c.v == V::Live)
            get_input(s, in, env, kDt, ev);
        else
            lineage_input(s, in, env, kDt);
        EXPECT_NEAR(s.pitch, c.after, 1e-12) << name_of(c.v) << " " << c.start;
        EXPECT_NEAR(s.roll, c.after, 1e-12) << name_of(c.v) << " " << c.start;
    }
}

TEST(FlightLineage, APullTiltsTheBodyAtOnceInTheOlderMembers) {
    for (V v : kMembers) {
        FlightState s = member(v);
        s.grounded = false;
        s.turnRate = 0.3;
        FlightInputs in;
        in.hold(A::Down, 0.5f);
        lineage_input(s, in, scene_env(), kDt);
        // The last member moves by a third of the turn rate in degrees per second: 0.3 rad is
        // about 17.19 degrees, so 5.73 degrees a second. The others jump to the full -20 in a
        // single update.
        const double expected = v == V::LineageBkp2 ? -0.3 * 57.29578 / 3.0 * kDt : -20.0;
        EXPECT_NEAR(s.rotaPICTH, expected, 1e-9) << name_of(v);
        // The pull's drag is set at once, not eased as in the live model.
        EXPECT_NEAR(s.turnDrag, s.weight / 34.0 * s.wingArea / 0.3 * (-s.pitch) * 0.5, 1e-9) << name_of(v);
        // With no pitch at all, both sides of the comparison above would be 0 and agree. This
        // shows that the pull did register, as a negative pitch.
        EXPECT_GT(s.turnDrag, 0.0);
    }
}

TEST(FlightLineage, NoseWheelTakesLeftAtFullRateWhateverItsStrength) {
    double left = 0, right = 0;
    for (A a : {A::Left, A::Right}) {
        FlightState s = member(V::LineageBkp2);
        s.push = 1;
        on_ground_at(s, 20);
        FlightInputs in;
        in.hold(a, 0.5f);
        FlightEvents ev;
        lineage_grounded(s, in, kDt, ev);
        (a == A::Left ? left : right) = s.rotaR;
    }
    // Both keys are held at 0.5. Right is scaled by it, 0.004 * 0.5 = 0.002, while left keeps the
    // whole 0.004.
    EXPECT_NEAR(left, -0.004 * kDt, 1e-12);
    EXPECT_NEAR(right, 0.002 * kDt, 1e-12);
}

TEST(FlightLineage, ForcesWhereTheMembersDiffer) {
    const struct {
        V v;
        double parked_weight_share;  // of the weight, pressing a parked plane down
        double tilt_drag;            // realDrag factor of a body tilted 20 degrees
    } cases[] = {
        {V::LineageBkp2, 0.01, 1.5},
        {V::LineageMexido, 0.01, 1.5},
        {V::LineageBkp, 0.1, 1.5},
        {V::LineageOriginal, 0.01, 1.0},
    };
    for (const auto& c : cases) {
        FlightState s = member(c.v);
        on_ground_at(s, 0);
        lineage_parameters(s, 0.0, kDt);
        EXPECT_NEAR(-s.gravity.y, s.weight * c.parked_weight_share, 0.01) << name_of(c.v);

        // The two planes differ only in cg_pitch, so every other part of the drag cancels in the
        // ratio and the tilt's factor is left alone.
        FlightState flying = member(c.v), level = member(c.v);
        for (FlightState* f : {&flying, &level}) {
            f->grounded = false;
            f->speed = 300 / 0.036;
            f->push = 0.8;
        }
        flying.cg_pitch = -20;
        lineage_parameters(flying, 0.0, kDt);
        lineage_parameters(level, 0.0, kDt);
        EXPECT_NEAR(flying.realDrag / level.realDrag, c.tilt_drag, 1e-9) << name_of(c.v);
    }
}

TEST(FlightLineage, FlapFactorsAndLift) {
    FlightState s = member(V::LineageBkp2);
    s.grounded = false;
    s.speed = 250 / 0.036;
    s.push = 0.5;
    s.currentFlap = 30;
    s.timer_onAir = 0.5;
    LineageFactors f = lineage_parameters(s, 0.0, kDt);
    EXPECT_NEAR(f.flp_drag_fx, 1.3, 1e-12);  // the live model: 1.24
    // At flap 30 the stall factor drops by 0.105, and the lift factor rises by half of that,
    // 0.0525.
    EXPECT_NEAR(f.flp_stll_fx, 0.895, 1e-12);
    EXPECT_NEAR(f.flp_lift_fx, 1.0 + 0.105 / 2.0, 1e-12);
    // stollSPD and alt are read after the call, so the expected lift follows whatever the step
    // left in them. At half throttle the power term is 0.2 * 0.5 + 0.8 = 0.9.
    const double expected = s.weight / s.speedMax / (2400 / s.stollSPD) * s.speed * (0.2 * 0.5 + 0.8) *
                            (1 - 0.00002125 * s.alt) * f.flp_lift_fx;
    // Lift is capped at the weight, so the expected value needs the same cap.
    EXPECT_NEAR(s.lift, std::min(expected, s.weight), 1e-6);
    // The test changes nothing but the time in the air, and the flap's extra drag halves from 0.3
    // to 0.15.
    s.timer_onAir = 2;
    f = lineage_parameters(s, 0.0, kDt);
    EXPECT_NEAR(f.flp_drag_fx, 1.15, 1e-12);
}

TEST(FlightLineage, TheBanksTurnIsHalfTheLiveOne) {
    for (float bank : {10.0f, 30.0f, -60.0f, 120.0f}) {
        FlightState lineage = member(V::LineageBkp2), live = flighttest::plane();
        for (FlightState* s : {&lineage, &live}) {
            s->grounded = false;
            set_attitude_degrees(s->xform, {0, 0, bank});
        }
        FlightInputs in;
        FlightEnv env = scene_env();
        FlightEvents ev;
        lineage_input(lineage, in, env, kDt);
        get_input(live, in, env, kDt, ev);
        EXPECT_NEAR(lineage.pitch2, live.pitch2 / 2.0, 1e-9) << bank;
        // Two zeros would pass the comparison above, so this makes sure that the bank produced a
        // turn.
        EXPECT_NE(lineage.pitch2, 0.0);
    }
}

TEST(FlightLineage, OnlyTheLastMemberCalmsTheAirForTheCoPilot) {
    for (V v : kMembers) {
        FlightState s = member(v);
        s.grounded = false;
        FlightEnv env;
        env.CoPilot_Mode = true;
        FlightInputs in;
        lineage_air_step(s, in, env, kDt);
        // timer3 serves as the sign that turbulence ran: it advances in the older three members
        // even with the co-pilot on.
        EXPECT_EQ(s.timer3 > 0.0, v != V::LineageBkp2) << name_of(v);
    }
}

TEST(FlightLineage, StallSequenceDropsTheNosePerUpdate) {
    FlightState s = member(V::LineageBkp2);
    set_attitude_degrees(s.xform, {0, 0, 20});
    s.callStall = true;
    lineage_stall_step(s, kDt);
    EXPECT_NEAR(s.angleSPD, 0.01 * kDt, 1e-12);
    glm::vec3 att = attitude_degrees(s.xform);
    // The nose gains 70 / 7 degrees and the bank loses 20 / 7, each times the angleSPD already
    // raised in this same update.
    EXPECT_NEAR(att.x, 70.0 / 7.0 * 0.01 * kDt, 1e-5);
    EXPECT_NEAR(att.z, 20.0 - 20.0 / 7.0 * 0.01 * kDt, 1e-4);
    double peak = 0;
    int steps = 1;
    // One step was taken above, hence the count from 1. The bound of 1000 ends the loop if
    // callStall is never cleared.
    while (s.callStall && steps < 1000) {
        lineage_stall_step(s, kDt);
        peak = std::max(peak, s.angleSPD);
        ++steps;
    }
    EXPECT_NEAR(steps * kDt, 6.0, 2 * kDt);
    // angleSPD grows by 0.01 a second, so a peak of 0.03 means about three seconds of growth. It
    // is back at 0 when the six seconds end, ready for another stall.
    EXPECT_NEAR(peak, 0.03, 1e-3);
    EXPECT_EQ(s.angleSPD, 0.0);
    EXPECT_EQ(s.timerstall, 0.0);
    att = attitude_degrees(s.xform);
    EXPECT_GT(att.x, 1.0) << "the nose went down";
    EXPECT_LT(att.z, 20.0) << "the wings came level";
}

TEST(FlightLineage, BodyTiltFlowsBackWithoutTurningThePlane) {
    for (V v : {V::LineageBkp2, V::LineageOriginal}) {
        FlightState s = member(v);
        s.grounded = false;
        s.cg_pitch = s.moveParts_pitch = s.fx_pitch = -10;
        s.rotaPICTH = 0;
        FlightInputs in;
        lineage_air_step(s, in, FlightEnv{}, kDt);
        // A quarter of the tilt flows back per second: at 60 updates a second -10 becomes about
        // -9.9583. LineageOriginal leaves the tilt where it was.
        const double expected = v == V::LineageOriginal ? -10.0 : -10.0 + 10.0 / 4.0 * kDt;
        EXPECT_NEAR(s.cg_pitch, expected, 1e-12) << name_of(v);
        EXPECT_NEAR(s.moveParts_pitch, expected, 1e-12) << name_of(v);
        EXPECT_NEAR(s.fx_pitch, expected, 1e-12) << name_of(v);
        // Turbulence rolls the body a little; its pitch is left alone.
        EXPECT_NEAR(attitude_degrees(s.xform).x, 0.0, 1e-4) << name_of(v);
    }
}

TEST(FlightLineage, FlightValuesAndDeveloperTexts) {
    FlightState s = member(V::LineageBkp2);
    s.acel = 2.345;
    // 200 km/h is 108 knots, and the turn rate of 0.1 rad below prints as 5.73 degrees.
    s.speed = 200 / 0.036;
    s.push = 0.5;
    s.alt = 1234.567;
    s.turnRate = 0.1;
    s.hdg = 90;
    EXPECT_EQ(
        lineage_values_text(s),
        "acel :2.3 m/s\nSpeed :108 Kts\nRPM : 50%\nAlt :1234.57ft\nTurn Rate : 5.73 Deg/s\nHDG :90.00Deg\n");
    s.currentFlap = 15;
    s.stollSPD = 220;
    s.lift = 1000.5;
    s.realDrag = 12;
    LineageFactors f;
    f.flp_lift_fx = 1.0525;
    f.flp_drag_fx = 1.15;
    EXPECT_EQ(
        lineage_debug_text(s, f),
        "FLAP : 15\nflp_lift_fx : 1.0525\nstollSPD : 220\nlift : 1000.5\nflp_drag_fx : 1.15\nrealDrag : 12");
}

TEST(FlightLineage, AParkedPlaneIsPutBackWithItsOrientation) {
    for (V v : {V::LineageBkp2, V::Live}) {
        FlightState s = v == V::Live ? flighttest::plane() : member(v);
        s.holdArmed = true;
        s.grounded = true;
        s.push = 0.0;
        s.speedKPH = 0.5;
        parking_hold(s);  // records the stand and holds it
        // Pushes the plane off its stand, by 0.3 rad of heading and 2 along x, for the second call
        // to undo.
        turn_local(s.xform, {0, 1, 0}, 0.3);
        s.xform.origin.x += 2;
        parking_hold(s);
        EXPECT_NEAR(s.xform.origin.x, 0.0f, 1e-6) << name_of(v);
        // Both models restore the position, but the live one keeps the 0.3 rad turn, which is
        // 17.19 degrees.
        EXPECT_NEAR(attitude_degrees(s.xform).y, v == V::Live ? 17.19 : 0.0, 0.01) << name_of(v);
    }
}

// The last member rolls down a flat field named as its ground, lifts off
// when pulled past the stall speed and climbs without a crash; the first
// update turns nothing.
TEST(FlightLineage, TakesOffFromAFieldItKnowsAsGround) {
    FlightState s = member(V::LineageBkp2);
    FlightInputs in;
    FlightEnv env = scene_env();
    env.has_hud = true;
    FlatGround field;
    // The name decides whether the wheels count as on the ground, since the lineage does not
    // accept StaticGround.
    field.name = "StaticBody";
    s.xform.origin = {0.0f, field.body_bottom, 0.0f};
    FlightEvents ev;
    in.hold(A::PushUp);
    in.hold(A::Left);
    fly_update(s, in, env, kDt, field, ev);
    EXPECT_EQ(s.roll, 0.0);
    EXPECT_EQ(s.pitch, 0.0);
    EXPECT_NE(ev.hud.data.find("RPM :"), std::string::npos);
    EXPECT_NE(ev.debug_text.find("FLAP : 0"), std::string::npos);
    in.release(A::Left);
    bool pulled = false;
    for (int i = 0; i < 60 * 120 && s.alt < 300; ++i) {
        // `pulled` lets the pull start only once. Otherwise the stick would be pulled again after
        // its release, for as long as the speed stays above 260.
        if (!pulled && s.speedKPH > 260) {
            in.hold(A::Down, 0.4f);
            pulled = true;
        }
        // Nose up is negative pitch, so the stick is let go once the nose is more than 8 degrees
        // up.
        if (pulled && attitude_degrees(s.xform).x < -8) in.release(A::Down);
        fly_update(s, in, env, kDt, field, ev);
        ASSERT_TRUE(ev.crashes.empty()) << "update " << i << " at " << s.speedKPH << " km/h";
    }
    EXPECT_FALSE(s.grounded);
    // Shows that the loop ended by reaching the height and not by running out of updates.
    EXPECT_GT(s.alt, 300);
}

}  // namespace
