// The start screen with the real scene and the real global objects in a
// headless tree: the first start, the save-data check and its access word,
// the migration steps, the banner's timing and clicks, and the choice of the
// next screen. Saves are counted at the save file itself.
#include "game/screens/start_screen.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>

#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/data/json_text.h"
#include "game/data/save_data.h"
#include "game/screens/rules/start_checks.h"
#include "orv/audio/audio_server.h"
#include "orv/audio/audio_stream_player.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"
#include "save_count.h"
#include "test_support.h"
#include "ui_driver.h"

namespace {

// A power of two, so a frame's time is exact in binary and sums over many frames carry no rounding
// error. The banner test relies on it when it expects the same number of frames between all
// characters.
constexpr double kDt = 1.0 / 64;
// 14 November 2023, 22:13:20 UTC: the modification time the tests give a save.
constexpr int64_t kFileTime = 1700000000;

// The name goes into the JSON text as it is, so it must hold no quotes or backslashes.
std::string stub_scene(const std::string& name) {
    return R"({"name": ")" + name + R"(", "type": "Control", "props": {"full_rect": true}})";
}

// Boots the real game into a headless tree with its own temporary user folder. A test writes its
// save between SetUp and open(), because the start screen reads the file when it opens. After that
// the test steps frames and looks at the tree, the game data and the save file.
class StartScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen in the environment; otherwise OpenAL
        // Soft gets its null driver and needs no sound device.
        setenv("ALSOFT_DRIVERS", "null", 0);
        orv::register_engine_classes();
        // The next screens are stand-ins here: these tests end where the start screen does.
        stubs.write("Scenes/GamesScenes/Companies.scene.json", stub_scene("Companies"));
        stubs.write("Scenes/GamesScenes/MainMenu.scene.json", stub_scene("MainMenu"));
        // The stubs folder is the first root, so a scene written there is found before the real
        // one of the same path. Tests also use this to replace the start screen itself.
        orv::content().set_roots(
            {stubs.str(), std::string(ORV_TEST_CONTENT_GEN), orvtest::source_content_dir()});
        // The resource store is shared by all tests in the process, while the roots change with
        // each test; nothing loaded under earlier roots may be served here.
        orv::resources().clear();
        // Set before the boot, so that the save file of this test lies in its temporary folder,
        // where save_path() looks for it.
        orv::os().set_user_data_dir(user.str());
        orv::TranslationServer::get().set_locale("en");
        gui.attach();
        tree.set_scene_loader([](const std::string& p) { return orv::instantiate_scene(p); });
        orvanta::boot_game(tree);
        gm = dynamic_cast<orvanta::GameManager*>(tree.global("GameManager"));
        ASSERT_NE(gm, nullptr);
        // The hook is used only as a counter: OpenTemp marks one save at the file, and returning
        // false injects no failure, so the save goes on. It is set after the boot, so the counts
        // cover what the test itself causes.
        gm->save_file().set_fault([this](orvanta::SaveStep s) {
            if (s == orvanta::SaveStep::OpenTemp) ++saves;
            return false;
        });
    }
    // The audio buses and the locale outlive the tree. The start screen silences the music bus and
    // takes the language from the save, so both are put back for the next test.
    void TearDown() override {
        orv::AudioServer::get().reset_buses();
        orv::TranslationServer::get().set_locale("en");
    }

    std::string save_path() const { return user.str() + "/" + orvanta::kSaveFileName; }

    // A save written as the game would, then given the file time `mtime`.
    void write_save(const orv::Value& data, int64_t mtime = kFileTime) {
        // Writing the file sets its modification time to now, so the chosen time has to be set
        // afterwards. A failed assertion here leaves only this helper; the calling test still runs
        // on.
        user.write(orvanta::kSaveFileName, orvanta::to_json_line(data) + "\n");
        utimbuf t{static_cast<time_t>(mtime), static_cast<time_t>(mtime)};
        ASSERT_EQ(utime(save_path().c_str(), &t), 0);
    }
    // A valid save stamped `minutes_off` minutes away from the file time.
    orv::Value stamped_save(int minutes_off, bool good_check = true) {
        // The screen compares day and minute but not the hour. With the file at 22:13, an offset
        // of 5 stamps 22:18 and -90 stamps 20:43, and both differ. An offset of 60 would stamp
        // 23:13 and count as the same time, so avoid whole hours.
        orv::Value d = orvanta::default_save_data();
        d["saved_on_Date"] = orvanta::save_stamp(orv::os().utc_from_unix(kFileTime + 60 * minutes_off));
        // The check value is worked out last, from the finished data; one more than the right
        // value is enough to fail. A test that changes the data afterwards and needs a passing
        // check must work it out again.
        d["vnumber"] = orvanta::check_value(d) + (good_check ? 0 : 1);
        return d;
    }
    // The file once the pending saves are written.
    std::string file_text() const {
        // Saves can still be pending when the screen has asked for them, so the file is only
        // compared after a flush.
        gm->flush_saves();
        return user.read(orvanta::kSaveFileName);
    }

    // Returns null if the scene fails to load or its root is not a StartScreen. The tree owns the
    // screen: the pointer is dead once the tree has switched away, so tests that step that far
    // keep a handle or stop using it.
    orvanta::StartScreen* open() {
        if (!tree.change_scene_now(orvanta::scenes::start_scene())) return nullptr;
        return dynamic_cast<orvanta::StartScreen*>(tree.current_scene());
    }
    // Steps until the screen has switched away (or `max` frames); returns the frames stepped.
    int run_until_moved(int max = 2000) {
        // Frames count from 1 and -1 means the screen is still there, so callers test for more
        // than 0. The default of 2000 frames is about 31 seconds of game time.
        for (int f = 1; f <= max; ++f) {
            tree.iteration(kDt);
            if (tree.current_scene_path() != orvanta::scenes::start_scene()) return f;
        }
        return -1;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.iteration(kDt);
    }
    // Finds the field directly under the root, as the PC layout has it. In the phone layout it
    // lies inside PNL_Issue and needs that longer path.
    orv::LineEdit* field() const {
        return dynamic_cast<orv::LineEdit*>(tree.current_scene()->get_node("IssueText"));
    }
    // The text goes in through the keyboard, so the issue field must have the focus. Enter is what
    // makes the screen read it.
    void answer(const std::string& text) {
        ui.type(text);
        ui.tap_key("Return");
    }

    // Members are destroyed in reverse order: the folders come first so that they outlast the
    // tree, and the gui and the driver come after the tree they are built on.
    orvtest::TempDir stubs, user;
    orv::SceneTree tree;
    orv::Gui gui{tree};
    orvtest::UiDriver ui{tree, kDt};
    orvanta::GameManager* gm = nullptr;
    orvtest::SaveCount saves{gm};
};

TEST_F(StartScreenTest, FirstStartWritesANewCareerAndOpensTheAirlineChoice) {
    ASSERT_FALSE(std::filesystem::exists(save_path()));
    auto* s = open();
    ASSERT_NE(s, nullptr);
    // The file exists at once, with every default, a stamp and a matching check value.
    ASSERT_TRUE(std::filesystem::exists(save_path()));
    EXPECT_EQ(saves, 1);
    const orv::Value on_disk = orv::Value::parse(file_text());
    EXPECT_EQ(on_disk["player"]["cash"], 418000);
    EXPECT_EQ(on_disk["vnumber"], orvanta::check_value(418000.0, 3));
    EXPECT_FALSE(on_disk["saved_on_Date"].empty());
    EXPECT_TRUE(s->migrated_steps().empty());
    EXPECT_FALSE(s->issue_shown());
    // This only says that nothing blocks the way; the screen still waits for its banner before it
    // moves on.
    EXPECT_TRUE(s->canGO);
    EXPECT_EQ(orv::AudioServer::get().get_bus_volume_db("Music"), orv::kSilentDb);

    ASSERT_GT(run_until_moved(), 0);
    EXPECT_EQ(tree.current_scene_path(), "Scenes/GamesScenes/Companies");
    EXPECT_EQ(tree.current_scene()->name(), "Companies");
    EXPECT_EQ(saves, 1) << "nothing else to save on a fresh career";
    auto* music = dynamic_cast<orv::AudioStreamPlayer*>(tree.global("BgMusic"));
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->is_playing()) << "the music starts as the screen moves on";
}

TEST_F(StartScreenTest, TheBannerTypesACharacterAtMostEveryTenthOfASecondWithAClick) {
    auto* s = open();
    ASSERT_NE(s, nullptr);
    auto* banner = dynamic_cast<orv::Label*>(s->find_child("BootText"));
    auto* click = dynamic_cast<orv::AudioStreamPlayer*>(s->find_child("AudioType"));
    ASSERT_TRUE(banner && click);
    EXPECT_EQ(banner->visible_characters(), 0);
    int clicks = 0;
    click->finished.connect([&] { ++clicks; });
    std::vector<int> reveal_frames;
    int shown = 0;
    int frame = 0;
    // The screen is freed during the step in which it moves on, and the banner with it. The handle
    // is therefore tested after each step, before the banner is read, and the character total is
    // taken ahead of the loop.
    const auto alive = s->handle();
    int total = banner->total_character_count();
    while (alive.valid() && frame < 2000) {
        ++frame;
        tree.iteration(kDt);
        if (!alive.valid()) break;
        if (banner->visible_characters() != shown) {
            EXPECT_EQ(banner->visible_characters(), shown + 1) << "one character at a time";
            shown = banner->visible_characters();
            reveal_frames.push_back(frame);
        }
    }
    ASSERT_EQ(static_cast<int>(reveal_frames.size()), total);
    // Nothing before the scene starts the banner (0.8 s in the layout).
    EXPECT_GE(reveal_frames.front() * kDt, 0.8);
    // 10 x dt per frame must pass 1: seven frames of 1/64 s, never fewer.
    for (size_t i = 1; i < reveal_frames.size(); ++i) EXPECT_EQ(reveal_frames[i] - reveal_frames[i - 1], 7);
    EXPECT_EQ(clicks, total - 1) << "one click per character (the last one is still sounding)";
}

TEST_F(StartScreenTest, ASaveThatPassesItsCheckGoesToTheMainMenu) {
    orv::Value d = stamped_save(5);  // stamp and file time differ: the check runs, and passes
    d["company_ID"] = 3;
    // The company was changed after stamped_save() had set the check value, so it is worked out
    // again for the final data.
    d["vnumber"] = orvanta::check_value(d);
    write_save(d);
    const std::string before = file_text();
    auto* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->issue_shown());
    EXPECT_EQ(file_text(), before) << "a complete save is read, not rewritten";
    EXPECT_EQ(saves, 0);
    ASSERT_GT(run_until_moved(), 0);
    EXPECT_EQ(tree.current_scene_path(), "Scenes/GamesScenes/MainMenu");
}

TEST_F(StartScreenTest, ASaveStampedInTheFileTimesMinuteIsNotChecked) {
    // Offset 0 puts the stamp on the file's own day and minute. The wrong check value is then
    // never compared, which is why the screen opens without a notice.
    write_save(stamped_save(0, /*good_check=*/false));
    auto* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->issue_shown());
    EXPECT_TRUE(s->canGO);
}

TEST_F(StartScreenTest, AnEditedSaveBlocksUntilTheAccessWordAndIsNeverSavedMeanwhile) {
    // The stamp reads 20:43 against the file's 22:13: same day, other minute, so the check runs
    // and fails.
    orv::Value d = stamped_save(-90, /*good_check=*/false);
    d.erase("ticket_price");  // the migration finds a key missing too
    d["player"]["cash"] = 99000000;
    write_save(d);
    const std::string before = file_text();
    // Starts before the screen opens, so the lines from loading the save are searched too.
    orvtest::LogCapture log;
    auto* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->canGO);
    EXPECT_TRUE(s->issue_shown());
    EXPECT_TRUE(tree.current_scene()->get_node_as<orv::Label>("ISSUE")->is_visible_in_tree());
    EXPECT_TRUE(field()->has_focus());
    // The missing key is still filled in, but only in memory. Elsewhere each such step saves at
    // once; here a save would write a fresh stamp and a matching check value over the edited file.
    EXPECT_EQ(s->migrated_steps(), std::vector<int>{10});
    EXPECT_EQ(gm->data["ticket_price"], 1200) << "migrated in memory";

    // The banner completes and the screen waits.
    EXPECT_EQ(run_until_moved(1500), -1);
    auto* banner = s->get_node_as<orv::Label>("BootText");
    EXPECT_EQ(banner->visible_characters(), banner->total_character_count());

    answer("let me in");
    frames(30);
    EXPECT_EQ(tree.current_scene(), s) << "other words do nothing";
    EXPECT_TRUE(field()->is_visible_in_tree());

    // The refused words are still in the field, so it is emptied to hold the new answer alone.
    field()->clear();
    answer("zest");
    // The banner finished long ago, so the move follows within a few frames instead of after a new
    // wait.
    EXPECT_GT(run_until_moved(10), 0);
    EXPECT_EQ(tree.current_scene_path(), "Scenes/GamesScenes/Companies");
    EXPECT_EQ(saves, 0) << "a save would stamp the edited file as valid";
    EXPECT_EQ(file_text(), before);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("zest"), std::string::npos) << line;
}

struct Answer {
    const char* typed;
    bool quits;
    bool opens;
};

class StartScreenAnswers : public StartScreenTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(StartScreenAnswers, TheFieldsFirstLineIsReadWhenEnterIsPressed) {
    write_save(stamped_save(3, /*good_check=*/false));
    auto* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(s->canGO);
    frames(1);
    ui.type(GetParam().typed);
    frames(3);
    EXPECT_FALSE(tree.quit_requested()) << "nothing happens before Enter";
    ui.tap_key("Return");
    EXPECT_EQ(tree.quit_requested(), GetParam().quits);
    // Once the game is quitting, the opens value of the case is not looked at; it matters only for
    // answers that do not quit.
    if (!GetParam().quits) {
        EXPECT_EQ(s->canGO, GetParam().opens);
    }
    EXPECT_EQ(saves, 0);
}

// The word counts anywhere in the line but must match in case, so a capital letter is refused. A
// line with both words quits, and an empty line does nothing.
INSTANTIATE_TEST_SUITE_P(Words, StartScreenAnswers,
                         ::testing::Values(Answer{"zest", false, true}, Answer{"the zest of it", false, true},
                                           Answer{"quit", true, false}, Answer{"zest then quit", true, true},
                                           Answer{"Zest", false, false}, Answer{"", false, false}));

TEST_F(StartScreenTest, AccessWordIsASettingOfTheScreen) {
    write_save(stamped_save(3, /*good_check=*/false));
    // Written before open() into the first content root, so it takes the place of the real PC
    // screen. With go_start_after 0 and a two-letter banner, the text is complete after some 14
    // frames, well inside the 30 stepped below.
    stubs.write("Scenes/GamesScenes/Start.scene.json", R"({"name": "Start", "type": "Control",
      "script": "Scn_InicialSteam", "props": {"full_rect": true, "access_word": "runway", "go_start_after": 0},
      "children": [{"name": "BootText", "type": "Label", "props": {"text": "Hi"}},
                   {"name": "IssueText", "type": "LineEdit", "props": {"size": [400, 60], "visible": false}},
                   {"name": "ISSUE", "type": "Label", "props": {"text": "!", "visible": false}}]})");
    auto* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->get_property("access_word").is_null()) << "the word is never read back";
    frames(30);  // the banner is complete
    answer("zest");
    EXPECT_EQ(tree.current_scene(), s) << "the default word is not this screen's";
    field()->clear();
    answer("runway");
    // No frames are stepped here: with the banner complete, the screen moves on while the answer
    // is being entered.
    EXPECT_EQ(tree.current_scene_path(), "Scenes/GamesScenes/Companies");
}

struct MigrationCase {
    const char* object;  // nullptr: top level
    const char* key;
    int step;
};

// Each case removes one key from a good save and expects exactly one step, one save and the
// default back. Step 1 replaces the whole career and has its own test.
class StartScreenMigration : public StartScreenTest, public ::testing::WithParamInterface<MigrationCase> {};

TEST_P(StartScreenMigration, EachMissingKeyIsAddedWithItsDefaultAndSavedAtOnce) {
    const MigrationCase c = GetParam();
    orv::Value d = stamped_save(0);
    // A reference into d, so the erase below changes the save itself. The expected default is
    // copied out first, while the key is still there.
    orv::Value& where = c.object ? d[c.object] : d;
    const orv::Value expected = where[c.key];
    where.erase(c.key);
    write_save(d);
    auto* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->migrated_steps(), std::vector<int>{c.step});
    EXPECT_EQ(saves, 1);
    const orv::Value on_disk = orv::Value::parse(file_text());
    const orv::Value& saved = c.object ? on_disk[c.object] : on_disk;
    ASSERT_TRUE(saved.contains(c.key));
    EXPECT_EQ(saved[c.key], expected);
    // The save made by the migration carries a check value that matches the completed data, so the
    // file passes its check later.
    EXPECT_EQ(on_disk["vnumber"], orvanta::check_value(on_disk));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StartScreenMigration,
    ::testing::Values(MigrationCase{nullptr, "for_sale", 2}, MigrationCase{"options", "language", 3},
                      MigrationCase{"options", "ctlr_sensitivity", 4},
                      MigrationCase{"options", "timeScale", 5}, MigrationCase{"player", "firefighter", 6},
                      MigrationCase{"player", "fireflights", 7}, MigrationCase{"player", "circuit", 8},
                      MigrationCase{"options", "pan_cam", 9}, MigrationCase{nullptr, "ticket_price", 10},
                      MigrationCase{nullptr, "maps_owned", 11}));

TEST_F(StartScreenTest, ASaveWithoutRegistrationsStartsAFreshCareerWithoutSaving) {
    // The edits below leave the check value stale, which does no harm because offset 0 keeps the
    // check from running.
    orv::Value d = stamped_save(0);
    d.erase("prefix");
    d["player"]["cash"] = 777;
    d["company_ID"] = 4;
    write_save(d);
    const std::string before = file_text();
    auto* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->migrated_steps(), std::vector<int>{1});
    EXPECT_EQ(gm->data["player"]["cash"], 418000);
    EXPECT_EQ(gm->data["company_ID"], 0);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(file_text(), before) << "the old file keeps the old career until something saves";
    ASSERT_GT(run_until_moved(), 0);
    // The fresh career has company 0, so the airline choice opens although the file on disk still
    // names company 4.
    EXPECT_EQ(tree.current_scene_path(), "Scenes/GamesScenes/Companies");
}

TEST_F(StartScreenTest, TwoMissingKeysGiveTwoSavesInStepOrder) {
    orv::Value d = stamped_save(0);
    // Three keys are removed, in another order than their steps. The expected list 3, 10, 11 shows
    // that the steps set the order, and each step makes its own save.
    d.erase("maps_owned");
    d.erase("ticket_price");
    d["options"].erase("language");
    write_save(d);
    auto* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->migrated_steps(), (std::vector<int>{3, 10, 11}));
    EXPECT_EQ(saves, 3);
    EXPECT_EQ(gm->data["maps_owned"], orv::Value::parse("[0, 1, 2]"));
}

TEST_F(StartScreenTest, TheSavedLanguageBecomesCurrent) {
    orv::Value d = stamped_save(0);
    d["options"]["language"] = "de";
    write_save(d);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(orv::TranslationServer::get().locale(), "de");
}

struct NextScreen {
    int company;
    const char* scene;
};

// Company 0 leads to the airline choice and the other ids tried, 1 and 7, to the main menu. The
// check value is renewed after the company is set.
class StartScreenNext : public StartScreenTest, public ::testing::WithParamInterface<NextScreen> {};

TEST_P(StartScreenNext, TheAirlineDecidesTheNextScreen) {
    orv::Value d = stamped_save(0);
    d["company_ID"] = GetParam().company;
    d["vnumber"] = orvanta::check_value(d);
    write_save(d);
    ASSERT_NE(open(), nullptr);
    ASSERT_GT(run_until_moved(), 0);
    EXPECT_EQ(tree.current_scene_path(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Airlines, StartScreenNext,
                         ::testing::Values(NextScreen{0, "Scenes/GamesScenes/Companies"},
                                           NextScreen{1, "Scenes/GamesScenes/MainMenu"},
                                           NextScreen{7, "Scenes/GamesScenes/MainMenu"}));

TEST_F(StartScreenTest, ThePcScreenKeepsTheListOfGamePads) {
    ASSERT_NE(open(), nullptr);
    tree.input().pad_connected(4, "Pad A");
    tree.input().pad_connected(9, "Pad B");
    // The screen takes over the list of pads while it runs, so a connection shows in the game data
    // only after a frame.
    frames(1);
    EXPECT_EQ(gm->controllers, (std::vector<int>{4, 9}));
    tree.input().pad_disconnected(4);
    frames(1);
    EXPECT_EQ(gm->controllers, std::vector<int>{9});
}

TEST_F(StartScreenTest, ThePhoneScreenShowsItsIssuePanel) {
    write_save(stamped_save(2, /*good_check=*/false));
    stubs.write("Scenes/GamesScenes/StartPhone.scene.json", R"({"name": "Start", "type": "Control",
      "script": "Scn_Inicial_Mobile", "props": {"full_rect": true, "go_start_after": 0, "access_word": "zest"},
      "children": [{"name": "BootText", "type": "Label", "props": {"text": "Hi"}},
        {"name": "PNL_Issue", "type": "Panel", "props": {"size": [800, 300]}, "children": [
          {"name": "IssueText", "type": "LineEdit", "props": {"size": [400, 60]}},
          {"name": "ISSUE", "type": "Label", "props": {"position": [0, 100], "text": "!"}}]}]})");
    // Opened by its path, because the profile is still the PC one and open() would load the PC
    // screen.
    ASSERT_TRUE(tree.change_scene_now("Scenes/GamesScenes/StartPhone"));
    auto* s = dynamic_cast<orvanta::StartScreen*>(tree.current_scene());
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->get_node_as<orv::Panel>("PNL_Issue")->is_visible_in_tree());
    EXPECT_TRUE(s->issue_shown());
    tree.input().pad_connected(2, "Pad");
    frames(30);
    EXPECT_TRUE(gm->controllers.empty()) << "phones do not poll the pads";
    EXPECT_EQ(tree.current_scene(), s) << "its short banner is complete, and it waits";
    answer("zest");
    EXPECT_EQ(tree.current_scene_path(), "Scenes/GamesScenes/Companies");
}

// The game opens the start screen of its platform: the phone's keeps its
// notice and field in PNL_Issue, shown when the save check fails.
struct ProfileCase {
    bool phone;
    const char* scene;
    const char* script;
};

class StartScreenProfiles : public StartScreenTest, public ::testing::WithParamInterface<ProfileCase> {
protected:
    void SetUp() override {
        // GameManager reads the profile as it starts: set it before the boot.
        orv::os().set_profile(GetParam().phone ? orv::phone_profile() : orv::PlatformProfile{});
        StartScreenTest::SetUp();
    }
    void TearDown() override {
        StartScreenTest::TearDown();
        // The profile belongs to the whole process; left on the phone, it would make later tests
        // open the phone's screen.
        orv::os().set_profile({});
    }
};

TEST_P(StartScreenProfiles, TheProfileChoosesTheScreenAndAFailedCheckShowsItsIssueNotice) {
    const ProfileCase c = GetParam();
    EXPECT_EQ(std::string(orvanta::scenes::start_scene()), c.scene);
    write_save(stamped_save(4, /*good_check=*/false));
    auto* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->class_name(), c.script);
    EXPECT_EQ(tree.current_scene_path(), c.scene);
    EXPECT_TRUE(s->issue_shown());
    EXPECT_FALSE(s->canGO);
    const std::string prefix = c.phone ? "PNL_Issue/" : "";
    auto* notice = s->get_node_as<orv::Label>(prefix + "ISSUE");
    auto* text = dynamic_cast<orv::LineEdit*>(s->get_node(prefix + "IssueText"));
    ASSERT_TRUE(notice && text);
    EXPECT_TRUE(notice->is_visible_in_tree());
    EXPECT_TRUE(text->is_visible_in_tree());
    EXPECT_TRUE(text->has_focus());
    // The panel must exist on the phone and must not exist on the PC, so neither profile can pass
    // with the other's layout.
    EXPECT_EQ(s->get_node("PNL_Issue") != nullptr, c.phone);
    if (c.phone) {
        EXPECT_TRUE(s->get_node_as<orv::Panel>("PNL_Issue")->is_visible_in_tree());
        EXPECT_FALSE(s->get_node("ISSUE")) << "the phone's notice lives only in its panel";
    }
    // Typed while the banner has hardly begun. The word is accepted at once, but the move waits
    // for the text, so this needs the long default limit of run_until_moved().
    answer("zest");
    EXPECT_GT(run_until_moved(), 0) << "the access word opens the way once the banner is complete";
    EXPECT_EQ(tree.current_scene_path(), "Scenes/GamesScenes/Companies");
}

INSTANTIATE_TEST_SUITE_P(Platforms, StartScreenProfiles,
                         ::testing::Values(ProfileCase{false, "Scenes/GamesScenes/Start", "Scn_InicialSteam"},
                                           ProfileCase{true, "Scenes/GamesScenes/Start_Mobile",
                                                       "Scn_Inicial_Mobile"}));

TEST_F(StartScreenTest, DeveloperButtonsExistOnlyInDeveloperBuilds) {
    auto* s = open();
    ASSERT_NE(s, nullptr);
    for (const char* name : {"DevReset", "DevAddCash", "DevAddPlanes"})
        EXPECT_EQ(s->find_child(name) != nullptr, orvanta::developer_build()) << name;
    if (!orvanta::developer_build()) return;
    // The first start has already saved the new career, so the button's own save is counted from
    // here.
    const int before = saves;
    // The button reopens the start screen, which frees this one; the handle shows it without
    // touching the old pointer.
    const auto first = s->handle();
    ASSERT_TRUE(ui.click("DevAddCash"));
    EXPECT_EQ(saves, before + 1);
    // The screen reopened and read the file again.
    EXPECT_FALSE(first.valid());
    EXPECT_EQ(tree.current_scene_path(), orvanta::scenes::start_scene());
    EXPECT_EQ(gm->data["player"]["cash"], 418000 + 5500000);
    EXPECT_EQ(gm->data["player"]["xpPoints"], 800);
}

// The developer buttons' work, in every build.
TEST(StartScreenDeveloperSteps, PcAndPhoneVariantsDifferAsDocumented) {
    orvtest::TempDir dir;
    orvanta::GameManager gm;
    gm.set_save_path((dir / "save.json").string());
    gm.reset_data();
    EXPECT_TRUE(orvanta::dev_add_planes(gm, /*phone=*/false));
    EXPECT_EQ(gm.data["planes_owned"].size(), 6u);
    // Every per-slot list must stay as long as the fleet: three default planes plus three added
    // make six entries in each.
    for (const char* list : orvanta::kPerSlotLists) EXPECT_EQ(gm.data[list].size(), 6u) << list;
    EXPECT_EQ(gm.data["prefix"][5], "PV003");
    EXPECT_EQ(gm.data["pilots"][4], "1/1/1/1/1/1/1/1/1");

    // The phone's add-planes fills only a fleet without plane 11, with no save and no reopening.
    EXPECT_FALSE(orvanta::dev_add_planes(gm, /*phone=*/true));
    EXPECT_EQ(gm.data["planes_owned"].size(), 6u);
    gm.reset_data();
    // The fleet and its per-slot lists are emptied together, so their lengths still agree when the
    // phone's variant fills in planes 11, 12 and 13.
    gm.data["planes_owned"] = orv::Value::array();
    for (const char* list : orvanta::kPerSlotLists) gm.data[list] = orv::Value::array();
    EXPECT_FALSE(orvanta::dev_add_planes(gm, /*phone=*/true));
    EXPECT_EQ(gm.data["planes_owned"], orv::Value::parse("[11, 12, 13]"));

    gm.reset_data();
    gm.data["player"]["xpPoints"] = 100;
    EXPECT_TRUE(orvanta::dev_add_cash(gm, /*phone=*/true));
    EXPECT_EQ(gm.data["player"]["xpPoints"], 700) << "the phone adds 600";
    EXPECT_EQ(gm.data["planes_owned"].size(), 3u) << "plane 11 is there already";
    EXPECT_TRUE(orvanta::dev_add_cash(gm, /*phone=*/false));
    EXPECT_EQ(gm.data["player"]["xpPoints"], 800) << "the PC sets 800";
    // Cash is added on both platforms, so the two calls give 418000 + 11000000 = 11418000, while
    // the experience was added to by the phone and then overwritten by the PC.
    EXPECT_EQ(gm.data["player"]["cash"], 418000 + 2 * 5500000);

    EXPECT_TRUE(orvanta::dev_reset(gm));
    EXPECT_EQ(gm.data["player"]["cash"], 418000);
    // The reset may still be waiting to be written, so the pending saves are flushed before the
    // file is read.
    EXPECT_TRUE(gm.flush_saves());
    EXPECT_EQ(orv::Value::parse(dir.read("save.json"))["player"]["cash"], 418000);
}

// Times differ if the day or the minute differs. A stamp without a day, or with the day as text,
// counts as different, so a damaged stamp leads to the check and does not skip it.
TEST(StartScreenStamp, DayOrElseMinuteDecides) {
    orv::DateTime file;
    file.day = 14;
    file.minute = 13;
    file.hour = 22;
    struct Case {
        const char* stamp;
        bool differs;
    } cases[] = {
        {R"({"day": 14, "minute": 13, "hour": 3})", false},  // the hour is not compared
        {R"({"day": 14, "minute": 12})", true},
        {R"({"day": 15, "minute": 13})", true},
        {R"({"minute": 13})", true},
        {R"({"day": "14", "minute": 13})", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orvanta::stamp_differs(orv::Value::parse(c.stamp), file), c.differs) << c.stamp;
}

}  // namespace
