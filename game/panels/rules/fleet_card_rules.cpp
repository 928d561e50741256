/*
 * Derives the texts and counts for a plane's card and its sale listing, keeping no state between
 * calls. crew_table fills its cells from two reads of the same four records: crew_data for the
 * figures and read_crew_member for the names. mean_condition supplies the number that
 * condition_label prints and that draw_offer prices a plane by.
 */
#include "game/panels/rules/fleet_card_rules.h"

#include <algorithm>

#include "game/data/career.h"
#include "game/data/crew_records.h"
#include "game/data/fleet.h"

namespace orvanta {

CrewTable crew_table(std::string_view pilot, std::string_view copilot, std::string_view stewardess,
                     std::string_view steward) {
    // Entries 0 to 3 are the scores in the order of members below, and entry 8 is the cost.
    // Reordering members alone would put scores beside the wrong names.
    const std::array<int, 9> figures = crew_data(pilot, copilot, stewardess, steward);
    const std::array<std::pair<std::string_view, CrewPost>, 4> members = {{
        {pilot, CrewPost::Pilot},
        {copilot, CrewPost::Copilot},
        {stewardess, CrewPost::Stewardess},
        {steward, CrewPost::Steward},
    }};
    CrewTable table;
    for (size_t i = 0; i < members.size(); ++i) {
        const CrewMember m = read_crew_member(members[i].first, members[i].second);
        table.rows[i].name = m.empty ? kNoCrewText : m.surname_text();
        table.rows[i].score = figures[i] == 0 ? kNoCrewText : std::to_string(figures[i]);
    }
    const int total = figures[8];
    table.cost = total == 0 ? std::string(kNoCrewText) : "$ " + format_number(static_cast<int64_t>(total));
    return table;
}

int mean_condition(const FleetView& fleet, int slot) {
    double sum = 0;
    for (PlaneSystem s : kPlaneSystems) sum += fleet.condition(slot, s).value_or(0.0);
    // The divisor is fixed, so a missing condition pulls the mean down: 90, 60 and one missing
    // give 150 / 3 = 50.
    return round_half_away(sum / 3.0);
}

std::string condition_label(int mean) { return std::to_string(mean) + "%"; }

// The addition avoids an unsigned subtraction, which would wrap if listed exceeded airliners. With
// 3 airliners, 1 listed passes (3 >= 3) and 2 listed fails (3 >= 4).
bool may_list_another(size_t airliners, size_t listed) { return airliners >= listed + 2; }

size_t listed_airliners(const FleetView& fleet, const std::vector<int>& airliners) {
    size_t n = 0;
    for (int slot : fleet.sale_slots())
        if (std::find(airliners.begin(), airliners.end(), slot) != airliners.end()) ++n;
    return n;
}

std::string prefix_text(const orv::Value& prefix) {
    if (prefix.is_string()) return prefix.get<std::string>();
    if (prefix.is_number()) return prefix.dump();
    return "";
}

}  // namespace orvanta
