// The main menu in the headless tree with its real scene: typed commands
// (alone and combined, "reset" among them), the first opening of a career,
// the rank label and icon, the buttons' refusals and the statistics toggle.
#include <algorithm>
#include <filesystem>
#include <set>

#include "career_fixture.h"
#include "game/data/crew_records.h"
#include "game/data/person_records.h"
#include "game/data/save_data.h"
#include "game/data/scene_paths.h"
#include "game/screens/Scn_Menu.h"
#include "game/text/SimpleMssg.h"

namespace {

using careertest::CareerScene;
using orvanta::Scn_Menu;

// Drives the menu scene with simulated keys, clicks and pad presses, then compares what is on
// screen (scene name, panels, label text) with what the game manager gm holds. A test puts its
// career into gm->data, has open_menu load the scene, acts, and reads the result back through
// visible and message_text. Career data has to be in place before open_menu, because rank, fleet
// list, pilot and rivals are settled while the menu opens. The menu pointer belongs to the latest
// open_menu and is out of date once a command has switched the scene.
class CareerMenu : public CareerScene {
protected:
    // Fills planes_owned with these aircraft IDs (the crew lists do not matter to the menu).
    void own(const std::vector<int>& ids) {
        // Replaces the whole list in memory; a test that needs it in the save file calls save_game
        // itself.
        orv::Value planes = orv::Value::array();
        for (int id : ids) planes.push_back(id);
        gm->data["planes_owned"] = planes;
    }
    void open_menu() {
        open("MainMenu");
        ui.frames();  // the command field takes the keyboard
        // The cast gives null both for no scene and for a scene of another class, so the one
        // assertion covers both.
        menu = dynamic_cast<Scn_Menu*>(tree.current_scene());
        ASSERT_NE(menu, nullptr);
    }
    // Sends the release as well as the press. The menu reads the field on the press, so a key left
    // down would keep the next command from starting with a fresh one.
    void enter(const std::string& command) {
        ui.type(command);
        ui.key("Return", true);
        ui.key("Return", false);
    }
    // False means hidden or absent: a path that finds no CanvasItem gives false instead of a
    // crash.
    bool visible(const std::string& path) {
        auto* c = at<orv::CanvasItem>(path);
        return c && c->visible();
    }
    std::string message_text() {
        auto* box = at<orv::RichTextLabel>("MSSGPanel/Frame/Mssg/Text");
        return box ? box->text() : "";
    }
    Scn_Menu* menu = nullptr;
};

// --- typed commands ---------------------------------------------------------------------

struct CommandCase {
    // Typed letter for letter; the rows "Stats" and "STATS" differ only in case and expect
    // different results.
    const char* command;
    // True gives the career one airliner (ID 8), false an empty fleet.
    bool airliner;         // the career owns an airliner (else nothing at all)
    const char* screen;    // the screen open after the frame
    const char* go_scene;  // GameManager's goScene after it ("" when not set)
    bool quits;
    bool career_deleted;
    // Compared only when the row ends on MainMenu; rows that leave the menu carry false.
    bool stats_shown;     // the statistics panel, when the screen stays
    const char* message;  // key of a refusal shown ("" for none)
};

// The rows pin that a command is found anywhere in the typed text, so one line can ask for several
// things. "12" holds the shop's digit 1, yet it has to end on the office. The shop opens without
// an airliner, while hangar and flight refuse with K_MNU_BUYFIRST until there is one.
const CommandCase kCommands[] = {
    {"1", false, "Buy_Plane", "", false, false, false, ""},
    {"plane", true, "Buy_Plane", "", false, false, false, ""},
    {"12", false, "loadingScene", "Scenes/GamesScenes/CompS", false, false, false, ""},
    {"office", false, "loadingScene", "Scenes/GamesScenes/CompS", false, false, false, ""},
    {"Stats", false, "MainMenu", "", false, false, true, ""},
    {"STATS", false, "MainMenu", "", false, false, false, ""},
    {"4", false, "MainMenu", "", false, false, true, ""},
    {"hangar", true, "loadingScene", "Scenes/GamesScenes/Hangar", false, false, false, ""},
    {"hangar", false, "MainMenu", "", false, false, false, "K_MNU_BUYFIRST"},
    {"3", true, "loadingScene", "Scenes/GamesScenes/Hangar", false, false, false, ""},
    {"flight", true, "Select_Plane", "", false, false, false, ""},
    {"5", false, "MainMenu", "", false, false, false, "K_MNU_BUYFIRST"},
    {"quit", false, "MainMenu", "", true, false, false, ""},
    {"quit 1", true, "MainMenu", "", true, false, false, ""},  // quit wins over any switch
    {"preset", true, "Start", "", false, true, false, ""},     // "reset" inside a word
    {"reset 5", true, "Start", "", false, true, false, ""},    // nothing acts after the reset
    {"reset hangar", true, "Start", "", false, true, false, ""},
    {"1 reset", true, "Start", "", false, true, false, ""},  // the shop, then the reset: the last switch wins
    {"Reset", true, "MainMenu", "", false, false, false, ""},  // case-sensitive
    {"xyz", true, "MainMenu", "", false, false, false, ""},
};

// GoogleTest finds this overload by argument lookup and prints the command as the parameter;
// without it a failure would show the struct as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << '"' << c.command << '"'; }

// A fixture of its own keeps the table apart from the TEST_F cases, which have no parameter to
// read.
class CareerMenuCommands : public CareerMenu, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CareerMenuCommands, CommandOpensItsScreenAndActs) {
    const CommandCase& c = GetParam();
    // A non-zero airline marks the old career: a reset puts 0 here, so 2 afterwards means that the
    // career was kept.
    gm->data["company_ID"] = 2;
    own(c.airliner ? std::vector<int>{8} : std::vector<int>{});
    // The career must be on disk before the command runs, since a deletion is recognised by the
    // file being gone.
    gm->save_game();
    open_menu();
    // Cleared after the opening, so that a value found later can come only from the command.
    gm->goScene.clear();
    // Without this precondition a file that was never written would look like a successful reset.
    const bool file_before = std::filesystem::exists(gm->path());
    ASSERT_TRUE(file_before);

    enter(c.command);

    EXPECT_EQ(scene_name(), c.screen) << c.command;
    EXPECT_EQ(gm->goScene, c.go_scene) << c.command;
    // Quitting is a request recorded in the tree; the menu is still the current scene and can be
    // checked like any other row that stays.
    EXPECT_EQ(tree.quit_requested(), c.quits) << c.command;
    // The flush comes before the look at the disk, so that a save still waiting cannot decide
    // whether the file exists.
    gm->flush_saves();
    EXPECT_EQ(!std::filesystem::exists(gm->path()), c.career_deleted) << c.command;
    if (c.career_deleted) {
        // The career in memory is a new one: no airline, the starting fleet.
        EXPECT_EQ(gm->data["company_ID"], 0);
        EXPECT_EQ(gm->data["planes_owned"], orvanta::default_save_data()["planes_owned"]);
    } else {
        EXPECT_EQ(gm->data["company_ID"], 2);
    }
    // These paths belong to the menu scene, so they are looked up only when the command has not
    // left it.
    if (std::string(c.screen) == "MainMenu") {
        EXPECT_EQ(visible("PanelStats"), c.stats_shown) << c.command;
        // An empty key means that the panel must stay hidden, so this line checks both the rows
        // with a refusal and those without.
        EXPECT_EQ(visible("MSSGPanel"), *c.message != '\0') << c.command;
        if (*c.message) {
            EXPECT_EQ(message_text(), orv::tr(c.message));
        }
        auto* field = at<orv::LineEdit>(Scn_Menu::kCommand);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "");  // emptied after every command
    }
}

// Makes one test per row and numbers them from 0, so a row inserted in the middle renumbers the
// tests after it.
INSTANTIATE_TEST_SUITE_P(Table, CareerMenuCommands, ::testing::ValuesIn(kCommands));

TEST_F(CareerMenu, HangarFourOpensTheStatisticsThenLeavesForTheHangar) {
    own({8});
    open_menu();
    // Called directly and not through enter: no key event or frame lies in between, so the menu is
    // still the current scene when its panel is read.
    menu->run_command("hangar 4");
    // Within the frame: the statistics panel opened first, the hangar was asked for after it.
    EXPECT_TRUE(visible("PanelStats"));
    EXPECT_EQ(gm->goScene, "Scenes/GamesScenes/Hangar");
    // The switch takes effect as the frames run; goScene keeps the hangar as the target while the
    // loading screen is shown.
    ui.frames();
    EXPECT_EQ(scene_name(), "loadingScene");
}

TEST_F(CareerMenu, AScreenThatDoesNotExistLeadsThroughTheLoadingScreenBackToTheMenu) {
    // The real loading screen, and the hangar and the office as the content has them: a
    // built one opens; a switch sent to a scene that does not exist leads back to the menu.
    for (const char* name : {"loadingScene", "Hangar", "CompS"})
        std::filesystem::remove(stand_ins.str() + "/Scenes/GamesScenes/" + name + ".scene.json");
    orv::resources().clear();
    own({8});
    const struct {
        const char* command;
        const char* path;
        const char* scene;
        const char* sent_to;  // where the switch is sent instead, if anywhere
    } screens[] = {{"hangar", orvanta::scenes::kHangar, "Hangar", nullptr},
                   {"office", orvanta::scenes::kOffice, "CompS", nullptr},
                   {"office", orvanta::scenes::kOffice, "CompS", "Scenes/GamesScenes/NoSuchOffice"}};
    // The menu is opened anew on each turn, because the turn before may have ended in the hangar
    // or the office.
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.command);
        const auto& waiting = orvanta::scenes::kNotBuiltYet;
        // The expectation follows the kNotBuiltYet list: a scene taken off that list is expected
        // to open without a change here. The string_view makes the search compare characters and
        // not pointers. A row with sent_to counts as not built, whatever the list says.
        const bool built = !screen.sent_to && std::find(std::begin(waiting), std::end(waiting),
                                                        std::string_view(screen.path)) == std::end(waiting);
        open_menu();
        // One capture per turn, so that a message logged for an earlier row cannot satisfy this
        // row's check.
        orvtest::LogCapture log;
        enter(screen.command);
        // Replaces the target while the loading screen is still waiting, which works because that
        // screen reads goScene only when it switches.
        if (screen.sent_to) gm->goScene = screen.sent_to;
        EXPECT_EQ(scene_name(), "loadingScene");
        ui.frames(30);  // the loading screen's 0.2 s, and the frame of the switch
        if (built) {
            EXPECT_EQ(scene_name(), screen.scene);
            // The checks below are for the way back to the menu, which a built scene does not
            // take.
            continue;
        }
        EXPECT_EQ(scene_name(), "MainMenu");
        EXPECT_TRUE(log.contains(gm->goScene)) << "the missing screen is named in the log";
        // The menu opened as it always does: its terminal is there and types.
        ASSERT_NE(at<orv::LineEdit>(Scn_Menu::kCommand), nullptr);
        // More frames than the loading screen needs, to show that the target still held in goScene
        // does not send the menu away again.
        ui.frames(30);
        EXPECT_EQ(scene_name(), "MainMenu");
    }
}

TEST_F(CareerMenu, CommandIsReadOnlyWhileEnterIsHeld) {
    open_menu();
    auto* field = at<orv::LineEdit>(Scn_Menu::kCommand);
    ui.type("4");
    EXPECT_FALSE(visible("PanelStats"));  // typed, not yet entered
    // Keypad Enter and Return both count as Enter; this test uses one for the first command and
    // the other for the second.
    ui.key("Keypad Enter", true);
    EXPECT_TRUE(visible("PanelStats"));
    // Emptying the field as it is read is what makes one press count once. If the "4" stayed, the
    // next event with Enter down would read it again and toggle the panel shut.
    EXPECT_EQ(field->text(), "");
    // An event that arrives while Enter stays down reads the field before its
    // own text lands in it: the emptied field asks for nothing.
    ui.type("4");
    EXPECT_TRUE(visible("PanelStats"));
    EXPECT_EQ(field->text(), "4");
    // The release reads nothing; the next press of Enter reads the command.
    ui.key("Keypad Enter", false);
    EXPECT_TRUE(visible("PanelStats"));
    EXPECT_EQ(field->text(), "4");
    // The field holds the "4" typed during the first press, so this press toggles the panel from
    // open to closed.
    ui.key("Return", true);
    EXPECT_FALSE(visible("PanelStats"));
    EXPECT_EQ(field->text(), "");
    ui.key("Return", false);
}

TEST_F(CareerMenu, ClearRetypesTheTerminalAndHidesTheStatistics) {
    open_menu();
    auto* text = at<orv::RichTextLabel>(Scn_Menu::kTerminalText);
    ASSERT_NE(text, nullptr);
    // With start position 0, rfind can match only at the very beginning, so a result of 0 means
    // "starts with".
    EXPECT_EQ(text->text().rfind("Orvanta Sys v1.0 Initialized...", 0), 0u);
    // Typed out to the end first; otherwise a low count after "clear" would not prove that the
    // typing had started again.
    type_out(text);
    EXPECT_EQ(text->visible_characters(), text->total_character_count());
    enter("4");
    ASSERT_TRUE(visible("PanelStats"));
    enter("clear");
    EXPECT_FALSE(visible("PanelStats"));
    EXPECT_LT(text->visible_characters(), 3);  // typing again from the first character
    EXPECT_EQ(text->text().rfind("Orvanta Sys v1.0 Initialized...", 0), 0u);
}

// --- first opening -----------------------------------------------------------------------

TEST_F(CareerMenu, FirstOpeningDrawsThePilotAndSixRivalsOfTheOtherAirlinesAndSavesTwice) {
    gm->data["company_ID"] = 4;
    // Saved before the counting starts, so that the two saves counted are the menu's own.
    gm->save_game();
    count_saves();
    open_menu();
    EXPECT_EQ(saves, 2);  // the figure, then the rivals

    const orv::Value file = saved();
    ASSERT_TRUE(file.is_object());
    const std::string pilot = file["pilot"].get<std::string>();
    EXPECT_TRUE(orvanta::is_valid_pilot_record(pilot)) << pilot;
    EXPECT_EQ(orvanta::split_fields(pilot).size(), 7u);

    const orv::Value& npcs = file["npcs"];
    ASSERT_EQ(npcs.size(), 6u);
    // A set drops repeats: six records giving six entries shows that no airline was drawn twice.
    std::set<int> airlines;
    for (size_t k = 0; k < npcs.size(); ++k) {
        const std::string record = npcs[k].get<std::string>();
        EXPECT_TRUE(orvanta::is_valid_rival_record(record)) << record;
        const orvanta::RivalRecord rival = orvanta::read_rival(record);
        // XP rises with the position in the list: the first rival has 1, the sixth has 6.
        EXPECT_EQ(rival.xp, static_cast<double>(k + 1));
        airlines.insert(rival.airline);
    }
    EXPECT_EQ(airlines, (std::set<int>{1, 2, 3, 5, 6, 7}));
    // Sorted as a copy, which leaves the menu's own list in its order. It ends up with 0, the
    // player's airline 4 and the six airlines drawn, which together are 0 to 7.
    std::vector<int> bad = menu->BadNumbers;
    std::sort(bad.begin(), bad.end());
    EXPECT_EQ(bad, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // The next opening keeps them and saves nothing.
    saves = 0;
    // The pilot and rivals now exist in the data, so the opening has nothing to draw and no reason
    // to save.
    open_menu();
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(gm->data["pilot"], file["pilot"]);
    EXPECT_EQ(gm->data["npcs"], file["npcs"]);
}

TEST_F(CareerMenu, OpeningPreparesTheNextFlight) {
    // Each flag starts at the opposite of the value expected below, so a flag that the opening
    // fails to touch is noticed.
    gm->freeFlightMode = false;
    gm->trainingSession = true;
    gm->arrivePause = true;
    gm->firstMenu = true;
    tree.set_paused(true);
    own({12, 8, 14, 3, 99});  // private, airliner, private, airliner, no record
    gm->data["options"]["language"] = "de";
    open_menu();
    EXPECT_FALSE(tree.paused());
    EXPECT_FALSE(gm->arrivePause);
    EXPECT_TRUE(gm->freeFlightMode);  // per-flight values reset
    EXPECT_FALSE(gm->trainingSession);
    EXPECT_FALSE(gm->firstMenu);
    // fleetList holds positions in planes_owned, not aircraft IDs: 8 is at index 1 and 3 at index
    // 3. Private planes and the unknown ID 99 are left out.
    EXPECT_EQ(gm->fleetList, (std::vector<int>{1, 3}));
    EXPECT_EQ(orv::TranslationServer::get().locale(), "de");
    EXPECT_EQ(at<orv::Label>(Scn_Menu::kDateLabel)->text(), "Sun, April 7, 1986");
    EXPECT_FALSE(visible("PanelStats"));
    EXPECT_FALSE(visible("MSSGPanel"));
    // The translation server is shared by the whole process, so German left in place would reach
    // the tests that run after this one.
    orv::TranslationServer::get().set_locale("en");
}

// --- rank --------------------------------------------------------------------------------

struct RankCase {
    int xp;
    const char* label;
    const char* icon;
};

void PrintTo(const RankCase& c, std::ostream* os) { *os << c.xp << " XP"; }

class CareerMenuRank : public CareerMenu, public ::testing::WithParamInterface<RankCase> {};

TEST_P(CareerMenuRank, RankLabelAndIconFollowTheXp) {
    // Set before the opening, which is when the label and icon are filled in.
    gm->data["player"]["xpPoints"] = GetParam().xp;
    open_menu();
    EXPECT_EQ(at<orv::Label>(Scn_Menu::kRankLabel)->text(), GetParam().label);
    EXPECT_EQ(at<orv::TextureRect>(Scn_Menu::kRankIcon)->get_property("texture"), GetParam().icon);
}

// 599 and 600 stand on the two sides of a threshold, and 0 is a state of its own with no label and
// an empty icon. Icon numbers do not follow the order of the ranks: Senior Captain uses Rnk5 and
// Master Captain Rnk4.
INSTANTIATE_TEST_SUITE_P(Table, CareerMenuRank,
                         ::testing::Values(RankCase{0, "", "Assets/UI/Icons/empty.png"},
                                           RankCase{1, "Cadet", "Assets/UI/Icons2/Rnk0.png"},
                                           RankCase{599, "Cadet", "Assets/UI/Icons2/Rnk0.png"},
                                           RankCase{600, "2nd Officer", "Assets/UI/Icons2/Rnk1.png"},
                                           RankCase{2000, "1st Officer", "Assets/UI/Icons2/Rnk2.png"},
                                           RankCase{5000, "Captain", "Assets/UI/Icons2/Rnk3.png"},
                                           RankCase{12000, "Senior Captain", "Assets/UI/Icons2/Rnk5.png"},
                                           RankCase{26000, "Master Captain", "Assets/UI/Icons2/Rnk4.png"}));

// --- buttons -----------------------------------------------------------------------------

TEST_F(CareerMenu, ShopButtonOpensUpToTwelveAirlinersTypedCommandAlways) {
    // 12 is the last fleet size the button accepts and 13 the first it refuses.
    for (int airliners : {12, 13}) {
        for (bool typed : {false, true}) {
            // The parentheses matter: they make a list of 12 or 13 aircraft with ID 0, whereas
            // braces would make a list of two numbers.
            own(std::vector<int>(static_cast<size_t>(airliners), 0));
            open_menu();
            if (typed) {
                enter("1");
            } else {
                ASSERT_TRUE(ui.click("Buttons/btn1"));
            }
            // With 13 airliners the button is refused and the typed "1" still opens the shop; with
            // 12 both open it.
            const bool opens = typed || airliners <= 12;
            EXPECT_EQ(scene_name(), opens ? "Buy_Plane" : "MainMenu") << airliners << (typed ? " typed" : "");
            if (!opens) {
                EXPECT_TRUE(visible("MSSGPanel"));
                EXPECT_EQ(message_text(), orv::tr("K_MNU_MAX"));
            }
        }
    }
}

TEST_F(CareerMenu, OnlyPrivatePlanesRefuseFlightAndHangarButNotTheShop) {
    own({11, 12, 13});
    // The first two buttons ask for a flight and the third for the hangar; all three share one
    // refusal.
    for (const char* button : {"Actions/GOFlight", "Buttons/btn5", "Buttons/btn3"}) {
        open_menu();
        ASSERT_TRUE(ui.click(button));
        EXPECT_EQ(scene_name(), "MainMenu") << button;
        EXPECT_TRUE(visible("MSSGPanel")) << button;
        EXPECT_EQ(message_text(), orv::tr("K_MNU_BUYFIRST"));
        ASSERT_TRUE(ui.click("MSSGPanel/btn_cancel"));
        EXPECT_FALSE(visible("MSSGPanel"));
    }
    open_menu();
    ASSERT_TRUE(ui.click("Buttons/btn1"));
    EXPECT_EQ(scene_name(), "Buy_Plane");
}

TEST_F(CareerMenu, FlightSettingsAndOfficeButtonsLeaveAsTheyShould) {
    struct Case {
        const char* button;
        const char* screen;
        const char* go_scene;
        // Settings and the office button open the same scene, and this number is what tells them
        // apart: 3 for Settings, 0 for the office.
        int office_op;
    };
    const Case cases[] = {
        {"Actions/GOFlight", "Select_Plane", "", 0},
        {"Buttons/btn2", "loadingScene", "Scenes/GamesScenes/CompS", 0},
        {"Actions/Settings", "loadingScene", "Scenes/GamesScenes/CompS", 3},
        {"Buttons/btn3", "loadingScene", "Scenes/GamesScenes/Hangar", 0},
    };
    for (const Case& c : cases) {
        own({0});
        // Set back on every turn, so that the 3 left by Settings is not counted against the hangar
        // row that follows.
        gm->office_op = 0;
        gm->goScene.clear();
        gm->trainingSession = true;
        open_menu();
        // Set a second time because opening the menu clears it; the false expected below must come
        // from the flight button.
        gm->trainingSession = true;
        ASSERT_TRUE(ui.click(c.button));
        EXPECT_EQ(scene_name(), c.screen) << c.button;
        EXPECT_EQ(gm->goScene, c.go_scene) << c.button;
        EXPECT_EQ(gm->office_op, c.office_op) << c.button;
        if (std::string(c.screen) == "Select_Plane") {
            EXPECT_FALSE(gm->trainingSession);
        }
    }
    open_menu();
    ASSERT_TRUE(ui.click("Actions/Quit_btn"));
    EXPECT_TRUE(tree.quit_requested());
}

TEST_F(CareerMenu, StatisticsToggleAlwaysOpensOnTheStatisticsPage) {
    open_menu();
    ASSERT_TRUE(ui.click("Buttons/btn4"));
    EXPECT_TRUE(visible("PanelStats"));
    EXPECT_TRUE(visible(Scn_Menu::kStatsPage));
    ASSERT_TRUE(ui.click("PanelStats/Monitor/Stats1/btnRank"));
    EXPECT_FALSE(visible(Scn_Menu::kStatsPage));
    EXPECT_TRUE(visible(Scn_Menu::kRankingsPage));
    enter("4");  // the typed toggle closes it from either page
    EXPECT_FALSE(visible("PanelStats"));
    ASSERT_TRUE(ui.click("Buttons/btn4"));
    // The panel was last closed on the rankings page, so this shows that opening it picks the page
    // anew instead of keeping the last one.
    EXPECT_TRUE(visible(Scn_Menu::kStatsPage));
    EXPECT_FALSE(visible(Scn_Menu::kRankingsPage));
    ASSERT_TRUE(ui.click("PanelStats/btnClose"));
    EXPECT_FALSE(visible("PanelStats"));
}

TEST_F(CareerMenu, WithAGamePadTheFocusedButtonClosesTheMessage) {
    // The pad must be there before the menu opens, as its presence decides whether a button or the
    // command field gets the focus.
    connect_pad();
    open_menu();
    ui.frames();
    EXPECT_EQ(gm->controllers, (std::vector<int>{0}));
    EXPECT_TRUE(gm->umobCTRL);
    auto* btn1 = at<orv::Control>("Buttons/btn1");
    EXPECT_TRUE(btn1->has_focus());
    menu->show_message("K_MNU_BUYFIRST");
    auto* cancel = at<orv::Control>("MSSGPanel/btn_cancel");
    // Required before the press: the pad button acts on whatever has the focus, and with the focus
    // elsewhere it would set off another button.
    ASSERT_TRUE(cancel->has_focus());
    orv::InputEvent press;
    press.type = orv::InputEventType::PadButton;
    press.button = orv::pad_button_from_name("a");
    press.pressed = true;
    tree.push_input(press);
    // A frame runs between press and release, so that the two are handled as separate events.
    ui.frames();
    press.pressed = false;
    tree.push_input(press);
    ui.frames();
    EXPECT_FALSE(visible("MSSGPanel"));
    // Closing the message gives the focus back to the button that had it before.
    EXPECT_TRUE(btn1->has_focus());
}

TEST_F(CareerMenu, WithoutAGamePadTheCommandFieldKeepsTheKeyboard) {
    open_menu();
    EXPECT_FALSE(gm->umobCTRL);
    auto* field = at<orv::Control>(Scn_Menu::kCommand);
    EXPECT_TRUE(field->has_focus());
    // A click on another control could take the keyboard away; the field must have it again so
    // that typing can go on.
    ASSERT_TRUE(ui.click("Buttons/btn4"));
    ui.frames();
    EXPECT_TRUE(field->has_focus());
}

TEST_F(CareerMenu, SafeAreaMovesOnlyTheTerminalsLeftEdge) {
    for (int left : {0, 240}) {
        orv::PlatformProfile profile;
        profile.safe_area = {left, 0, 0, 0};
        // Set before the opening, so that the menu is laid out with this safe area.
        orv::os().set_profile(profile);
        open_menu();
        const orv::Rect r = at<orv::Control>(Scn_Menu::kTerminal)->rect();
        // The inset works as a minimum: with 0 the edge keeps its own 100, with 240 it moves to
        // 240. The right edge stays at 1200, so the width goes from 1100 to 960.
        EXPECT_EQ(r.pos.x, left == 0 ? 100.0f : 240.0f);
        EXPECT_EQ(r.pos.x + r.size.x, 1200.0f);
    }
    // The profile is shared by the process, so the default is put back for later tests.
    orv::os().set_profile({});
}

}  // namespace
