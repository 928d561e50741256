#pragma once
// Which row of which check list a step name ticks. The cockpit's check list
// holds three lists; the flight mode chooses the one that is shown and ticks.
#include <string_view>

namespace orvanta {

enum class CheckListKind { Route, Training, Circuit };

// A follow-path flight uses the circuit list, the training flight the
// training list, every other flight the route list.
CheckListKind check_list_for(bool followPathMode, bool trainingSession);

// The node name of the list ("Route", "Training", "Circuit").
const char* check_list_node(CheckListKind kind);

// The row node that `step` ticks in that list, or nullptr when the list has
// no such step. The "ATC" row is a reminder that no event ticks, so no step
// name reaches it.
const char* check_list_row(CheckListKind kind, std::string_view step);

}  // namespace orvanta
