#pragma once
// The engine's dynamic value by name only, for headers that pass values by
// reference or declare functions taking or returning them. Files that build,
// read or copy values include "orv/value.h" (the full JSON library).
#include <nlohmann/json_fwd.hpp>

namespace orv {
using Value = nlohmann::ordered_json;
}  // namespace orv
