/*
 * Schedules and fires random failures in three stages: the draw fills a FailureClock, the clock is
 * advanced with the frame time and reports what fired, and the caller passes each fired system on
 * to have its effect written into the FlightState. Advancing the clock does not touch the plane.
 */
#include "game/plane/model/failure_rules.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "game/data/rng.h"
#include "game/plane/model/flight_state.h"

namespace orvanta {

bool draw_fails(double condition, int drawn) {
    // The comparison is strict: at condition 50 the values 51..119 fail, 69 chances out of 120. A
    // NaN or infinite condition does not fail.
    return std::isfinite(condition) && condition < kFailBelow && drawn > condition;
}

int fail_chances(double condition) {
    int n = 0;
    for (int v = 0; v < kFailDrawSize; ++v) n += draw_fails(condition, v);
    return n;
}

FailureClock draw_failures(const std::array<std::optional<double>, 3>& condition, Rng& rng) {
    FailureClock clock;
    std::vector<int> table(kFailDrawSize);
    std::iota(table.begin(), table.end(), 0);
    rng.shuffle(table);
    for (FailSystem s : kFailSystems) {
        const std::optional<double>& c = condition[fail_index(s)];
        // A skipped system uses no random numbers, so with the same seed one system's condition
        // shifts the draws of those after it.
        if (!c || !std::isfinite(*c) || *c >= kFailBelow) continue;
        rng.shuffle(table);
        const int drawn = table[static_cast<size_t>(rng.randi_range(0, kFailDrawSize - 1))];
        if (draw_fails(*c, drawn)) clock.fail_at[fail_index(s)] = rng.randf_range(kFailEarliest, kFailLatest);
    }
    return clock;
}

FailuresFired advance_failures(FailureClock& clock, double dt, bool fire_fight) {
    FailuresFired fired{};
    // Written as a negation so that a NaN step is turned away along with zero and negative ones,
    // and cannot spoil the timers.
    if (fire_fight || !(dt > 0)) return fired;
    for (FailSystem s : kFailSystems) {
        const int i = fail_index(s);
        if (clock.fail_at[i] <= 0) continue;
        clock.timer[i] += dt;
        if (clock.timer[i] > clock.fail_at[i]) {
            clock.fail_at[i] = 0;
            fired[i] = true;
        }
    }
    return fired;
}

void apply_failure(FlightState& plane, FailSystem system) {
    switch (system) {
        case FailSystem::Hydraulics:
            plane.hydroFail = true;
            break;
        case FailSystem::Engine:
            plane.capPush = kEngineFailCap;
            // Lowering the cap alone would leave a higher push standing: 0.9 drops to 0.2 here,
            // while 0.1 stays.
            plane.push = std::min(plane.push, plane.capPush);
            break;
        case FailSystem::Avionics:
            plane.avionicsFail = true;
            break;
    }
}

}  // namespace orvanta
