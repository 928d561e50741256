/*
 * Drops slots outside 0 to fleet_size - 1 and keeps order and duplicates: {0, 5, 2} with 3 planes
 * gives {0, 2}, while {5} gives airliners_now.
 */
#include "game/bkp/rules/hangar_bkp_rules.h"

namespace orvanta {

std::vector<int> older_hangar_slots(const std::vector<int>& fleetList, size_t fleet_size,
                                    const std::vector<int>& airliners_now) {
    std::vector<int> slots;
    for (int s : fleetList)
        if (s >= 0 && static_cast<size_t>(s) < fleet_size) slots.push_back(s);
    return slots.empty() ? airliners_now : slots;
}

}  // namespace orvanta
