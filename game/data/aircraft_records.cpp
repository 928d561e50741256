/*
 * Finds the aircraft records below the airliners folder and answers lookups by aircraft ID. A
 * ContentReader supplies the file access, so the scan runs the same way on the content roots and
 * on a plain folder. The scan is where a record's shape is checked; the lookups afterwards depend
 * on that check and take the first match in scan order.
 */
#include "game/data/aircraft_records.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "orv/content.h"
#include "orv/log.h"

namespace orvanta {

namespace fs = std::filesystem;

ContentReader content_roots_reader() {
    ContentReader r;
    r.dir_exists = [](const std::string& rel) { return orv::content().dir_exists(rel); };
    r.list_dirs = [](const std::string& rel) { return orv::content().list_dir(rel, /*dirs_only=*/true); };
    r.read_text = [](const std::string& rel) { return orv::content().read_text(rel); };
    return r;
}

ContentReader folder_reader(const std::string& root_dir) {
    ContentReader r;
    const fs::path root(root_dir);
    // The path is captured by value because the reader outlives this call. The error_code overload
    // turns a file system error into false instead of an exception.
    r.dir_exists = [root](const std::string& rel) {
        std::error_code ec;
        return fs::is_directory(root / rel, ec);
    };
    r.list_dirs = [root](const std::string& rel) {
        std::vector<std::string> names;
        std::error_code ec;
        for (auto it = fs::directory_iterator(root / rel, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // A separate code, so that a failure on one entry skips that entry without ending the
            // loop, which stops on ec.
            std::error_code ec2;
            if (!name.empty() && name[0] != '.' && it->is_directory(ec2)) names.push_back(name);
        }
        // Directory iteration has no fixed order; sorting keeps the first match for a duplicate ID
        // the same from run to run.
        std::sort(names.begin(), names.end());
        return names;
    };
    r.read_text = [root](const std::string& rel) -> std::optional<std::string> {
        std::error_code ec;
        if (!fs::is_regular_file(root / rel, ec)) return std::nullopt;
        std::ifstream f(root / rel, std::ios::binary);
        if (!f) return std::nullopt;
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    };
    return r;
}

AircraftScan scan_aircraft_records(const ContentReader& reader) {
    AircraftScan scan;
    const std::string folder = kAirlinersFolder;
    if (!reader.dir_exists(folder)) {
        orv::log_warn("Warning: couldn't open dir: " + folder);
        return scan;
    }
    for (const std::string& name : reader.list_dirs(folder)) {
        if (name.empty() || name[0] == '.') continue;
        const std::string rel = folder + "/" + name + "/data/data";
        auto text = reader.read_text(rel);
        if (!text) continue;  // a folder without a record is not an aircraft
        orv::Value v = orv::parse_json(*text);
        // The order matters: each part is tested before it is indexed. An ID given as text is
        // refused; a missing engine passes, but an engine that is not an object does not.
        const bool ok = v.is_object() && v.contains("plane") && v["plane"].is_object() &&
                        v["plane"].contains("ID") && v["plane"]["ID"].is_number_integer() &&
                        (!v.contains("engine") || v["engine"].is_object());
        if (!ok) {
            orv::log_warn("aircraft record " + rel + " is not a valid record; skipped");
            continue;
        }
        scan.paths.push_back(rel);
        scan.records.push_back(std::move(v));
    }
    return scan;
}

// Reads the ID unchecked, so the records must have passed the scan. The result points into the
// vector and becomes invalid once that reallocates.
const orv::Value* find_aircraft(const std::vector<orv::Value>& records, int64_t id) {
    for (const orv::Value& r : records)
        if (r["plane"]["ID"].get<int64_t>() == id) return &r;
    return nullptr;
}

namespace {
// Returns the value itself, not a pointer into the record; a missing record, part or key ends in
// null alike.
orv::Value part_key(const std::vector<orv::Value>& records, int64_t id, const char* part,
                    std::string_view key) {
    const orv::Value* r = find_aircraft(records, id);
    if (!r) return nullptr;
    auto p = r->find(part);
    if (p == r->end() || !p->is_object()) return nullptr;
    auto k = p->find(std::string(key));
    return k == p->end() ? orv::Value(nullptr) : *k;
}
}  // namespace

orv::Value airliner_key(const std::vector<orv::Value>& records, int64_t id, std::string_view key) {
    return part_key(records, id, "plane", key);
}

orv::Value engine_key(const std::vector<orv::Value>& records, int64_t id, std::string_view key) {
    return part_key(records, id, "engine", key);
}

}  // namespace orvanta
