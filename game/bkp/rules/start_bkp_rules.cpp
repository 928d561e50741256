/*
 * Checks a loaded save for the fields the older start screen reads and picks the next screen from
 * the airline number. The two functions work independently and only read the save, so a gap is
 * reported as text and does not block the exit.
 */
#include "game/bkp/rules/start_bkp_rules.h"

#include "game/data/fleet.h"
#include "game/data/scene_paths.h"

namespace orvanta {

namespace {
// A non-object gives nullptr just like a missing key, so lookups can be chained; the pointer
// refers into the save.
const orv::Value* field(const orv::Value& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}
}  // namespace

std::vector<std::string> older_start_gaps(const orv::Value& data) {
    std::vector<std::string> gaps;
    if (!data.is_object()) return {"the save is not a dictionary"};
    const orv::Value* stamp = field(data, "saved_on_Date");
    // Both an object and an empty text pass as a stamp.
    if (!stamp)
        gaps.push_back("saved_on_Date is missing: the save-data check is skipped");
    else if (!stamp->is_object() && !(stamp->is_string() && stamp->get<std::string>().empty()))
        gaps.push_back("saved_on_Date is not a date record");
    const orv::Value* v = field(data, "vnumber");
    if (!v || !v->is_number())
        gaps.push_back("vnumber is missing or no number: the check value cannot match");
    const orv::Value* player = field(data, "player");
    const orv::Value* cash = player ? field(*player, "cash") : nullptr;
    if (!cash || !cash->is_number()) gaps.push_back("the player's cash is missing or no number: read as 0");
    const orv::Value* planes = FleetView(data).plane_ids();
    if (!planes || !planes->is_array()) gaps.push_back("the plane list is missing: read as no planes");
    const orv::Value* company = field(data, "company_ID");
    if (!company || !company->is_number())
        gaps.push_back("company_ID is missing or no number: read as no airline");
    return gaps;
}

OlderStartExit older_start_exit(const orv::Value& data) {
    const orv::Value* company = field(data, "company_ID");
    // Zero means no airline, and the type is tested before get so that a non-number counts as
    // none.
    const bool chosen = company && company->is_number() && company->get<double>() != 0;
    if (chosen) return {scenes::kMainMenu, -1};
    return {scenes::kOffice, 1};
}

}  // namespace orvanta
