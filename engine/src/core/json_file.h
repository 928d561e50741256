#pragma once
// Reads a JSON resource file. A file that cannot be opened gives nothing (the
// resource cache reports it); invalid JSON, or JSON nested deeper than
// kMaxJsonDepth, is reported as "<what> '<path>': not valid JSON ..." and
// gives nothing.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "orv/log.h"
#include "orv/value.h"

namespace orv {

inline std::optional<Value> read_json_file(const std::string& full_path, const std::string& what,
                                           const std::string& path) {
    std::ifstream in(full_path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    Value v = parse_json(ss.str());
    if (v.is_discarded()) {
        log_error(what + " '" + path + "': not valid JSON (or nested too deep)");
        return std::nullopt;
    }
    return v;
}

}  // namespace orv
