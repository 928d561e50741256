// The office in the headless tree with its real scene: the typed commands of
// every page and the page or screen each leads to, the numbered buttons, the
// airline change swapping airlines with the rival, the career reset's cash
// rule, the language list, the player figure panel, and the ways out.
#include <filesystem>

#include "career_fixture.h"
#include "game/data/crew_records.h"
#include "game/data/fleet.h"
#include "game/data/person_records.h"
#include "game/panels/ControlsManual.h"
#include "game/panels/OfficeTerminal.h"
#include "game/panels/PanelHireOP.h"
#include "game/screens/Office.h"
#include "orv/ui/option_button.h"

namespace {

using careertest::CareerScene;
using orvanta::Office;

// The rivals of these tests: XP 1 to 6, the airlines other than the player's 3.
const std::vector<int> kRivalAirlines = {1, 2, 4, 6, 5, 7};

class OfficeScreen : public CareerScene {
protected:
    void SetUp() override {
        CareerScene::SetUp();
        // The real office, not the fixture's stand-in.
        std::filesystem::remove(stand_ins.str() + "/Scenes/GamesScenes/CompS.scene.json");
        orv::resources().clear();
        start_career();
    }
    // The player flies airline 3 among the six rivals, with a male figure.
    void start_career() {
        gm->data["company_ID"] = 3;
        orv::Value npcs = orv::Value::array();
        for (size_t i = 0; i < kRivalAirlines.size(); ++i)
            npcs.push_back("1/2/3/0/4/5/" + std::to_string(i + 1) + "/" + std::to_string(kRivalAirlines[i]));
        gm->data["npcs"] = npcs;
        gm->data["pilot"] = "2/1/7/0/3/4/male";
        gm->save_game();
    }
    void open_office(int page = 0) {
        gm->office_op = page;
        open("CompS");
        ui.frames();  // the command field takes the keyboard
        office = dynamic_cast<Office*>(tree.current_scene());
        ASSERT_NE(office, nullptr);
    }
    void enter(const std::string& command) {
        ui.type(command);
        ui.key("Return", true);
        ui.key("Return", false);
    }
    bool shown(const std::string& path) {
        auto* c = at<orv::CanvasItem>(path);
        return c && c->is_visible_in_tree();
    }
    // Which panels show, as letters: A airline, H figure, S settings, M manual, T tips.
    std::string panels() {
        std::string s;
        if (shown(Office::kAirlinePanel)) s += 'A';
        if (shown(Office::kFigurePanel)) s += 'H';
        if (shown(Office::kSettingsPanel)) s += 'S';
        if (shown(Office::kManualPanel)) s += 'M';
        if (shown(Office::kTipsPanel)) s += 'T';
        return s;
    }
    orvanta::OfficeTerminal* terminal() { return at<orvanta::OfficeTerminal>(Office::kTerminal); }
    orvanta::PanelHireOP* figure_panel() { return at<orvanta::PanelHireOP>(Office::kFigurePanel); }
    std::string rival_airline(size_t i) {
        return orvanta::rival_airline_field(gm->data["npcs"][i].get<std::string>());
    }
    Office* office = nullptr;
};

// --- the command table ---------------------------------------------------------------------

struct CommandCase {
    int start;  // the page on show: opened at set-up (0-3) or by its button from the main page (4, 6)
    const char* command;
    const char* screen;  // the screen after the frame
    int page;            // the office's page after it (when it stays)
    int terminal_page;   // the page the text box typed last
    const char* panels;  // the panels on show
    int on_display;      // the office's airline on display
};

class OfficeCommandTable : public OfficeScreen, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(OfficeCommandTable, ATypedCommandLeadsToItsPageOrScreen) {
    const CommandCase& c = GetParam();
    SCOPED_TRACE(std::string("page ") + std::to_string(c.start) + ", command '" + c.command + "'");
    open_office(c.start <= 3 ? c.start : 0);
    if (c.start > 3) office->press_number(c.start);
    ASSERT_EQ(office->office_op, c.start);
    const orv::Value pilot_before = gm->data["pilot"];
    enter(c.command);
    ui.frames();
    EXPECT_EQ(scene_name(), c.screen);
    if (std::string(c.screen) != "CompS") {
        EXPECT_EQ(gm->office_op, 0) << "every way out but the language list sets the page back";
        return;
    }
    EXPECT_EQ(office->office_op, c.page);
    EXPECT_EQ(terminal()->page(), c.terminal_page);
    EXPECT_EQ(panels(), c.panels);
    EXPECT_EQ(office->company_ID, c.on_display);
    EXPECT_EQ(at<orv::LineEdit>(Office::kCommand)->text(), "") << "the field is emptied";
    // Leaving the character page by command leaves the figure as it was.
    if (c.start == 2) {
        EXPECT_EQ(gm->data["pilot"], pilot_before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OfficeCommandTable,
    ::testing::Values(
        // The main page.
        CommandCase{0, "airline", "CompS", 1, 1, "", 0}, CommandCase{0, "1", "CompS", 1, 1, "", 0},
        CommandCase{0, "char", "CompS", 2, 2, "H", 0}, CommandCase{0, "3", "CompS", 3, 3, "S", 0},
        CommandCase{0, "settings", "CompS", 3, 3, "S", 0}, CommandCase{0, "manual", "CompS", 4, 3, "M", 0},
        CommandCase{0, "12", "CompS", 2, 2, "H", 0},  // the airline page, then the character page
        CommandCase{0, "6", "CompS", 0, 0, "", 0},    // no typed command opens the tips
        CommandCase{0, "hello", "CompS", 0, 0, "", 0}, CommandCase{0, "Exit", "MainMenu", 0, 0, "", 0},
        CommandCase{0, "8", "MainMenu", 0, 0, "", 0},
        // The airline page.
        CommandCase{1, "Lifthans", "CompS", 1, 1, "A", 1}, CommandCase{1, "LIFTHANS", "CompS", 1, 1, "", 0},
        CommandCase{1, "5", "CompS", 1, 1, "A", 5}, CommandCase{1, "reen", "CompS", 1, 1, "A", 7},
        CommandCase{1, "cancel", "CompS", 0, 0, "", 3},  // the player's own airline back on display
        CommandCase{1, "char", "CompS", 1, 1, "", 0},    // main-page commands do nothing here
        // The character, settings, controls and tips pages answer cancel alone.
        CommandCase{2, "cancel", "CompS", 0, 0, "", 0}, CommandCase{2, "1", "CompS", 2, 2, "H", 0},
        CommandCase{3, "8", "CompS", 0, 0, "", 0}, CommandCase{3, "Exit", "CompS", 3, 3, "S", 0},
        CommandCase{4, "cancel", "CompS", 0, 0, "", 0}, CommandCase{4, "2", "CompS", 4, 3, "M", 0},
        CommandCase{6, "8", "CompS", 0, 0, "", 0}, CommandCase{6, "1", "CompS", 6, 6, "T", 0}));

TEST_F(OfficeScreen, NumberedButtonsActByThePageOnShow) {
    open_office();
    const std::string buttons = std::string(Office::kButtons) + "/";
    ASSERT_TRUE(ui.click(buttons + "5"));  // nothing on the main page
    EXPECT_EQ(office->office_op, 0);
    ASSERT_TRUE(ui.click(buttons + "6"));
    EXPECT_EQ(office->office_op, 6);
    EXPECT_EQ(panels(), "T");
    ASSERT_TRUE(ui.click(buttons + "3"));  // nothing on the tips page
    EXPECT_EQ(office->office_op, 6);
    ASSERT_TRUE(ui.click(buttons + "8"));
    EXPECT_EQ(office->office_op, 0);
    EXPECT_EQ(panels(), "");
    ASSERT_TRUE(ui.click(buttons + "1"));
    ASSERT_TRUE(ui.click(buttons + "6"));  // airline 6 on display on the airline page
    EXPECT_EQ(office->company_ID, 6);
    EXPECT_EQ(panels(), "A");
    EXPECT_EQ(at<orv::TextureRect>(std::string(Office::kAirlinePanel) + "/logoFrame/texLgo")
                  ->get_property("texture"),
              "Assets/UI/logos/lgo6.png");
    EXPECT_EQ(at<orv::TextureRect>(std::string(Office::kAirlinePanel) + "/imgFrame/texImg")
                  ->get_property("texture"),
              "Assets/UI/logos/img6.png");
    auto* descp = at<orv::Label>(std::string(Office::kAirlinePanel) + "/Descp");
    EXPECT_EQ(descp->text().rfind("Style:\n\n", 0), 0u);
    EXPECT_GT(descp->text().size(), std::string("Style:\n\n").size());
    ASSERT_TRUE(ui.click(buttons + "8"));  // the main page
    EXPECT_EQ(panels(), "");
    ASSERT_TRUE(ui.click(buttons + "4"));
    EXPECT_EQ(panels(), "M");
}

TEST_F(OfficeScreen, TheControlsPageRetypesTheManualFromTheInputMap) {
    open_office();
    office->press_number(4);
    auto* manual = at<orvanta::ControlsManual>(Office::kControls);
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->labels(), 4);  // the two columns (each under its own heading) and their notes
    auto* keys = at<orv::Label>(std::string(Office::kControls) + "/controlsINfo2");
    ASSERT_NE(keys, nullptr);
    EXPECT_FALSE(keys->text().empty()) << "written from the loaded input map";
    EXPECT_EQ(keys->visible_characters(), 0);
    ui.frames(30);
    EXPECT_GT(keys->visible_characters(), 0);
    office->_call_menu0();
    office->_call_menu4();
    EXPECT_EQ(keys->visible_characters(), 0) << "every opening types it again";
}

// --- set-up --------------------------------------------------------------------------------

TEST_F(OfficeScreen, OpensOnThePageTheMainMenuAskedFor) {
    struct Case {
        int asked;
        int page;
        const char* panels;
    };
    for (const Case& c :
         {Case{0, 0, ""}, Case{1, 1, ""}, Case{2, 2, "H"}, Case{3, 3, "S"}, Case{6, 6, ""}, Case{4, 4, ""}}) {
        open_office(c.asked);
        EXPECT_EQ(office->office_op, c.page) << c.asked;
        EXPECT_EQ(panels(), c.panels) << c.asked;
        // Pages 4 and 6 open nothing at set-up: the box shows its own main page.
        if (c.asked >= 4) {
            EXPECT_EQ(terminal()->page(), 0);
        }
        EXPECT_FALSE(shown(Office::kResetPanel));
        EXPECT_FALSE(shown(Office::kNotice));
    }
}

TEST_F(OfficeScreen, TheLanguageListShowsTheCurrentLanguageWithoutChoosingIt) {
    const char* codes[] = {"en", "fr", "es", "pt", "de", "zh", "ja", "it"};
    for (int i = 0; i < 8; ++i) {
        gm->data["options"]["language"] = codes[i];
        count_saves();
        open_office(3);
        auto* list = dynamic_cast<orv::OptionButton*>(office->find_node("opMenu"));
        ASSERT_NE(list, nullptr);
        // A code the list lacks selects nothing: the list keeps the entry it opened with.
        EXPECT_EQ(list->selected(), i < 7 ? i : 0) << codes[i];
        EXPECT_EQ(scene_name(), "CompS");
    }
    EXPECT_EQ(saves, 0);
}

// --- the airline change --------------------------------------------------------------------

TEST_F(OfficeScreen, ConfirmingAnAirlineSwapsItWithTheRivalWhoFliesIt) {
    struct Case {
        int chosen;
        std::vector<int> rivals_after;
    };
    const Case cases[] = {{5, {1, 2, 4, 6, 3, 7}},  // the fifth rival flies 5: it takes the player's 3
                          {1, {3, 2, 4, 6, 5, 7}},
                          {3, {1, 2, 4, 6, 5, 7}}};  // the player's own: no rival changes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        start_career();
        count_saves();
        saves = 0;
        open_office();
        const std::string buttons = std::string(Office::kButtons) + "/";
        ASSERT_TRUE(ui.click(buttons + "1"));
        ASSERT_TRUE(ui.click(buttons + std::to_string(c.chosen)));
        // The rival found for the airline on display: none for the player's own.
        const auto holder = office->get_NPC_Cpy();
        if (c.chosen == 3) {
            EXPECT_FALSE(holder.has_value());
        } else {
            ASSERT_TRUE(holder.has_value());
            EXPECT_EQ(rival_airline(*holder), std::to_string(c.chosen));
        }
        ASSERT_TRUE(ui.click(std::string(Office::kAirlinePanel) + "/Confirm"));
        EXPECT_EQ(gm->data["company_ID"], c.chosen);
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(rival_airline(i), std::to_string(c.rivals_after[i])) << i;
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(saved()["company_ID"], c.chosen);
        EXPECT_EQ(saved()["npcs"], gm->data["npcs"]);
        EXPECT_EQ(gm->office_op, 0);
        ui.frames();
        EXPECT_EQ(scene_name(), "MainMenu");
    }
}

TEST_F(OfficeScreen, AfterTheSwapTheSevenAirlinesAreStillOneEach) {
    open_office();
    for (int chosen : {7, 2, 2, 5}) {
        office->press_number(1);
        office->press_number(chosen);
        office->_on_Confirm_pressed();
        std::set<std::string> held = {std::to_string(gm->data["company_ID"].get<int>())};
        for (size_t i = 0; i < 6; ++i) held.insert(rival_airline(i));
        EXPECT_EQ(held.size(), 7u) << chosen;
        ui.frames();  // the main menu opens
        open_office();
    }
}

TEST_F(OfficeScreen, AKeyboardPlayerChangesAirlineAndFigureWithoutTheMouse) {
    open_office();
    enter("1");
    enter("5");
    ui.frames();
    ASSERT_TRUE(shown(Office::kAirlinePanel));
    // Tab goes from the command field to the open panel's button, and the field does not take it back.
    ui.tap_key("Tab");
    ui.frames(3);
    auto* confirm = at<orv::Control>(std::string(Office::kAirlinePanel) + "/Confirm");
    ASSERT_TRUE(confirm->has_focus());
    ui.tap_key("Return");
    ui.frames();
    EXPECT_EQ(gm->data["company_ID"], 5);
    EXPECT_EQ(rival_airline(4), "3");
    EXPECT_EQ(scene_name(), "MainMenu");

    open_office();
    enter("char");
    ui.tap_key("Tab");
    ui.frames();
    ASSERT_TRUE(at<orv::Control>(std::string(Office::kFigurePanel) + "/next")->has_focus());
    ui.tap_key("Tab");  // from Next to Accept
    ui.tap_key("Return");
    ui.frames();
    EXPECT_EQ(gm->data["pilot"], figure_panel()->pilot);
    EXPECT_EQ(office->office_op, 0);
    // With the panel closed the command field has the keyboard again.
    EXPECT_TRUE(at<orv::Control>(Office::kCommand)->has_focus());
    enter("1");
    EXPECT_EQ(office->office_op, 1);
}

TEST_F(OfficeScreen, TheAirlineChangeWorksByMouseKeyboardAndPad) {
    using orvtest::Hands;
    for (Hands hands : {Hands::Mouse, Hands::Keyboard, Hands::Pad}) {
        SCOPED_TRACE(orvtest::hands_name(hands));
        start_career();
        if (hands == Hands::Pad) connect_pad();
        open_office();
        const std::string buttons = std::string(Office::kButtons) + "/";
        if (hands == Hands::Keyboard) {
            // The keyboard player types the page's commands; Tab then reaches the panel.
            enter("line");
            enter("viasia");
        } else {
            orvtest::press(tree, ui, hands, buttons + "1");
            orvtest::press(tree, ui, hands, buttons + "2");
        }
        ASSERT_EQ(office->company_ID, 2);
        orvtest::press(tree, ui, hands, std::string(Office::kAirlinePanel) + "/Confirm");
        EXPECT_EQ(gm->data["company_ID"], 2);
        EXPECT_EQ(rival_airline(1), "3");
        ui.frames();
        EXPECT_EQ(scene_name(), "MainMenu");
    }
}

// --- the career reset ------------------------------------------------------------------------

TEST_F(OfficeScreen, ResetQuestionOpensAndCancels) {
    open_office(3);
    ASSERT_TRUE(ui.click(std::string(Office::kSettingsPanel) + "/reset_btn"));
    EXPECT_TRUE(shown(Office::kResetPanel));
    ASSERT_TRUE(ui.click(std::string(Office::kResetPanel) + "/Card/Reset_Cancel"));
    EXPECT_FALSE(shown(Office::kResetPanel));
    EXPECT_EQ(scene_name(), "CompS");
    EXPECT_TRUE(std::filesystem::exists(gm->path()));
}

TEST_F(OfficeScreen, TheResetCareerKeepsTheLargerOfTheOldCashAndTheStartingCash) {
    struct Case {
        double cash;
        double new_cash;
        bool file_at_once;
    };
    for (const Case& c : {Case{1000000, 1000000, true}, Case{200000, 418000, false},
                          Case{418000, 418000, false}, Case{418001, 418001, true}}) {
        SCOPED_TRACE(c.cash);
        start_career();
        orvanta::set_player_cash(gm->data, c.cash);
        orvanta::Fleet(gm->data).add({0, {95, 95, 95}, {"", "", "", ""}, "JN100"});
        gm->data["options"]["language"] = "de";
        gm->save_game();
        open_office(3);
        ui.click(std::string(Office::kSettingsPanel) + "/reset_btn");
        ASSERT_TRUE(ui.click(std::string(Office::kResetPanel) + "/Card/Reset_Confirm"));
        EXPECT_EQ(gm->office_op, 0);
        EXPECT_EQ(orvanta::player_cash(gm->data), c.new_cash);
        EXPECT_EQ(gm->data["company_ID"], 0);
        EXPECT_EQ(gm->data["planes_owned"], gm->default_data()["planes_owned"])
            << "the bought airliner is gone";
        EXPECT_EQ(gm->data["options"]["language"], "en") << "the settings start again too";
        gm->flush_saves();
        EXPECT_EQ(std::filesystem::exists(gm->path()), c.file_at_once);
        if (c.file_at_once) {
            EXPECT_EQ(orvanta::player_cash(saved()), c.new_cash);
        }
        ui.frames();
        EXPECT_EQ(scene_name(), "Start");
    }
}

// --- the language list -------------------------------------------------------------------------

TEST_F(OfficeScreen, ChoosingALanguageStoresItAndOpensTheMainMenuKeepingThePage) {
    const char* codes[] = {"en", "fr", "es", "pt", "de", "zh", "ja"};
    for (int entry = 0; entry < 7; ++entry) {
        SCOPED_TRACE(codes[entry]);
        gm->data["options"]["language"] = entry == 0 ? "fr" : "en";
        open_office(3);
        count_saves();
        office->_on_opMenu_item_selected(entry);
        EXPECT_EQ(gm->data["options"]["language"], codes[entry]);
        EXPECT_EQ(saved()["options"]["language"], codes[entry]);
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(orv::TranslationServer::get().locale(), codes[entry]);
        EXPECT_EQ(gm->office_op, 3) << "the next visit opens on the settings page again";
        ui.frames();
        EXPECT_EQ(scene_name(), "MainMenu");
        saves = 0;
    }
}

TEST_F(OfficeScreen, APickInTheOpenLanguageListSwitchesTheLanguage) {
    open_office(3);
    const std::string list_path = std::string(Office::kSettingsPanel) + "/opMenu";
    ASSERT_TRUE(ui.click(list_path));
    ui.frames(2);  // the open list keeps the keyboard from the command field
    auto* list = at<orv::OptionButton>(list_path);
    ASSERT_TRUE(list->is_open());
    ASSERT_TRUE(ui.click(list_path + "/OptionList/Items/Item4"));
    EXPECT_EQ(gm->data["options"]["language"], "de");
    ui.frames();
    EXPECT_EQ(scene_name(), "MainMenu");
}

// --- ways out ----------------------------------------------------------------------------------

TEST_F(OfficeScreen, WithoutAnAirlineOnlyTheButtonLeaves) {
    gm->data["company_ID"] = 0;
    open_office();
    ui.tap_key("Escape");
    ui.frames();
    EXPECT_EQ(scene_name(), "CompS");
    EXPECT_TRUE(shown(Office::kNotice));
    ASSERT_TRUE(ui.click(std::string(Office::kNotice) + "/okay"));
    EXPECT_FALSE(shown(Office::kNotice));
    office->press_number(2);  // the figure panel open, then the typed exit from the main page
    office->_call_menu0();
    enter("exit");
    ui.frames();
    EXPECT_EQ(scene_name(), "CompS");
    EXPECT_TRUE(shown(Office::kNotice));
    EXPECT_EQ(panels(), "");
    gm->office_op = 2;
    ASSERT_TRUE(ui.click(std::string(Office::kButtons) + "/8"));
    EXPECT_EQ(gm->office_op, 0);
    ui.frames();
    EXPECT_EQ(scene_name(), "MainMenu");
}

TEST_F(OfficeScreen, CancelLeavesForTheMainMenuFromAnyPage) {
    for (int page : {0, 1, 2, 3}) {
        open_office(page);
        gm->office_op = 3;
        ui.tap_key("Escape");
        ui.frames();
        EXPECT_EQ(scene_name(), "MainMenu") << page;
        EXPECT_EQ(gm->office_op, 0);
    }
    // A pad player's B does the same.
    connect_pad();
    open_office(1);
    ui.tap_pad("b");
    ui.frames();
    EXPECT_EQ(scene_name(), "MainMenu");
}

// --- the player figure panel ---------------------------------------------------------------------

TEST_F(OfficeScreen, TheFigurePanelStoresTheAcceptedFigureAndSaves) {
    open_office();
    office->press_number(2);
    orvanta::PanelHireOP* panel = figure_panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->is_office);
    EXPECT_EQ(panel->position, "pilot");
    int women = 0;
    for (int draw = 0; draw < 200; ++draw) {
        ASSERT_TRUE(ui.click(std::string(Office::kFigurePanel) + "/next"));
        const auto fields = orvanta::split_fields(panel->pilot);
        ASSERT_EQ(fields.size(), 7u);
        const bool woman = fields[6] == "female";
        women += woman;
        if (woman) {
            EXPECT_EQ(fields[0], "5");
            EXPECT_LE(std::stoi(std::string(fields[2])), 12);
        }
        EXPECT_EQ(orvanta::split_fields(panel->npc).size(), 9u);
        EXPECT_TRUE(orvanta::is_valid_crew_record(panel->npc)) << panel->npc;
    }
    EXPECT_GT(women, 40);
    EXPECT_LT(women, 120);
    const orv::Value before = gm->data["pilot"];
    ASSERT_TRUE(ui.click(std::string(Office::kFigurePanel) + "/cancel"));
    EXPECT_EQ(gm->data["pilot"], before) << "cancel after several draws keeps the figure";
    EXPECT_EQ(office->office_op, 0);
    EXPECT_FALSE(shown(Office::kFigurePanel));

    count_saves();
    office->press_number(2);
    const std::string drawn = figure_panel()->pilot;
    ASSERT_TRUE(ui.click(std::string(Office::kFigurePanel) + "/accept"));
    EXPECT_EQ(gm->data["pilot"], drawn);
    EXPECT_EQ(saved()["pilot"], drawn);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(office->office_op, 0);
    EXPECT_EQ(terminal()->page(), 0);
    EXPECT_FALSE(shown(Office::kFigurePanel));
    // The stored figure reads back with the name and portrait the panel showed.
    const orvanta::PilotFigure figure = orvanta::read_pilot_figure(drawn);
    EXPECT_FALSE(figure.repaired);
}

TEST_F(OfficeScreen, TheCrewModesStoreTheSingleCrewRecord) {
    open_office();
    struct Case {
        void (orvanta::PanelHireOP::*open)();
        const char* key;
        const char* title;
    };
    const Case cases[] = {
        {&orvanta::PanelHireOP::_on_Button2_button_up, "copilot", "Hiring Co-Pilot"},
        {&orvanta::PanelHireOP::_on_Steward_button_up, "steward", "Hiring Steward"},
        {&orvanta::PanelHireOP::_on_Stewardess_button_up, "stewardess", "Hiring Stewardess"}};
    for (const Case& c : cases) {
        orvanta::PanelHireOP* panel = figure_panel();
        (panel->*c.open)();
        EXPECT_EQ(panel->position, c.key);
        EXPECT_EQ(at<orv::Label>(std::string(Office::kFigurePanel) + "/posicao")->text(), c.title);
        if (std::string(c.key) == "stewardess") {
            EXPECT_EQ(orvanta::split_fields(panel->npc)[0], "5");
        }
        const orv::Value pilot = gm->data["pilot"];
        const std::string npc = panel->npc;
        panel->_on_accept_button_up();
        EXPECT_EQ(gm->data[c.key], npc);
        EXPECT_EQ(gm->data["pilot"], pilot);
    }
}

}  // namespace
