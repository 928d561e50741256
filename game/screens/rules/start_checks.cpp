/*
 * Checks a loaded save, brings it up to the current set of keys and holds the developer shortcuts.
 * The checks only read the save and report. Migration and the shortcuts change the game manager's
 * data in memory, and that reaches the file only where save_game is called.
 */
#include "game/screens/rules/start_checks.h"

#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/data/save_data.h"

namespace orvanta {

namespace {

// A whole-number field of the stamp, or nothing when it is missing or not a number.
std::optional<int64_t> stamp_field(const orv::Value& stamp, const char* name) {
    if (!stamp.is_object()) return std::nullopt;
    auto it = stamp.find(name);
    if (it == stamp.end() || !it->is_number()) return std::nullopt;
    return it->get<int64_t>();
}

// A null name means the top level of the save. Null comes back when the named entry is missing or
// is no object, which tells migration to create it.
orv::Value* container(orv::Value& data, const char* object) {
    if (!object) return &data;
    auto it = data.find(object);
    if (it == data.end() || !it->is_object()) return nullptr;
    return &*it;
}

}  // namespace

bool stamp_differs(const orv::Value& saved_on_date, const orv::DateTime& file_time) {
    // A stamp that cannot be read counts as different: the check decides.
    const auto day = stamp_field(saved_on_date, "day");
    const auto minute = stamp_field(saved_on_date, "minute");
    // The empty test must come before the dereference; the same holds for the minute below.
    if (!day || *day != file_time.day) return true;
    return !minute || *minute != file_time.minute;
}

// Compares the stored number with one computed afresh from the same data. A save without a numeric
// "vnumber" fails the check.
bool check_value_matches(const orv::Value& data) {
    if (!data.is_object()) return false;
    auto it = data.find("vnumber");
    if (it == data.end() || !it->is_number()) return false;
    return it->get<double>() == static_cast<double>(check_value(data));
}

// The position matters: a step is reported as its index plus one, so "ticket_price" at index 9 is
// step 10. Inserting a step in the middle would renumber those after it. The first entry's
// fallback is not used, because migration answers that missing key with a reset.
const std::vector<MigrationStep>& migration_steps() {
    static const std::vector<MigrationStep> steps = {
        {nullptr, prefix_key(), nullptr},
        {nullptr, kForSaleKey, orv::Value::array()},
        {"options", "language", "en"},
        {"options", "ctlr_sensitivity", 0.5},
        {"options", "timeScale", 1.1},
        {"player", "firefighter", false},
        {"player", "fireflights", 0},
        {"player", "circuit", 0},
        {"options", "pan_cam", "rear"},
        {nullptr, "ticket_price", 1200},
        {nullptr, "maps_owned", orv::Value::array({0, 1, 2})},
    };
    return steps;
}

// Returns the numbers of the steps that acted, in order; an empty list means nothing was missing.
// With may_save false the added keys stay in memory.
std::vector<int> migrate_save(GameManager& gm, bool may_save) {
    std::vector<int> applied;
    const auto& steps = migration_steps();
    if (!gm.data.is_object() || !gm.data.contains(prefix_key())) {
        // A save from before the fleet had registrations: start afresh. The
        // file keeps the old career until something saves.
        applied.push_back(1);
        gm.reset_data();
    }
    // Starts at 1 because the reset above has dealt with step 0. The other steps also run after a
    // reset and fill in whatever the new data lacks.
    for (size_t i = 1; i < steps.size(); ++i) {
        orv::Value* where = container(gm.data, steps[i].object);
        if (!where) {
            // "player" or "options" itself is gone: give it back with the key.
            gm.data[steps[i].object] = orv::Value::object();
            where = container(gm.data, steps[i].object);
        }
        // A key that is present keeps its value, whatever that is, so running the migration again
        // changes nothing.
        if (where->contains(steps[i].key)) continue;
        (*where)[steps[i].key] = steps[i].fallback;
        applied.push_back(static_cast<int>(i) + 1);
        // Saves after each added key, not once at the end.
        if (may_save) gm.save_game();
    }
    return applied;
}

// Adds IDs 11, 12 and 13 with no test for planes already owned, so a second call appends them
// again.
void append_private_planes(orv::Value& data) {
    static const char* kPrefixes[3] = {"PV001", "PV002", "PV003"};
    Fleet fleet(data);
    for (int k = 0; k < 3; ++k) {
        FleetSlot plane;
        plane.id = 11 + k;
        plane.condition.fill(98);
        plane.crew.fill("1/1/1/1/1/1/1/1/1");
        plane.prefix = kPrefixes[k];
        fleet.add(plane);
    }
}

bool dev_reset(GameManager& gm) {
    gm.reset_data();
    gm.save_game();
    return true;
}

bool dev_add_cash(GameManager& gm, bool phone) {
    if (!gm.has_career()) return false;
    orv::Value& player = gm.data["player"];
    player["cash"] = player_cash(gm.data) + 5500000;
    if (phone) {
        // XP that is missing or not a number counts as 0. The phone variant adds 600 to it, while
        // the other one sets a flat 800.
        const int64_t xp = player.contains("xpPoints") && player["xpPoints"].is_number()
                               ? player["xpPoints"].get<int64_t>()
                               : 0;
        player["xpPoints"] = xp + 600;
        // The phone variant of dev_add_planes does not save, so the save below stores cash, XP and
        // planes together. Its false result is ignored here.
        dev_add_planes(gm, true);
    } else {
        player["xpPoints"] = 800;
    }
    gm.save_game();
    return true;
}

bool dev_add_planes(GameManager& gm, bool phone) {
    if (!gm.has_career()) return false;
    if (phone) {
        // The phone variant only fills a fleet that lacks the first private plane, and neither saves nor
        // reopens.
        const orv::Value* owned = FleetView(gm.data).plane_ids();
        // A fleet without an ID list counts as lacking plane 11, so it gets the private planes
        // too.
        const bool has11 = owned && std::find(owned->begin(), owned->end(), orv::Value(11)) != owned->end();
        if (!has11) append_private_planes(gm.data);
        return false;
    }
    append_private_planes(gm.data);
    gm.save_game();
    return true;
}

}  // namespace orvanta
