#pragma once
// The fleet plane card's figures and the sale listing's rule, node-free: the
// crew table's cells, the condition label, and how many airliners may be
// listed for sale at once.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "orv/value.h"

namespace orvanta {

class FleetView;

// What a cell shows for an empty record, a score of 0 or no crew cost.
inline constexpr const char* kNoCrewText = "...";

// One row of the crew table: the surname alone (with its leading blank) and the score.
struct CrewCells {
    std::string name;
    std::string score;
};

// The crew table in the card's row order: pilot, co-pilot, stewardess, steward,
// then the crew cost per flight ("$ 5,775").
struct CrewTable {
    std::array<CrewCells, 4> rows;
    std::string cost;
};
CrewTable crew_table(std::string_view pilot, std::string_view copilot, std::string_view stewardess,
                     std::string_view steward);

// The mean of the three conditions rounded to the nearest whole number; a
// condition that is missing or no number counts as 0.
int mean_condition(const FleetView& fleet, int slot);
// The condition label: the rounded mean followed directly by "%" (90%).
std::string condition_label(int mean);

// At least one airliner always stays unlisted: another may be listed while
// the airliners outnumber the listed ones by two or more.
bool may_list_another(size_t airliners, size_t listed);
// How many of the slots on sale are airliners of `airliners` (each counted once).
size_t listed_airliners(const FleetView& fleet, const std::vector<int>& airliners);

// The plane's registration as the card shows it: a text as it stands, a
// number as its digits, anything else as nothing.
std::string prefix_text(const orv::Value& prefix);

}  // namespace orvanta
