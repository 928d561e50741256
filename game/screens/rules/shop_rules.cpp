/*
 * Decides which planes the shop can show and records a purchase in the save. Browsing works on the
 * sorted ID list from catalog_ids and asks the private_flag callback about each candidate, so no
 * browsing state is held here; the caller passes the current ID each time.
 */
#include "game/screens/rules/shop_rules.h"

#include <algorithm>
#include <cmath>

#include "game/data/career.h"
#include "game/data/fleet.h"
#include "orv/translation.h"

namespace orvanta {

std::vector<int> catalog_ids(const std::vector<orv::Value>& records) {
    std::vector<int> ids;
    for (const orv::Value& r : records) {
        // Records without a "plane" entry are skipped, and so are IDs that are not whole numbers.
        if (!r.is_object() || !r.contains("plane")) continue;
        const orv::Value& id = r["plane"].value("ID", orv::Value());
        if (id.is_number_integer()) ids.push_back(id.get<int>());
    }
    // Sorting must come first: unique drops only neighbouring duplicates, and the browsing
    // functions rely on ascending order.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

bool offered(const PrivateFlag& private_flag, int id) {
    if (!private_flag) return false;
    const orv::Value flag = private_flag(id);
    return flag.is_boolean() && !flag.get<bool>();
}

// The first hit in ascending order is the nearest one. current need not be in the list: from 4,
// the IDs 2, 5, 9 lead to 5 if it is offered.
std::optional<int> next_airliner(const std::vector<int>& ids, int current, const PrivateFlag& private_flag) {
    for (int id : ids)
        if (id > current && offered(private_flag, id)) return id;
    return std::nullopt;
}

std::optional<int> prior_airliner(const std::vector<int>& ids, int current, const PrivateFlag& private_flag) {
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        if (*it < current && offered(private_flag, *it)) return *it;
    return std::nullopt;
}

// Returns 0 for an empty catalog, and the lowest ID even though it is not offered when no later
// one is.
int first_offered(const std::vector<int>& ids, const PrivateFlag& private_flag) {
    if (ids.empty()) return 0;
    if (offered(private_flag, ids.front())) return ids.front();
    return next_airliner(ids, ids.front(), private_flag).value_or(ids.front());
}

std::string purchase_question(const std::string& name, const orv::Value& price) {
    return orv::tr("K_BUYPL_CONFIRM") + name + orv::tr("K_BUYPL_FOR") + "$ " + format_value(price) + "?";
}

// The slot is filled completely before it is added, so the fleet lists receive the plane in one
// go. A registration of 100 becomes "JN100".
void apply_purchase(orv::Value& data, const Purchase& p) {
    FleetSlot slot;
    slot.id = p.id;
    for (size_t i = 0; i < slot.condition.size(); ++i) slot.condition[i] = p.condition[i];
    for (size_t i = 0; i < slot.crew.size(); ++i) slot.crew[i] = p.crew[i];
    slot.prefix = "JN" + std::to_string(p.registration);
    Fleet(data).add(slot);
    set_player_cash(data, player_cash(data) - p.price);
}

}  // namespace orvanta
