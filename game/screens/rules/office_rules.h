#pragma once
// The office's rules, free of nodes: which typed commands each terminal page
// answers, what the numbered buttons do on each page, the language list's
// entries, the text panel's width by window shape, the airline swap with the
// rival who flies the new airline, and the cash a career reset keeps.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orv/value.h"

namespace orvanta {

// The office's pages (its `office_op`); there is no page 5 or 7.
enum class OfficePage { Main = 0, Airline = 1, Character = 2, Settings = 3, Controls = 4, Tips = 6 };
// The page of a number, or none for a number that names no page.
std::optional<OfficePage> office_page(int number);

// What a typed command or a numbered button asks of the office.
enum class OfficeAction {
    OpenAirline,    // the airline page
    OpenCharacter,  // the character page (the figure panel opens)
    OpenSettings,   // the settings page
    OpenControls,   // the controls manual
    OpenTips,       // the tips panel
    Airline1,       // an airline put on display, 1 to 7 in order
    Airline2,
    Airline3,
    Airline4,
    Airline5,
    Airline6,
    Airline7,
    Exit,        // typed exit: leaves unless the save has no airline
    ExitAlways,  // main page button 8: leaves in any case
    CancelPage,  // back to the main page, the side panels hidden first
    MainPage,    // back to the main page
};
// The airline (1-7) an Airline action puts on display; 0 for the other actions.
int displayed_airline(OfficeAction action);

struct OfficeCommandTest {
    OfficeAction action;
    std::array<const char*, 2> fragments;  // case-sensitive parts of the command; the second may be null
};

// The tests of a page in the order they run. Every test that matches acts,
// and only the tests of the page on show when Enter was pressed run.
std::vector<OfficeCommandTest> office_command_tests(OfficePage page);
// The actions a command asks for on `page`, in the order they act.
std::vector<OfficeAction> office_command_actions(OfficePage page, std::string_view command);
// What numbered button `number` (1-8) does on `page`; none for "nothing".
std::optional<OfficeAction> office_button_action(OfficePage page, int number);

// The language list: entry 0-6 and the code it stores.
const char* office_language_code(int entry);  // null outside 0-6
// The entry a code selects; -1 for a code the list does not hold.
int office_language_entry(std::string_view code);

// The text panel's stretch ratio in a window of `width` x `height`:
// 1 + (1.9 - r) for a ratio r below 1.7, else 1 (4:3 about 1.57, 16:10 1.3).
float office_panel_ratio(int width, int height);

// The career reset keeps the larger of the old cash and the new career's.
inline constexpr double kStartCash = 418000;
// The cash to write after the reset, or none when the new career's default stands.
std::optional<double> reset_cash_to_keep(double old_cash);

// The rival record's airline field (the eighth), as text.
std::string rival_airline_field(std::string_view record);
// The position in `npcs` of the last rival whose airline field equals `airline`
// written as text; none when no rival holds it.
std::optional<size_t> rival_holding(const orv::Value& npcs, int airline);
// The airline change: the rival who holds `new_airline` takes `player_airline`
// (its record rewritten at the same position). A rival is rewritten only when
// the player's airline is a real one (1-7), so an edited save never gives a
// rival no airline. Returns the position rewritten, if any.
std::optional<size_t> swap_airline_with_rival(orv::Value& npcs, int player_airline, int new_airline);

}  // namespace orvanta
