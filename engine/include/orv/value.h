#pragma once
// The engine's dynamic value: scene-file properties, records and the save
// dictionary are all JSON values with insertion-ordered objects.
#include <nlohmann/json.hpp>
#include <string>

namespace orv {
using Value = nlohmann::ordered_json;

// Content files nest a few levels (the deepest scene about twenty); every
// walk over a value (copies, comparisons, the loaders) recurses once per
// level, so text nested deeper than this is refused rather than risk the stack.
inline constexpr int kMaxJsonDepth = 128;

// Parses JSON text; a discarded value when it is not valid JSON or nests
// deeper than `max_depth` (then `*too_deep` is set; nothing past the limit
// is built).
inline Value parse_json(const std::string& text, int max_depth = kMaxJsonDepth, bool* too_deep = nullptr) {
    bool deep = false;
    const Value::parser_callback_t limit = [&deep, max_depth](int depth, Value::parse_event_t event, Value&) {
        using E = Value::parse_event_t;
        if ((event == E::object_start || event == E::array_start) && depth >= max_depth) deep = true;
        return !deep;
    };
    Value v = Value::parse(text, limit, /*allow_exceptions=*/false);
    if (too_deep) *too_deep = deep;
    return deep ? Value(Value::value_t::discarded) : v;
}
}  // namespace orv
