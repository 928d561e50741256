/*
 * Decides which planes can be browsed and writes a purchase into the save. catalog_ids gives
 * ascending IDs without duplicates, and the browsing functions rely on that order, asking offered
 * about each candidate. apply_purchase adds exactly one entry to each list it touches, so lists of
 * equal length stay aligned by position.
 */
#include "game/screens/shop_rules.h"

#include <algorithm>
#include <cmath>

#include "game/data/career.h"
#include "orv/translation.h"

namespace orvanta {

std::vector<int> catalog_ids(const std::vector<orv::Value>& records) {
    std::vector<int> ids;
    for (const orv::Value& r : records) {
        if (!r.is_object() || !r.contains("plane")) continue;
        const orv::Value& id = r["plane"].value("ID", orv::Value());
        if (id.is_number_integer()) ids.push_back(id.get<int>());
    }
    std::sort(ids.begin(), ids.end());
    // unique removes only neighbouring duplicates, so the sort must come first: {3, 1, 3} becomes
    // {1, 3, 3}, then {1, 3}.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Only an explicit false offers the plane; a missing function or an answer that is no boolean
// counts as not offered.
bool offered(const PrivateFlag& private_flag, int id) {
    if (!private_flag) return false;
    const orv::Value flag = private_flag(id);
    return flag.is_boolean() && !flag.get<bool>();
}

// There is no wrap-around, and `current` need not be in the list: from 3 in {1, 3, 6}, the answer
// is 6 if offered, else nullopt.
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

int first_offered(const std::vector<int>& ids, const PrivateFlag& private_flag) {
    if (ids.empty()) return 0;
    if (offered(private_flag, ids.front())) return ids.front();
    // When no plane is offered, the first ID is returned all the same; an empty catalogue gives 0.
    return next_airliner(ids, ids.front(), private_flag).value_or(ids.front());
}

std::string purchase_question(const std::string& name, const orv::Value& price) {
    return orv::tr("K_BUYPL_CONFIRM") + name + orv::tr("K_BUYPL_FOR") + "$ " + format_value(price) + "?";
}

void apply_purchase(orv::Value& data, const Purchase& p) {
    auto list = [&data](const char* key) -> orv::Value& {
        orv::Value& v = data[key];
        if (!v.is_array()) v = orv::Value::array();
        return v;
    };
    list("planes_condition").push_back(p.condition[0]);
    list("planes_conditionAV").push_back(p.condition[1]);
    list("planes_conditionHD").push_back(p.condition[2]);
    orv::Value& player = data["player"];
    if (!player.is_object()) player = orv::Value::object();
    const double cash =
        player.contains("cash") && player["cash"].is_number() ? player["cash"].get<double>() : 0.0;
    // The bound of 1e15 below keeps the cast within int64_t. 5000 - 1200 is stored as the integer
    // 3800, 5000 - 1200.5 as the fraction 3799.5.
    const double after = cash - p.price;
    // A whole amount stays a whole number in the file.
    if (std::fabs(after) < 1e15 && after == std::floor(after))
        player["cash"] = static_cast<int64_t>(after);
    else
        player["cash"] = after;
    list("planes_owned").push_back(p.id);
    list("pilots").push_back(p.crew[0]);
    list("copilots").push_back(p.crew[1]);
    list("stewards").push_back(p.crew[2]);
    list("stewardesses").push_back(p.crew[3]);
    list("prefix").push_back("JN" + std::to_string(p.registration));
}

}  // namespace orvanta
