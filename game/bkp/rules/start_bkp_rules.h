#pragma once
// What the older start screen reads of a loaded save, without nodes: the
// fields it needs, each checked before use, and the screen it moves on to.
#include <string>
#include <vector>

#include "orv/value.h"

namespace orvanta {

// One line per field the screen reads that the save lacks or holds in a form
// it cannot use: the stamp "saved_on_Date", "vnumber", the player's cash, the
// plane list and "company_ID". Empty for a complete save.
std::vector<std::string> older_start_gaps(const orv::Value& data);

// Where the screen goes once the boot text is typed: the office on its
// airline page (office_op 1) while no airline is chosen (also when
// "company_ID" is missing or no number), else the main menu.
struct OlderStartExit {
    std::string scene;
    int office_op = -1;  // -1: left as it is
};
OlderStartExit older_start_exit(const orv::Value& data);

}  // namespace orvanta
