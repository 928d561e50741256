#pragma once
// The save dictionary: its defaults (every key, in the order a fresh file is
// written), the check value stored with every save, the save stamp, and the
// checks a hand-edited file goes through on load.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/data/fleet.h"
#include "orv/os.h"
#include "orv/value.h"

namespace orvanta {

inline constexpr const char* kSaveFileName = "Orvanta_data.json";

// The default save dictionary. Built once; callers copy it (a Value copy is deep).
const orv::Value& default_save_data();

// The save-data check value of a save: a whole number from the player's cash
// and the number of owned planes. Every intermediate stays below 2^40, so the
// value is exact as a JSON double and the same on every platform.
int64_t check_value(double cash, size_t plane_count);
int64_t check_value(const orv::Value& data);

// "saved_on_Date": the UTC calendar parts of a moment.
orv::Value save_stamp(const orv::DateTime& t);

// What the checks of a loaded save compare against.
struct SaveCheckContext {
    std::set<int64_t> aircraft_ids;  // IDs of the aircraft records; empty = accept any ID >= 0
    std::set<int64_t> map_ids;       // IDs of the map catalog; empty = accept any ID >= 0
};

// Checks a loaded save in place: every value that builds a path or an index
// (airline, fleet, maps, crew and person records, calendar, style, language,
// circuit number, sale slots) and the type of every default key. A bad value
// is replaced by a safe default for this run; returns one line per repair.
// Keys that the start screen's migration adds when they are missing are left
// missing (their absence is what the migration looks for); other missing
// default keys are filled in.
std::vector<std::string> validate_save(orv::Value& data, const SaveCheckContext& ctx);

}  // namespace orvanta
