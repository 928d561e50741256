#pragma once
// The main menu's typed commands. A command is tested against a table of
// case-sensitive fragments in table order and every test that matches acts,
// so one command may do several things ("12" asks for the shop, then for the
// office; the last scene asked for is the one that opens).
//
// One exception keeps the career safe: a test that matches "reset" deletes
// the career, so the command ends there and no later test acts on the
// deleted career (the tests before it have already acted).
#include <array>
#include <string_view>
#include <vector>

namespace orvanta {

enum class MenuAction { Quit, Clear, Stats, Shop, Office, Reset, Flight, Hangar };

struct MenuCommandTest {
    MenuAction action;
    std::array<const char*, 2> fragments;  // the second may be null
};

// The tests in the order they run.
inline constexpr std::array<MenuCommandTest, 8> kMenuCommandTests = {{
    {MenuAction::Quit, {"quit", nullptr}},
    {MenuAction::Clear, {"clear", nullptr}},
    {MenuAction::Stats, {"tats", "4"}},
    {MenuAction::Shop, {"lane", "1"}},
    {MenuAction::Office, {"ffice", "2"}},
    {MenuAction::Reset, {"reset", nullptr}},
    {MenuAction::Flight, {"light", "5"}},
    {MenuAction::Hangar, {"angar", "3"}},
}};

// The actions a command asks for, in the order they act.
std::vector<MenuAction> menu_command_actions(std::string_view command);

// The first line of a field's text: the command.
std::string_view first_line(std::string_view text);

}  // namespace orvanta
