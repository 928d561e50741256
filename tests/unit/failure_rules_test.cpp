// Random failures: the draw's thresholds and chances, the time window, the
// clock firing each failure once (never in a fire-fighting flight), the
// effects on the plane with their HUD warnings, and the fleet slot of the
// flown plane that the draws and the crash wear share.
#include "game/plane/model/failure_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/data/fleet.h"
#include "game/data/rng.h"
#include "game/plane/model/flight_env.h"
#include "game/plane/model/flight_hud.h"
#include "game/plane/model/flight_state.h"

namespace {

using namespace orvanta;

// Pins the rule as a whole number from 0 to 119 that fails the system when it is greater than the
// condition, but only for a condition below 80. At 79.5 the numbers 80 to 119 fail, which makes 40
// chances; at 0 everything but 0 itself fails, 119; below 0 all 120 do. A NaN condition gives no
// chances.
TEST(FailureRules, ChancesByCondition) {
    struct Case {
        double condition;
        int chances;  // out of 120
    };
    const Case cases[] = {
        {100, 0},   {80, 0},     {80.0001, 0}, {79.9, 40},
        {79.5, 40}, {79, 40},    {50, 69},     {50.5, 69},
        {0, 119},   {-0.5, 120}, {-30, 120},   {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(fail_chances(c.condition), c.chances) << c.condition;
    // The same edge seen from a single draw: 79 is not above 79.5, 80 is.
    EXPECT_FALSE(draw_fails(79.5, 79));
    EXPECT_TRUE(draw_fails(79.5, 80));
    EXPECT_FALSE(draw_fails(80, 119)) << "80 % never draws, whatever the number";
}

// Checks by counting that whole draws match the chance table, with the one worn system moved
// through each of the three places so that a mixed-up index shows.
TEST(FailureRules, DrawsFollowTheChancesWithinTheTimeWindow) {
    struct Case {
        std::optional<double> condition;
        int chances;
    };
    // One system per case, the others healthy; 6000 flights each.
    const Case cases[] = {{90.0, 0},  {80.0, 0},   {79.5, 40},       {50.0, 69},
                          {0.0, 119}, {-5.0, 120}, {std::nullopt, 0}};
    constexpr int kFlights = 6000;
    for (FailSystem s : kFailSystems)
        for (const Case& c : cases) {
            // Seeded afresh for each case, so a case's count does not depend on the cases run
            // before it.
            Rng rng(1234 + fail_index(s));
            int fails = 0;
            for (int i = 0; i < kFlights; ++i) {
                // The array is ordered by fail_index; the two systems left at 100 must stay quiet
                // in each flight. An empty condition counts as no chance at all.
                std::array<std::optional<double>, 3> cond = {100.0, 100.0, 100.0};
                cond[fail_index(s)] = c.condition;
                const FailureClock clock = draw_failures(cond, rng);
                for (FailSystem o : kFailSystems) {
                    if (o != s) {
                        ASSERT_FALSE(clock.pending(o)) << "a healthy system drew a failure";
                    }
                }
                if (!clock.pending(s)) continue;
                ++fails;
                const double t = clock.fail_at[fail_index(s)];
                // The window includes its earliest time and excludes its latest.
                ASSERT_GE(t, kFailEarliest);
                ASSERT_LT(t, kFailLatest);
                EXPECT_EQ(clock.timer[fail_index(s)], 0.0);
            }
            const double expected = kFlights * c.chances / 120.0;
            // Four standard deviations of a binomial count, at least one flight.
            const double p = c.chances / 120.0;
            // For condition 79.5, p is 1/3: 2000 failures are expected, give or take about 146. At
            // p of 0 or 1 the spread is zero, so the floor of one flight applies.
            const double tolerance = std::max(1.0, 4 * std::sqrt(kFlights * p * (1 - p)));
            EXPECT_NEAR(fails, expected, tolerance)
                << "system " << fail_index(s) << " condition " << c.condition.value_or(-999);
        }
}

TEST(FailureRules, SeveralSystemsEachAtItsOwnTime) {
    Rng rng(7);
    // A condition below 0 fails on any number, so all three systems are certain to be pending and
    // their times can be compared.
    const FailureClock clock = draw_failures({-1.0, -1.0, -1.0}, rng);
    for (FailSystem s : kFailSystems) EXPECT_TRUE(clock.pending(s));
    EXPECT_NE(clock.fail_at[0], clock.fail_at[1]);
    EXPECT_NE(clock.fail_at[1], clock.fail_at[2]);
}

TEST(FailureRules, ClockFiresEachFailureOnceAndNeverInAFireFight) {
    struct Case {
        const char* what;
        bool fire_fight;
        double dt;
        int steps;
        // Steps count from 0, and a failure fires in the step after its time has been reached.
        // With half-second steps the timer stands at 1.0 once step 1 is over, so the hydraulics
        // fire in step 2.
        std::array<int, 3> fired_at;  // the step each system fires in (-1 never)
    };
    // Hydraulics at 1 s, engine at 2 s, avionics not pending.
    const Case cases[] = {
        {"one-second steps", false, 1.0, 5, {1, 2, -1}},
        {"half-second steps", false, 0.5, 8, {2, 4, -1}},
        {"fire-fighting flight", true, 1.0, 500, {-1, -1, -1}},
        {"a stopped clock", false, 0.0, 500, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        FailureClock clock;
        // A time of 0.0 means no failure is due, which is why the avionics never fire.
        clock.fail_at = {1.0, 2.0, 0.0};
        std::array<int, 3> seen = {-1, -1, -1};
        for (int step = 0; step < c.steps; ++step) {
            const FailuresFired f = advance_failures(clock, c.dt, c.fire_fight);
            for (int i = 0; i < 3; ++i)
                if (f[i]) {
                    // A system still at -1 has not fired yet; a second firing would find the
                    // earlier step here.
                    EXPECT_EQ(seen[i], -1) << c.what << ": system " << i << " fired twice";
                    seen[i] = step;
                }
        }
        EXPECT_EQ(seen, c.fired_at) << c.what;
        // A fired failure must also stop being pending.
        if (!c.fire_fight && c.dt > 0) {
            for (FailSystem s : kFailSystems) EXPECT_FALSE(clock.pending(s)) << c.what;
        }
    }
}

TEST(FailureRules, EffectsOnThePlaneAndTheirHudWarning) {
    struct Case {
        FailSystem system;
        bool hydro, avionics;
        double cap;
        const char* warning;
    };
    const Case cases[] = {
        {FailSystem::Hydraulics, true, false, 1.0, "HYDRAULICS FAIL"},
        {FailSystem::Engine, false, false, 0.2, "ENGINE FAIL"},
        {FailSystem::Avionics, false, true, 1.0, "AVIONICS FAIL"},
    };
    for (const Case& c : cases) {
        FlightState s;
        // Above the engine's cap of 0.2 but below the full 1.0, so only the engine failure has to
        // pull the throttle down.
        s.push = 0.9;
        apply_failure(s, c.system);
        EXPECT_EQ(s.hydroFail, c.hydro) << c.warning;
        EXPECT_EQ(s.avionicsFail, c.avionics) << c.warning;
        EXPECT_DOUBLE_EQ(s.capPush, c.cap) << c.warning;
        EXPECT_LE(s.push, s.capPush) << c.warning << ": the throttle set above the cap comes down";
        FlightWarnings w;
        warning_panel(s, FlightEnv{}, w);
        EXPECT_TRUE(w.failure.set) << c.warning;
        EXPECT_EQ(w.failure.text, c.warning);
        EXPECT_STREQ(w.failure.color, kHudRed);
    }
}

TEST(FailureRules, EngineFailureCapsTheThrottleOnce) {
    FailureClock clock;
    clock.fail_at = {0.0, 30.5, 0.0};
    FlightState s;
    s.push = 1.0;
    int fired = 0;
    // Ten minutes in 1/60-second steps, far past the 30.5 s failure, so a repeated firing would be
    // counted.
    for (int i = 0; i < 600 * 60; ++i) {
        const FailuresFired f = advance_failures(clock, 1.0 / 60, false);
        if (f[fail_index(FailSystem::Engine)]) {
            ++fired;
            apply_failure(s, FailSystem::Engine);
        }
    }
    EXPECT_EQ(fired, 1);
    EXPECT_DOUBLE_EQ(s.capPush, kEngineFailCap);
    EXPECT_DOUBLE_EQ(s.push, kEngineFailCap);
}

// The slot comes from fleet_list at in_fleet when that position and the slot it names exist.
// Otherwise last_slot is used, provided it holds the flown model.
TEST(FailureRules, FlownSlotIsTheOneActuallyFlown) {
    // Two planes of model 3 at slots 0 and 2, model 5 at slot 1.
    const orv::Value data = {{"planes_owned", {3, 5, 3}}};
    struct Case {
        const char* what;
        std::vector<int> fleet_list;
        int in_fleet, last_slot;
        int64_t plane_id;
        std::optional<int> slot;
    };
    // In the fourth case slot 1 holds model 5, so nothing is returned, although slots 0 and 2 both
    // hold model 3: the function does not pick between them.
    const Case cases[] = {
        {"second of two of a model, walked to", {0, 1, 2}, 2, 2, 3, 2},
        {"walk position wins over the last slot", {0, 1, 2}, 1, 2, 5, 1},
        {"no walk: the recorded slot of the flown model", {}, 0, 2, 3, 2},
        {"no walk: recorded slot holds another model", {}, 0, 1, 3, std::nullopt},
        {"walk position past the list", {0}, 3, 0, 3, 0},
        {"walk slot past the fleet, recorded slot fits", {7}, 0, 2, 3, 2},
        {"negative everything", {}, -1, -1, 3, std::nullopt},
        {"model not owned", {}, 0, 0, 9, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(flown_slot(data, c.fleet_list, c.in_fleet, c.last_slot, c.plane_id), c.slot) << c.what;
    // The walk position is valid here, yet without an owned list there is no slot for it to name.
    EXPECT_EQ(flown_slot(orv::Value(), {0}, 0, 0, 3), std::nullopt) << "a save without a fleet";
}

}  // namespace
