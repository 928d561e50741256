#pragma once
// The hangar's rules: what the engineer's analysis shows, what a repair
// costs and when it is offered, what an engineer costs to hire, and the two
// pieces of work the hangar runs over several frames (the analysis bars and
// the repair), each tied to the fleet slot it was started for.
#include <optional>
#include <string>

namespace orvanta {

// The three stored condition percentages of a plane: reals, 100 = as new,
// not clamped (wear can take them below 0).
struct Conditions {
    double engine = 0;
    double avionics = 0;
    double hydraulics = 0;
    double sum() const { return engine + avionics + hydraulics; }
};

// The mean condition rounded to the nearest whole number, halves away from
// zero (a mean of 99.5 is 100): the general text and the analysis result.
int mean_condition(const Conditions& c);
// A repair is offered while the rounded mean is below 100.
bool repair_offered(const Conditions& c);

// The engineer's factor on the repair cost: (100 - mean) / 10 of the
// engineer's unrounded attribute mean, kept within [2, 8].
double engineer_factor(double engineer_mean);
// (300 - (E + A + H)) x 60 x factor, unrounded.
double repair_cost(const Conditions& c, double engineer_mean);
// The repair cost rounded to whole dollars: what is shown, tested and charged.
int repair_price(const Conditions& c, double engineer_mean);
// Repairs and hires need more cash than the price: cash equal to it is refused.
bool cash_covers(double cash, double price);

// An engineer's hire price from the rounded attribute mean and a factor f
// drawn in [0.8, 1.2]: 4 x round((score x 642 - 14285) x f), at least 2400.
int engineer_hire_price(int score, double f);
inline constexpr double kHireFactorMin = 0.8;
inline constexpr double kHireFactorMax = 1.2;
inline constexpr int kHireFloor = 2400;

// A condition as the analysis bars' labels show it: decimal, at most six
// digits after the point, trailing zeros dropped, never rounded to a whole.
std::string condition_text(double v);

// --- work that runs over frames -------------------------------------------------------

// The analysis bars fill at a drawn speed in [5, 15) units a second.
inline constexpr double kFillSpeedMin = 5.0;
inline constexpr double kFillSpeedMax = 15.0;
// The repair bar fills by 12 a second up to 100 (about 8.3 s).
inline constexpr double kRepairRate = 12.0;
inline constexpr double kRepairFull = 100.0;
// The work tick sounds at most every 0.1 s.
inline constexpr double kTickEvery = 0.1;

// One bar of the analysis: grows from 0 towards its target; a target at or
// below 0 counts as reached at once.
struct FillBar {
    double value = 0;
    double target = 0;
    double speed = 0;
    bool reached() const { return value >= target; }
    // Grows by dt x speed while below the target; true while it still grows.
    bool advance(double dt);
};

// A running analysis: the slot whose conditions fill the bars. Its result
// belongs to that slot alone.
struct Analysis {
    int slot = -1;
    Conditions stored;
    FillBar bars[3];
    bool all_reached() const { return bars[0].reached() && bars[1].reached() && bars[2].reached(); }
    // The result may be written while the hangar still shows the analysed slot.
    bool result_for(int shown_slot) const { return slot >= 0 && slot == shown_slot; }
};

// A running repair, locked when it starts: the slot and plane it was started
// for and the price agreed then. Browsing on changes neither.
struct RepairJob {
    int slot = -1;
    long long plane_id = -1;
    int price = 0;
    double bar = 0;
    // Adds dt x rate to the bar; true once it is full.
    bool advance(double dt);
};

// What the repair's completion does, decided from the job and the save as it
// is at that moment.
enum class RepairOutcome {
    Done,       // charge the locked price, set the locked slot to 100 % and save
    NotEnough,  // the cash no longer covers the price: nothing charged or repaired
    PlaneGone,  // the locked slot no longer holds the plane it was started for
};
RepairOutcome repair_outcome(const RepairJob& job, double cash_now, std::optional<long long> plane_at_slot);

}  // namespace orvanta
