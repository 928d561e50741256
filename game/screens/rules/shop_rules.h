#pragma once
// The plane shop's rules: which planes it offers and in what order, the
// question its confirmation asks, and what a purchase adds to the save.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/screens/rules/menu_rules.h"
#include "orv/value.h"

namespace orvanta {

// The IDs of all aircraft records, private planes included, ascending and
// each once.
std::vector<int> catalog_ids(const std::vector<orv::Value>& records);

// True only for a record that says PRIVATE false: private planes and IDs
// without a record are never offered.
bool offered(const PrivateFlag& private_flag, int id);

// Browsing: the smallest offered ID above `current` (next) or the largest
// below it (prior); nothing at the ends (browsing never wraps around).
std::optional<int> next_airliner(const std::vector<int>& ids, int current, const PrivateFlag& private_flag);
std::optional<int> prior_airliner(const std::vector<int>& ids, int current, const PrivateFlag& private_flag);
// The plane the shop opens on: the lowest ID, or the lowest offered one
// after it when the lowest is private.
int first_offered(const std::vector<int>& ids, const PrivateFlag& private_flag);

// The confirmation's question: "<K_BUYPL_CONFIRM><NAME><K_BUYPL_FOR>$ <PRICE>?"
// with the price grouped by the game's money format, as the price label shows it.
std::string purchase_question(const std::string& name, const orv::Value& price);

// One purchase as the save records it.
struct Purchase {
    int id = 0;
    double price = 0;
    // pilot, copilot, steward, stewardess
    std::array<std::string, 4> crew;
    // engine, avionics, hydraulics: whole percentages
    std::array<int, 3> condition{100, 100, 100};
    int registration = 100;  // "JN" followed by it
};

// Appends the plane to every per-plane list of the save (each one entry
// longer, all still parallel) and takes the price from the cash.
void apply_purchase(orv::Value& data, const Purchase& p);

}  // namespace orvanta
