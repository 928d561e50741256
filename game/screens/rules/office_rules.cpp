/*
 * Turns typed commands and numbered buttons on the office's pages into OfficeAction values, and
 * holds the rules for changing airline. Both input routes take the current page, because the same
 * number means different things on different pages. The functions only name the action, and the
 * caller performs it. The one function here that changes data is swap_airline_with_rival, which
 * rewrites a single rival record in the list it is given.
 */
#include "game/screens/rules/office_rules.h"

#include "game/data/crew_records.h"
#include "game/data/person_records.h"

namespace orvanta {

// Numbers 5 and 7 have no page and give nullopt, just as numbers out of range do.
std::optional<OfficePage> office_page(int number) {
    switch (number) {
        case 0:
            return OfficePage::Main;
        case 1:
            return OfficePage::Airline;
        case 2:
            return OfficePage::Character;
        case 3:
            return OfficePage::Settings;
        case 4:
            return OfficePage::Controls;
        case 6:
            return OfficePage::Tips;
        default:
            return std::nullopt;
    }
}

int displayed_airline(OfficeAction action) {
    // This and airline_action rely on the seven airline actions standing next to each other in the
    // enum, in order. Another value placed among them would shift the numbers.
    const int a = static_cast<int>(action) - static_cast<int>(OfficeAction::Airline1) + 1;
    return a >= 1 && a <= 7 ? a : 0;
}

namespace {

OfficeAction airline_action(int n) {
    return static_cast<OfficeAction>(static_cast<int>(OfficeAction::Airline1) + n - 1);
}

}  // namespace

std::vector<OfficeCommandTest> office_command_tests(OfficePage page) {
    switch (page) {
        // Fragments leave out the first letter, so "Airline" and "airline" both match a
        // case-sensitive search.
        case OfficePage::Main:
            // No typed command opens the tips page; button 6 does.
            return {{OfficeAction::OpenAirline, {"line", "1"}},
                    {OfficeAction::OpenCharacter, {"char", "2"}},
                    {OfficeAction::OpenSettings, {"etti", "3"}},
                    {OfficeAction::OpenControls, {"anual", "4"}},
                    {OfficeAction::Exit, {"xit", "8"}}};
        case OfficePage::Airline:
            return {{airline_action(1), {"ifthans", "1"}}, {airline_action(2), {"viasia", "2"}},
                    {airline_action(3), {"ordic", "3"}},   {airline_action(4), {"lassic", "4"}},
                    {airline_action(5), {"leet", "5"}},    {airline_action(6), {"oal", "6"}},
                    {airline_action(7), {"reen", "7"}},    {OfficeAction::CancelPage, {"ancel", "8"}}};
        case OfficePage::Character:
            return {{OfficeAction::CancelPage, {"ancel", "8"}}};
        case OfficePage::Settings:
        case OfficePage::Controls:
        case OfficePage::Tips:
            return {{OfficeAction::MainPage, {"ancel", "8"}}};
    }
    return {};
}

std::vector<OfficeAction> office_command_actions(OfficePage page, std::string_view command) {
    std::vector<OfficeAction> out;
    if (command.empty()) return out;
    for (const OfficeCommandTest& test : office_command_tests(page)) {
        bool match = false;
        for (const char* fragment : test.fragments)
            if (fragment && command.find(fragment) != std::string_view::npos) match = true;
        // There is no stop after a match, so "12" on the main page gives OpenAirline and then
        // OpenCharacter.
        if (match) out.push_back(test.action);
    }
    return out;
}

std::optional<OfficeAction> office_button_action(OfficePage page, int number) {
    if (number < 1 || number > 8) return std::nullopt;
    if (page == OfficePage::Main) {
        switch (number) {
            case 1:
                return OfficeAction::OpenAirline;
            case 2:
                return OfficeAction::OpenCharacter;
            case 3:
                return OfficeAction::OpenSettings;
            case 4:
                return OfficeAction::OpenControls;
            case 6:
                return OfficeAction::OpenTips;
            case 8:
                // The button gives ExitAlways, whereas typing "8" on this page gives Exit, so the
                // two ways out can be handled differently.
                return OfficeAction::ExitAlways;
            default:
                return std::nullopt;
        }
    }
    // Button 8 returns to the main page from every other page. On the airline and character pages
    // a typed "8" gives CancelPage instead.
    if (number == 8) return OfficeAction::MainPage;
    // Only 1 to 7 get this far, which is exactly the range airline_action can turn into an
    // airline.
    if (page == OfficePage::Airline) return airline_action(number);
    return std::nullopt;
}

const char* office_language_code(int entry) {
    static constexpr const char* kCodes[] = {"en", "fr", "es", "pt", "de", "zh", "ja"};
    return entry >= 0 && entry < 7 ? kCodes[entry] : nullptr;
}

int office_language_entry(std::string_view code) {
    for (int i = 0; i < 7; ++i)
        if (code == office_language_code(i)) return i;
    return -1;
}

float office_panel_ratio(int width, int height) {
    if (width <= 0 || height <= 0) return 1.0f;
    const double r = static_cast<double>(width) / height;
    // A 1024 x 768 window has r = 1.33 and gives about 1.57, while 1920 x 1080 gives 1. The value
    // does not fade out smoothly: just under 1.7 it is still about 1.2, then it drops to 1.
    return r < 1.7 ? static_cast<float>(1.0 + (1.9 - r)) : 1.0f;
}

std::optional<double> reset_cash_to_keep(double old_cash) {
    // Cash exactly equal to the starting sum gives nullopt as well.
    if (old_cash > kStartCash) return old_cash;
    return std::nullopt;
}

std::string rival_airline_field(std::string_view record) {
    const std::vector<std::string_view> f = split_fields(record);
    // The airline is the eighth field. A shorter record gives an empty text, which matches no
    // airline number.
    return f.size() > 7 ? std::string(f[7]) : std::string();
}

std::optional<size_t> rival_holding(const orv::Value& npcs, int airline) {
    if (!npcs.is_array()) return std::nullopt;
    const std::string wanted = std::to_string(airline);
    std::optional<size_t> found;
    for (size_t i = 0; i < npcs.size(); ++i) {
        const orv::Value& r = npcs[i];
        // The loop runs on after a match, so the last of several holders wins. Numbers are
        // compared as text, so a field of "05" does not match 5.
        if (r.is_string() && rival_airline_field(r.get_ref<const std::string&>()) == wanted) found = i;
    }
    return found;
}

std::optional<size_t> swap_airline_with_rival(orv::Value& npcs, int player_airline, int new_airline) {
    // A player airline outside 1 to 7 must not be written into a rival's record, so the list stays
    // as it is.
    if (player_airline < 1 || player_airline > 7) return std::nullopt;
    const std::optional<size_t> at = rival_holding(npcs, new_airline);
    if (!at) return std::nullopt;
    const std::string record = npcs[*at].get<std::string>();
    const std::vector<std::string_view> views = split_fields(record);
    std::vector<std::string> fields(views.begin(), views.end());
    // Index 7 exists because rival_holding has just matched a number in that field. If the player
    // holds 2 and picks 5, the rival that held 5 now gets 2; the player's own airline is not
    // changed here.
    fields[7] = std::to_string(player_airline);
    npcs[*at] = join_fields(fields);
    return at;
}

}  // namespace orvanta
