#pragma once
// The main menu's rules over the save: which fleet slots hold airliners, the
// fleet size that still opens the plane shop, and the rank icon of a rank.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "orv/value.h"

namespace orvanta {

class GameManager;

// The "PRIVATE" field of the aircraft record of an ID (null: no record).
using PrivateFlag = std::function<orv::Value(int64_t id)>;

// Positions in the fleet's list of aircraft IDs whose aircraft record says PRIVATE exactly
// false, ascending. Entries that are no whole number, or whose ID has no
// record, are left out.
std::vector<int> airliner_slots(const orv::Value& plane_ids, const PrivateFlag& private_flag);
// The same over the career in memory.
std::vector<int> airliner_slots(const GameManager& gm);

// The plane shop opens from its button while the fleet holds at most this many airliners.
inline constexpr size_t kShopFleetLimit = 12;

// The icon of a rank name: the blank icon for no rank, Rnk0 to Rnk5 by rank
// (Senior Captain shows Rnk5 and Master Captain Rnk4, as the icons were drawn).
// An unknown name also shows the blank icon.
std::string rank_icon_path(const std::string& rank);

}  // namespace orvanta
