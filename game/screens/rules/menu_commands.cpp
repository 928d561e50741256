/*
 * Turns the text of the menu's input field into a list of actions: first_line cuts out the
 * command, and menu_command_actions searches it for the table's fragments, leaving the caller to
 * carry the actions out.
 */
#include "game/screens/rules/menu_commands.h"

namespace orvanta {

std::vector<MenuAction> menu_command_actions(std::string_view command) {
    std::vector<MenuAction> out;
    if (command.empty()) return out;
    for (const MenuCommandTest& test : kMenuCommandTests) {
        bool match = false;
        for (const char* fragment : test.fragments)
            if (fragment && command.find(fragment) != std::string_view::npos) match = true;
        if (!match) continue;
        // A test adds its action once even if both fragments match, as in "hangar 3".
        out.push_back(test.action);
        if (test.action == MenuAction::Reset) break;
    }
    return out;
}

std::string_view first_line(std::string_view text) {
    const size_t end = text.find_first_of("\r\n");
    return end == std::string_view::npos ? text : text.substr(0, end);
}

}  // namespace orvanta
