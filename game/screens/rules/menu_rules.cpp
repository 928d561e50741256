/*
 * Reads the save to tell airliners from private planes and maps rank names to icons. The first
 * airliner_slots does the filtering on plain values, with the aircraft lookup passed in as a
 * function. The second feeds it the fleet's IDs and GameManager's own lookup.
 */
#include "game/screens/rules/menu_rules.h"

#include <array>
#include <cmath>
#include <utility>

#include "game/data/fleet.h"
#include "game/data/game_manager.h"

namespace orvanta {

std::vector<int> airliner_slots(const orv::Value& plane_ids, const PrivateFlag& private_flag) {
    std::vector<int> out;
    // A missing list or lookup gives no slots; calling an empty std::function would throw.
    if (!plane_ids.is_array() || !private_flag) return out;
    for (size_t i = 0; i < plane_ids.size(); ++i) {
        const orv::Value& id = plane_ids[i];
        int64_t whole = 0;
        if (id.is_number_integer()) {
            whole = id.get<int64_t>();
        } else if (id.is_number_float() && std::fabs(id.get<double>()) < 1e15 &&
                   id.get<double>() == std::floor(id.get<double>())) {
            // A whole number stored as a real, such as 7.0, is accepted, while 7.5 is skipped. The
            // bound of 1e15 keeps the cast within int64_t, and NaN fails the comparison.
            whole = static_cast<int64_t>(id.get<double>());
        } else {
            continue;
        }
        const orv::Value flag = private_flag(whole);
        // An ID without a record yields null, which is no boolean, so it is not mistaken for an
        // airliner. The slot is pushed, not the ID.
        if (flag.is_boolean() && !flag.get<bool>()) out.push_back(static_cast<int>(i));
    }
    return out;
}

std::vector<int> airliner_slots(const GameManager& gm) {
    const orv::Value* ids = FleetView(gm.data).plane_ids();
    if (!ids) return {};
    return airliner_slots(*ids, [&gm](int64_t id) { return gm.get_airliner_key(id, "PRIVATE"); });
}

std::string rank_icon_path(const std::string& rank) {
    static const std::array<std::pair<const char*, const char*>, 6> kIcons = {{
        {"Cadet", "Assets/UI/Icons2/Rnk0.png"},
        {"2nd Officer", "Assets/UI/Icons2/Rnk1.png"},
        {"1st Officer", "Assets/UI/Icons2/Rnk2.png"},
        {"Captain", "Assets/UI/Icons2/Rnk3.png"},
        {"Senior Captain", "Assets/UI/Icons2/Rnk5.png"},
        {"Master Captain", "Assets/UI/Icons2/Rnk4.png"},
    }};
    // The match is exact and case-sensitive.
    for (const auto& [name, icon] : kIcons)
        if (rank == name) return icon;
    return "Assets/UI/Icons/empty.png";
}

}  // namespace orvanta
