#pragma once
// The engine's dynamic value: scene-file properties, records and the save
// dictionary are all JSON values with insertion-ordered objects.
#include <nlohmann/json.hpp>

namespace orv {
using Value = nlohmann::ordered_json;
}
