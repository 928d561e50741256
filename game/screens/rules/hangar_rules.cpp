/*
 * Computes the hangar's prices and advances its timed work, leaving the charging and saving to the
 * caller. The shown price, the cash test and the final outcome share the rounded repair_price,
 * which a RepairJob locks at its start. repair_outcome then checks that job against the cash and
 * plane found at completion.
 */
#include "game/screens/rules/hangar_rules.h"

#include <algorithm>
#include <cmath>

#include "game/data/crew_records.h"

namespace orvanta {

int mean_condition(const Conditions& c) { return round_half_away(c.sum() / 3.0); }

bool repair_offered(const Conditions& c) { return mean_condition(c) < 100; }

double engineer_factor(double engineer_mean) {
    // std::clamp would let a NaN through into the price, so a mean that is not finite takes the
    // dearest factor.
    if (!std::isfinite(engineer_mean)) return 8.0;
    return std::clamp((100.0 - engineer_mean) / 10.0, 2.0, 8.0);
}

double repair_cost(const Conditions& c, double engineer_mean) {
    // Conditions of 90, 80 and 70 sum to 240; with an engineer mean of 75 the factor is 2.5 and
    // the cost 60 x 60 x 2.5 = 9000.
    return (300.0 - c.sum()) * 60.0 * engineer_factor(engineer_mean);
}

int repair_price(const Conditions& c, double engineer_mean) {
    return round_half_away(repair_cost(c, engineer_mean));
}

bool cash_covers(double cash, double price) { return cash > price; }

int engineer_hire_price(int score, double f) {
    // A score of 50 at f = 1 costs 71260. Scores of 22 or less make the bracket negative, and the
    // floor catches them.
    const int price = 4 * round_half_away((score * 642.0 - 14285.0) * f);
    return std::max(price, kHireFloor);
}

std::string condition_text(double v) { return attribute_text(v); }

bool FillBar::advance(double dt) {
    if (reached()) return false;
    // The last step may carry the value past the target, as nothing cuts it back here.
    value += dt * speed;
    return true;
}

bool RepairJob::advance(double dt) {
    bar = std::min(kRepairFull, bar + dt * kRepairRate);
    return bar >= kRepairFull;
}

RepairOutcome repair_outcome(const RepairJob& job, double cash_now, std::optional<long long> plane_at_slot) {
    // The plane is checked before the cash, so a slot that changed hands reports PlaneGone even
    // when the money is short as well.
    if (job.slot < 0 || !plane_at_slot || *plane_at_slot != job.plane_id) return RepairOutcome::PlaneGone;
    if (!cash_covers(cash_now, job.price)) return RepairOutcome::NotEnough;
    return RepairOutcome::Done;
}

}  // namespace orvanta
