#pragma once
// The controls help of the flight: one row per control, its translated name
// and the keys (or pad buttons and sticks) that the input map binds to its
// actions. Built from the loaded input map every time, so that the help can
// never name a key the game does not use.
#include <string>
#include <vector>

namespace orv {
class Input;
struct ActionBinding;
}  // namespace orv

namespace orvanta {

// One control of the help: a translation key and the parts it lists, in the
// order shown ("nose down / up" lists "up" then "down"); a part may gather
// several actions (the throttle keys and the throttle axis both raise it).
struct HelpRow {
    const char* name_key;
    std::vector<std::vector<const char*>> parts;
};
// The rows the flight's help shows, in order.
const std::vector<HelpRow>& flight_help_rows();

enum class HelpColumn { Keyboard, Pad };

// How one binding is written for the player: a keyboard key as its key cap
// reads (arrows as arrows), a pad button or stick half by its usual short
// name ("A", "LB", "D-pad ↓", "LS ↑", "RT"). Empty for a binding of the other
// column and for mouse buttons.
std::string binding_label(const orv::ActionBinding& b, HelpColumn column);
// The labels of an action's bindings for one column, in the map's order,
// each once.
std::vector<std::string> action_labels(const orv::Input& in, const char* action, HelpColumn column);

// The whole text of one column: its translated heading, a blank line, then a
// line "<name>: <keys>" per row with at least one binding, the keys of one
// part joined by ", " and the parts by " / ".
std::string controls_help_text(const orv::Input& in, HelpColumn column);

}  // namespace orvanta
