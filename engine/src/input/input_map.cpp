// Loads the action map.
//
// File format (content/input_map.json):
//
//   {"actions": {
//       "left": {"deadzone": 0.15,
//                "events": [{"key": "Left"}, {"key": "A"},
//                           {"pad_axis": "leftx", "sign": -1},
//                           {"pad_button": "dpleft"}, {"mouse_button": 1}]},
//       ...}}
//
// - "deadzone" (optional, default 0.5, 0 <= d < 1): how far a pad axis must
//   travel before it presses the action. Past it the strength rises from 0 at
//   the deadzone to 1 at full travel.
// - "key_ramp" (optional, default 0, seconds 0..10): how long a bound key
//   takes to bring the action from nothing to full strength; the action is
//   pressed at once, its strength rises with the time the key is held down.
// - "events" (optional; an action without events is pressed from code only):
//   each entry has exactly one of
//     "key":        a key name as SDL spells it ("A", "Space", "Left Shift", "Keypad +"),
//     "pad_button": a game controller button as SDL spells it ("a", "dpleft", "start"),
//     "pad_axis":   a game controller axis as SDL spells it ("leftx", "righttrigger"),
//                   with "sign" 1 (the default) or -1 choosing the half of the axis,
//     "mouse_button": 1 left, 2 middle, 3 right, 4/5 wheel, 6..8 extra buttons.
// A malformed action or event is logged with the file and the action name and
// skipped; the rest of the map still loads. Only a file that cannot be read or
// parsed, or has no "actions" object, fails as a whole (the old map stays).
#include <fstream>
#include <sstream>

#include "orv/input.h"
#include "orv/log.h"
#include "orv/value.h"

namespace orv {

namespace {

struct EntryError {
    std::string text;
};

ActionBinding parse_binding(const Value& ev) {
    if (!ev.is_object()) throw EntryError{"an event is not an object"};
    int sources = 0;
    ActionBinding b;
    bool has_sign = false;
    for (const auto& [field, v] : ev.items()) {
        if (field == "key") {
            ++sources;
            if (!v.is_string()) throw EntryError{"\"key\" is not a text"};
            b.kind = ActionBinding::Kind::Key;
            b.code = key_from_name(v.get<std::string>());
            if (b.code == 0) throw EntryError{"unknown key name '" + v.get<std::string>() + "'"};
        } else if (field == "pad_button") {
            ++sources;
            if (!v.is_string()) throw EntryError{"\"pad_button\" is not a text"};
            b.kind = ActionBinding::Kind::PadButton;
            b.code = pad_button_from_name(v.get<std::string>());
            if (b.code < 0) throw EntryError{"unknown pad button '" + v.get<std::string>() + "'"};
        } else if (field == "pad_axis") {
            ++sources;
            if (!v.is_string()) throw EntryError{"\"pad_axis\" is not a text"};
            b.kind = ActionBinding::Kind::PadAxis;
            b.code = pad_axis_from_name(v.get<std::string>());
            if (b.code < 0) throw EntryError{"unknown pad axis '" + v.get<std::string>() + "'"};
        } else if (field == "mouse_button") {
            ++sources;
            if (!v.is_number_integer() || v.get<int>() < 1 || v.get<int>() > 8)
                throw EntryError{"\"mouse_button\" is not a button number 1..8"};
            b.kind = ActionBinding::Kind::MouseButton;
            b.code = v.get<int>();
        } else if (field == "sign") {
            if (!v.is_number_integer() || (v.get<int>() != 1 && v.get<int>() != -1))
                throw EntryError{"\"sign\" is neither 1 nor -1"};
            has_sign = true;
            b.axis_sign = v.get<int>();
        } else {
            throw EntryError{"unknown event field '" + field + "'"};
        }
    }
    if (sources != 1)
        throw EntryError{"an event needs exactly one of key, pad_button, pad_axis, mouse_button"};
    if (has_sign && b.kind != ActionBinding::Kind::PadAxis)
        throw EntryError{"\"sign\" only belongs to a pad_axis"};
    return b;
}

}  // namespace

bool Input::load_map_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        log_error("input map: cannot read '" + path + "'");
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return load_map_json(ss.str(), path);
}

bool Input::load_map_json(const std::string& text, const std::string& origin) {
    const Value root = parse_json(text);
    if (root.is_discarded()) {
        log_error(origin + ": the input map is not valid JSON (or nests too deep)");
        return false;
    }
    if (!root.is_object() || !root.contains("actions") || !root["actions"].is_object()) {
        log_error(origin + ": the input map has no \"actions\" object");
        return false;
    }

    // Loading a map starts every action released.
    defs_.clear();
    states_.clear();
    state_index_.clear();
    forget_lookups();
    unknown_logged_.clear();

    for (const auto& [name, entry] : root["actions"].items()) {
        const std::string where = origin + ": action '" + name + "': ";
        if (!entry.is_object()) {
            log_error(where + "not an object; skipped");
            continue;
        }
        ActionDef def;
        def.name = name;
        bool ok = true;
        for (const auto& [field, v] : entry.items()) {
            if (field == "deadzone") {
                if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() >= 1.0) {
                    log_error(where + "\"deadzone\" is not a number in 0..1; skipped");
                    ok = false;
                } else {
                    def.deadzone = v.get<float>();
                }
            } else if (field == "key_ramp") {
                if (!v.is_number() || !(v.get<double>() >= 0.0) || v.get<double>() > 10.0) {
                    log_error(where + "\"key_ramp\" is not a number of seconds in 0..10; skipped");
                    ok = false;
                } else {
                    def.key_ramp = v.get<float>();
                }
            } else if (field != "events") {
                log_error(where + "unknown field '" + field + "'; skipped");
                ok = false;
            }
        }
        if (!ok) continue;
        if (entry.contains("events")) {
            const Value& events = entry["events"];
            if (!events.is_array()) {
                log_error(where + "\"events\" is not a list; skipped");
                continue;
            }
            int index = 0;
            for (const auto& ev : events) {
                try {
                    def.bindings.push_back(parse_binding(ev));
                } catch (const EntryError& err) {
                    log_error(where + "event " + std::to_string(index) + ": " + err.text + "; event skipped");
                }
                ++index;
            }
        }
        add_action(std::move(def));
    }
    return true;
}

}  // namespace orv
