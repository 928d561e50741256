// The office's node-free rules: the typed-command tables of each page, the
// numbered buttons, the language list, the text panel's width by window shape,
// the cash a career reset keeps and the airline swap with the rival.
#include "game/screens/rules/office_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orvanta::OfficeAction;
using orvanta::OfficePage;
using A = OfficeAction;

struct CommandCase {
    OfficePage page;
    const char* command;
    // Compared as a whole vector, so both the set of actions and their order count; an empty
    // vector means the command does nothing.
    std::vector<OfficeAction> actions;  // in the order they act
};

// Each row of the table below becomes a test of its own, so one wrong command does not hide the
// results of the others.
class OfficeCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(OfficeCommands, RunEveryMatchingTestOfThePageInTableOrder) {
    const CommandCase& c = GetParam();
    EXPECT_EQ(orvanta::office_command_actions(c.page, c.command), c.actions) << c.command;
}

// A command can match several entries, and each match acts. On the main page "12" matches both "1"
// and "2" and opens the airline page, then the character page; on the airline page "38" picks
// airline 3 and then cancels. Matching minds the case, so "Exit" works and "EXIT" does not. The
// same text also depends on the page: "8" exits from the main page but returns to it from the
// settings.
INSTANTIATE_TEST_SUITE_P(
    Table, OfficeCommands,
    ::testing::Values(
        // Main page: words and numbers, several at once, case-sensitive, no tips command.
        CommandCase{OfficePage::Main, "airline", {A::OpenAirline}},
        CommandCase{OfficePage::Main, "1", {A::OpenAirline}},
        CommandCase{OfficePage::Main, "character", {A::OpenCharacter}},
        CommandCase{OfficePage::Main, "settings", {A::OpenSettings}},
        CommandCase{OfficePage::Main, "manual", {A::OpenControls}},
        CommandCase{OfficePage::Main, "4", {A::OpenControls}},
        CommandCase{OfficePage::Main, "Exit", {A::Exit}}, CommandCase{OfficePage::Main, "8", {A::Exit}},
        CommandCase{OfficePage::Main, "12", {A::OpenAirline, A::OpenCharacter}},
        CommandCase{OfficePage::Main, "tips", {}}, CommandCase{OfficePage::Main, "6", {}},
        CommandCase{OfficePage::Main, "EXIT", {}}, CommandCase{OfficePage::Main, "", {}},
        // Airline page: the seven names by their fragments, numbers, cancel.
        CommandCase{OfficePage::Airline, "Lifthans", {A::Airline1}},
        CommandCase{OfficePage::Airline, "LIFTHANS", {}},
        CommandCase{OfficePage::Airline, "Aviasia", {A::Airline2}},
        CommandCase{OfficePage::Airline, "Nordic", {A::Airline3}},
        CommandCase{OfficePage::Airline, "classic", {A::Airline4}},
        CommandCase{OfficePage::Airline, "fleet", {A::Airline5}},
        CommandCase{OfficePage::Airline, "goal", {A::Airline6}},
        CommandCase{OfficePage::Airline, "green", {A::Airline7}},
        CommandCase{OfficePage::Airline, "7", {A::Airline7}},
        CommandCase{OfficePage::Airline, "cancel", {A::CancelPage}},
        CommandCase{OfficePage::Airline, "38", {A::Airline3, A::CancelPage}},
        CommandCase{OfficePage::Airline, "airline", {}},
        // The other pages answer cancel alone.
        CommandCase{OfficePage::Character, "cancel", {A::CancelPage}},
        CommandCase{OfficePage::Character, "2", {}}, CommandCase{OfficePage::Settings, "8", {A::MainPage}},
        CommandCase{OfficePage::Settings, "1", {}},
        CommandCase{OfficePage::Controls, "cancel", {A::MainPage}},
        CommandCase{OfficePage::Tips, "8", {A::MainPage}}, CommandCase{OfficePage::Tips, "CANCEL", {}}));

TEST(OfficeButtons, NumberedButtonsActByThePageOnShow) {
    struct Case {
        OfficePage page;
        int number;
        // Empty when the button does nothing on that page.
        std::optional<OfficeAction> action;
    };
    // Buttons and typed numbers are separate tables and differ in places. On the main page button
    // 6 opens the tips while a typed "6" does nothing, and button 8 gives ExitAlways where a typed
    // "8" gives Exit. On the airline page button 8 gives MainPage where a typed "8" gives
    // CancelPage. A change to one table must not be copied blindly to the other.
    const Case cases[] = {
        {OfficePage::Main, 1, A::OpenAirline},    {OfficePage::Main, 2, A::OpenCharacter},
        {OfficePage::Main, 3, A::OpenSettings},   {OfficePage::Main, 4, A::OpenControls},
        {OfficePage::Main, 5, std::nullopt},      {OfficePage::Main, 6, A::OpenTips},
        {OfficePage::Main, 7, std::nullopt},      {OfficePage::Main, 8, A::ExitAlways},
        {OfficePage::Airline, 1, A::Airline1},    {OfficePage::Airline, 5, A::Airline5},
        {OfficePage::Airline, 7, A::Airline7},    {OfficePage::Airline, 8, A::MainPage},
        {OfficePage::Character, 1, std::nullopt}, {OfficePage::Character, 8, A::MainPage},
        {OfficePage::Settings, 3, std::nullopt},  {OfficePage::Settings, 8, A::MainPage},
        {OfficePage::Controls, 8, A::MainPage},   {OfficePage::Tips, 6, std::nullopt},
        {OfficePage::Tips, 8, A::MainPage},       {OfficePage::Main, 0, std::nullopt},
        {OfficePage::Main, 9, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orvanta::office_button_action(c.page, c.number), c.action)
            << static_cast<int>(c.page) << " / " << c.number;
    // Reads the airline number back from the button's action, so button n must lead to airline n.
    // The optional is dereferenced unchecked, which relies on all seven buttons having an action
    // on this page.
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(orvanta::displayed_airline(*orvanta::office_button_action(OfficePage::Airline, n)), n);
    // Zero is the answer for an action that chooses no airline.
    EXPECT_EQ(orvanta::displayed_airline(A::MainPage), 0);
}

TEST(OfficePages, OnlyTheSixPageNumbersNameAPage) {
    // The enum values are the page numbers themselves, with a gap at 5, so renumbering the enum
    // would break the conversion in both directions.
    for (int n : {0, 1, 2, 3, 4, 6}) EXPECT_EQ(static_cast<int>(*orvanta::office_page(n)), n);
    for (int n : {-1, 5, 7, 8, 99}) EXPECT_FALSE(orvanta::office_page(n).has_value()) << n;
}

TEST(OfficeLanguages, TheListsEntriesAndTheirCodes) {
    // The position in this array is the entry's index in the language list. Both directions are
    // checked, so that "pt" gives 3 and 3 gives "pt"; reordering the list on one side only would
    // fail.
    const char* codes[] = {"en", "fr", "es", "pt", "de", "zh", "ja"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_STREQ(orvanta::office_language_code(i), codes[i]);
        EXPECT_EQ(orvanta::office_language_entry(codes[i]), i);
    }
    // An index outside the list gives a null pointer, so a caller has to check before using it as
    // text. The -1 that an unknown code yields leads to the same null when passed back in.
    EXPECT_EQ(orvanta::office_language_code(-1), nullptr);
    EXPECT_EQ(orvanta::office_language_code(7), nullptr);
    EXPECT_EQ(orvanta::office_language_entry("it"), -1);
    EXPECT_EQ(orvanta::office_language_entry(""), -1);
}

TEST(OfficeLayout, TheTextPanelWidensInNarrowWindows) {
    struct Case {
        int w, h;
        float ratio;
    };
    // Narrow windows get 1 + (1.9 - width / height): 1680 / 1050 = 1.6 gives 1.3. From 1.7 on the
    // ratio is plain 1.0, so the width jumps there, as the formula would still give 1.2. A window
    // of 0 x 0 must also give 1.0, not a division by zero.
    const Case cases[] = {{1024, 768, 1.0f + (1.9f - 1024.0f / 768.0f)},  // 4:3, about 1.57
                          {1680, 1050, 1.3f},                             // 16:10
                          {1920, 1080, 1.0f},                             // 16:9, 1.78
                          {1700, 1000, 1.0f},                             // exactly 1.7
                          {2560, 1080, 1.0f},
                          {0, 0, 1.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(orvanta::office_panel_ratio(c.w, c.h), c.ratio, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(orvanta::office_panel_ratio(1024, 768), 1.5667f, 1e-3);
}

TEST(OfficeReset, TheNewCareerKeepsTheLargerCash) {
    // Cash is kept only when it is above 418,000. Exactly 418,000 gives an empty result, as do
    // smaller and negative sums.
    EXPECT_EQ(orvanta::reset_cash_to_keep(1000000), 1000000.0);
    EXPECT_EQ(orvanta::reset_cash_to_keep(418001), 418001.0);
    EXPECT_FALSE(orvanta::reset_cash_to_keep(418000).has_value());
    EXPECT_FALSE(orvanta::reset_cash_to_keep(200000).has_value());
    EXPECT_FALSE(orvanta::reset_cash_to_keep(-5).has_value());
}

// Builds one slash-separated record per rival with the airline as the eighth field. The seventh
// field counts up from 1, so each record stays recognisable: {2, 5} gives "1/2/3/0/4/5/1/2" and
// "1/2/3/0/4/5/2/5".
orv::Value rivals(const std::vector<int>& airlines) {
    orv::Value npcs = orv::Value::array();
    int xp = 1;
    for (int a : airlines) npcs.push_back("1/2/3/0/4/5/" + std::to_string(xp++) + "/" + std::to_string(a));
    return npcs;
}

TEST(OfficeAirlineSwap, TheRivalWhoHoldsTheNewAirlineTakesThePlayersOld) {
    struct Case {
        const char* name;
        std::vector<int> airlines;  // the rivals' airlines before
        int player, chosen;
        // The zero-based index of the changed record, or empty when no record changes.
        std::optional<size_t> rewritten;
        std::vector<int> after;
    };
    // In the first case the player moves from airline 3 to 5, so the rival at index 4, who held 5,
    // gets 3. With two holders only the last one is rewritten and the one at index 1 keeps 5. A
    // player's airline outside 1 to 7, here 0 or 12, is never handed to a rival.
    const Case cases[] = {
        {"fifth rival holds 5", {1, 2, 4, 6, 5, 7}, 3, 5, 4, {1, 2, 4, 6, 3, 7}},
        {"own airline: nobody changes", {1, 2, 4, 6, 5, 7}, 3, 3, std::nullopt, {1, 2, 4, 6, 5, 7}},
        {"the last of two holders", {2, 5, 4, 6, 5, 7}, 3, 5, 4, {2, 5, 4, 6, 3, 7}},
        {"no airline of the player's: nobody gets none",
         {1, 2, 4, 6, 5, 7},
         0,
         5,
         std::nullopt,
         {1, 2, 4, 6, 5, 7}},
        {"an edited airline past 7", {1, 2, 4, 6, 5, 7}, 12, 5, std::nullopt, {1, 2, 4, 6, 5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orv::Value npcs = rivals(c.airlines);
        // Rewrites npcs in place, so the loop below reads the records as they stand after the
        // swap.
        EXPECT_EQ(orvanta::swap_airline_with_rival(npcs, c.player, c.chosen), c.rewritten);
        ASSERT_EQ(npcs.size(), c.after.size());
        for (size_t i = 0; i < npcs.size(); ++i) {
            EXPECT_EQ(orvanta::rival_airline_field(npcs[i].get<std::string>()), std::to_string(c.after[i]))
                << i;
            // Every other field of the record stays as it was.
            EXPECT_EQ(npcs[i].get<std::string>().rfind("1/2/3/0/4/5/" + std::to_string(i + 1) + "/", 0), 0u);
        }
    }
}

TEST(OfficeAirlineSwap, RecordsThatAreNoRivalRecordsAreLeftAlone) {
    orv::Value npcs = orv::Value::array();
    npcs.push_back(5);        // not a text
    npcs.push_back("1/2/3");  // too short to hold an airline
    npcs.push_back("1/2/3/0/4/5/9/5/extra");
    // Looked up before the swap, which takes airline 5 away from the record. The index counts the
    // skipped entries too, hence 2.
    EXPECT_EQ(orvanta::rival_holding(npcs, 5), 2u);
    EXPECT_EQ(orvanta::swap_airline_with_rival(npcs, 3, 5), 2u);
    // Only the airline field is replaced; the text after it survives.
    EXPECT_EQ(npcs[2].get<std::string>(), "1/2/3/0/4/5/9/3/extra");
    EXPECT_EQ(npcs[1].get<std::string>(), "1/2/3");
    // A value that is not a list gives an empty result, not a failure.
    orv::Value not_a_list = "x";
    EXPECT_FALSE(orvanta::swap_airline_with_rival(not_a_list, 3, 5).has_value());
}

}  // namespace
