#pragma once
// What the start screen does to a loaded save, as plain functions: the
// save-data check (was the file changed outside the game?) and the
// migration that brings an old save up to the current set of keys.
#include <functional>
#include <string>
#include <vector>

#include "orv/os.h"
#include "orv/value.h"

namespace orvanta {

class GameManager;

// The check runs only when the save carries a stamp and the stamp's day, or
// else its minute, differs from the file's modification time (UTC).
bool stamp_differs(const orv::Value& saved_on_date, const orv::DateTime& file_time);
// True when "vnumber" matches the check value recomputed from the save.
bool check_value_matches(const orv::Value& data);

// One step of the migration: a key (top level, or inside "player" or
// "options") and the value it gets when it is missing.
struct MigrationStep {
    const char* object;  // nullptr: top level
    const char* key;
    orv::Value fallback;
};
// The steps in their order. Step 1 (the registrations) is special: a save without it
// is replaced whole by the defaults.
const std::vector<MigrationStep>& migration_steps();

// Runs the migration on GameManager's save. Each step that adds its key
// saves at once when `may_save` is true; the reset of step 1 is not saved.
// Returns the 1-based numbers of the steps that found their key missing.
std::vector<int> migrate_save(GameManager& gm, bool may_save);

// The developer buttons' work (developer builds only). The phone and PC
// variants differ; each returns true when the start screen should reopen.
void append_private_planes(orv::Value& data);
bool dev_reset(GameManager& gm);
bool dev_add_cash(GameManager& gm, bool phone);
bool dev_add_planes(GameManager& gm, bool phone);

}  // namespace orvanta
