#pragma once
// Aircraft records: one JSON file per aircraft folder, at
// "Assets/Fabs/Airliners/<NAME>/data/data", with a "plane" part and an
// "engine" part. The game finds them by listing the folder at start-up and
// looks them up by aircraft ID (first match in listing order).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orv/value.h"

namespace orvanta {

inline constexpr const char* kAirlinersFolder = "Assets/Fabs/Airliners";

// Where records are read from: the content roots in the game, a plain folder in tests.
struct ContentReader {
    std::function<bool(const std::string& rel)> dir_exists;
    // Sub-folder names of a folder, sorted, hidden entries left out.
    std::function<std::vector<std::string>(const std::string& rel)> list_dirs;
    std::function<std::optional<std::string>(const std::string& rel)> read_text;
};
ContentReader content_roots_reader();                      // orv::content()
ContentReader folder_reader(const std::string& root_dir);  // one folder on disk

struct AircraftScan {
    std::vector<orv::Value> records;  // dataGD_objects
    std::vector<std::string> paths;   // filePaths, same order
};

// Lists the airliners folder and loads the record of every sub-folder that has
// one. A record that is not a JSON object with a "plane" part holding a whole
// "ID" is skipped with a log line.
AircraftScan scan_aircraft_records(const ContentReader& reader);

// Value of a key of the "plane" (or "engine") part of the first record with
// that ID; null when no record has the ID or the part lacks the key.
orv::Value airliner_key(const std::vector<orv::Value>& records, int64_t id, std::string_view key);
orv::Value engine_key(const std::vector<orv::Value>& records, int64_t id, std::string_view key);
// The first record with that ID, or nullptr.
const orv::Value* find_aircraft(const std::vector<orv::Value>& records, int64_t id);

}  // namespace orvanta
