#pragma once
// Random failures of a worn plane, as pure rules. At set-up each of the
// three systems whose condition is below 80 % draws a whole number 0..119;
// a number above the condition schedules one failure between 30 s and
// 300 s after set-up. The clock then runs with the frame time and fires
// each scheduled failure once.
#include <array>
#include <optional>

namespace orvanta {

class Rng;
struct FlightState;

// In the order the draws and the clock walk them.
enum class FailSystem { Hydraulics, Engine, Avionics };
inline constexpr std::array<FailSystem, 3> kFailSystems = {FailSystem::Hydraulics, FailSystem::Engine,
                                                           FailSystem::Avionics};
inline constexpr int kFailDrawSize = 120;    // the draw table holds 0..119
inline constexpr double kFailBelow = 80.0;   // a condition of 80 % or more never draws
inline constexpr double kFailEarliest = 30;  // seconds after set-up
inline constexpr double kFailLatest = 300;
inline constexpr double kEngineFailCap = 0.2;  // the throttle ceiling after an engine failure

inline int fail_index(FailSystem s) { return static_cast<int>(s); }

// Whether a system of this condition (percent) fails with this drawn value.
bool draw_fails(double condition, int drawn);
// The chance, out of kFailDrawSize, that a system of this condition fails.
int fail_chances(double condition);

// The three systems' failure times and timers (seconds; a time of 0 means
// nothing is pending).
struct FailureClock {
    std::array<double, 3> fail_at{};
    std::array<double, 3> timer{};
    bool pending(FailSystem s) const { return fail_at[fail_index(s)] > 0; }
};

// The draws of one flight. `condition` is indexed by FailSystem; a missing
// condition draws nothing. The table is shuffled before each draw, and the
// entry at a random position is the drawn value.
FailureClock draw_failures(const std::array<std::optional<double>, 3>& condition, Rng& rng);

// Which systems fired in one step of the clock.
using FailuresFired = std::array<bool, 3>;

// Advances the clock by `dt`; a timer that passes its failure time fires
// and its failure time becomes 0, so each system fails at most once. In a
// fire-fighting flight the clock stands still.
FailuresFired advance_failures(FailureClock& clock, double dt, bool fire_fight);

// A fired failure's effect on the plane: hydraulics freeze flaps and gear,
// the engine caps the throttle at 0.2, the avionics blank the gauges and
// turn the co-pilot off. The throttle already set above the cap comes down
// to it at once.
void apply_failure(FlightState& plane, FailSystem system);

}  // namespace orvanta
