// The older start screen and the older hangar in a headless game, where they
// differ from the live screens: the start screen types a character a frame
// without a sound, adds no missing key, sets no language, blocks on an edited
// save until its scene's access word, reports a save it cannot read and opens
// the office on its airline page; the hangar browses the main menu's
// airliners only, leaves a blank line under its heading, leaves the filler
// alone, shows the cash after a repair and copes with no airliner at all. The
// developer scenes open without an error logged.
#include <gtest/gtest.h>
#include <utime.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "career_fixture.h"
#include "game/bkp/Scn_HangarBKP.h"
#include "game/bkp/Scn_InicialBKP.h"
#include "game/data/fleet.h"
#include "game/data/json_text.h"
#include "game/data/save_data.h"
#include "game/screens/rules/hangar_rules.h"
#include "game/text/SimpleMssg.h"
#include "orv/audio/audio_server.h"
#include "orv/audio/audio_stream_player.h"
#include "orv/class_db.h"
#include "orv/log.h"
#include "orv/ui/controls.h"

namespace {

using orvanta::Scn_HangarBKP;
using orvanta::Scn_InicialBKP;

constexpr const char* kOlderStart = "Scenes/Dev/OlderStart";
// Saves are given this Unix time as their file date, so stamped() can put saved_on_Date a known
// number of minutes before or after it.
constexpr int64_t kFileTime = 1700000000;

// Every line logged while alive, with its level.
class LevelLog {
public:
    // The sink captures this, so the object must stay where it was built until the destructor
    // takes the sink out. set_log_sink hands back the sink it replaced, which gets none of the
    // lines logged in the meantime.
    LevelLog() {
        previous_ = orv::set_log_sink([this](orv::LogLevel l, std::string_view t) {
            lines.push_back({l, std::string(t)});
        });
    }
    ~LevelLog() { orv::set_log_sink(previous_); }
    std::vector<std::string> at(orv::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& [l, t] : lines)
            if (l == level) out.push_back(t);
        return out;
    }
    // Looks for a fragment inside the lines of exactly this level; a match logged at another level
    // does not count.
    bool has(orv::LogLevel level, const std::string& fragment) const {
        for (const std::string& t : at(level))
            if (t.find(fragment) != std::string::npos) return true;
        return false;
    }
    std::vector<std::pair<orv::LogLevel, std::string>> lines;

private:
    orv::LogSink previous_;
};

// --- the older start screen -------------------------------------------------------------------

class OlderStartScreen : public careertest::CareerScene {
protected:
    // The base set-up goes first, because stand_ins and gm are used straight after it.
    void SetUp() override {
        CareerScene::SetUp();
        // The menu is a stand-in too: these tests end where the start screen does.
        stand_ins.write("Scenes/GamesScenes/MainMenu.scene.json",
                        R"({"name": "MainMenu", "type": "Control"})");
        // The fixture's career is in memory; the screen loads the file.
        std::filesystem::remove(save_path());
        // Starting from 0 means that a later 1 can only have been set while the test ran.
        gm->office_op = 0;
    }
    // Substitutes, bus volumes and the locale live in singletons that outlast a test. Left as they
    // are, the script switch or a silenced Music bus would carry over into the next case.
    void TearDown() override {
        orv::ClassDB::get().clear_script_substitutes();
        orv::AudioServer::get().reset_buses();
        orv::TranslationServer::get().set_locale("en");
    }
    std::string save_path() const { return gm->path(); }
    void write_text(const std::string& text, int64_t mtime = kFileTime) {
        {
            // The inner block closes the stream before utime runs. Data flushed at a later close
            // would set the file's date to the present again and undo the fixed one.
            std::ofstream f(save_path(), std::ios::binary | std::ios::trunc);
            f << text;
        }
        utimbuf t{static_cast<time_t>(mtime), static_cast<time_t>(mtime)};
        ASSERT_EQ(utime(save_path().c_str(), &t), 0);
    }
    void write_save(const orv::Value& d) { write_text(orvanta::to_json_line(d) + "\n"); }
    // A complete save stamped `minutes_off` minutes from the file time.
    orv::Value stamped(int minutes_off, bool good_check = true) {
        // Starts from the default career, so a test that wants a particular flaw has to add it
        // itself. stamped(-61) gives a saved_on_Date 61 minutes earlier than the file's own date.
        orv::Value d = orvanta::default_save_data();
        d["saved_on_Date"] = orvanta::save_stamp(orv::os().utc_from_unix(kFileTime + 60 * minutes_off));
        // Computed after the stamp is in place. A bad check is the right value plus one, which is
        // what makes the save count as edited.
        d["vnumber"] = orvanta::check_value(d) + (good_check ? 0 : 1);
        return d;
    }
    // Returns null both when the scene does not open and when its root carries another script, so
    // one ASSERT_NE in the test covers both.
    Scn_InicialBKP* open_start(const std::string& path = kOlderStart) {
        if (!tree.change_scene_now(path)) return nullptr;
        return dynamic_cast<Scn_InicialBKP*>(tree.current_scene());
    }
    // Returns the number of the frame in which the scene path changed, or -1 if it is still the
    // same after max frames. Tests read "> 0" as moved on and "== -1" as blocked.
    int run_until_moved(const std::string& from, int max = 600) {
        for (int f = 1; f <= max; ++f) {
            ui.frames(1);
            if (tree.current_scene_path() != from) return f;
        }
        return -1;
    }
    orv::LineEdit* field() const { return at<orv::LineEdit>("IssueText"); }
    void answer(const std::string& text) {
        // An earlier refused answer may still be in the field; without the clear, the new word
        // would be joined to it.
        field()->clear();
        ui.type(text);
        ui.tap_key("Return");
    }
};

TEST_F(OlderStartScreen, AFirstRunTypesACharacterAFrameSilentlyAndOpensTheOfficesAirlinePage) {
    auto* s = open_start();
    ASSERT_NE(s, nullptr);
    // SetUp removed the file, so if it exists now, opening the screen wrote it.
    EXPECT_TRUE(std::filesystem::exists(save_path())) << "the loader writes a new career";
    auto* banner = at<orv::Label>("BootText");
    ASSERT_NE(banner, nullptr);
    const int total = banner->total_character_count();
    std::vector<int> shown;
    for (int f = 0; f < 4; ++f) {
        // One reading after each frame: the banner goes 1, 2, 3, 4, with no start delay and no
        // frame skipped.
        ui.frames(1);
        shown.push_back(banner->visible_characters());
    }
    // 10 x 1/60 s passes 0.1 every frame (the live screen waits seven frames and a start delay).
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_GT(run_until_moved(kOlderStart), 0);
    EXPECT_EQ(tree.current_scene_path(), orvanta::scenes::kOffice);
    EXPECT_EQ(gm->office_op, 1) << "the office opens on its airline page, not the airline choice";
    // A banner of at least 20 characters shows that the four readings were taken well before the
    // text ran out.
    EXPECT_GE(total, 20);
    EXPECT_EQ(orv::AudioServer::get().get_bus_volume_db("Music"), orv::kSilentDb);
}

TEST_F(OlderStartScreen, ASaveWithAnAirlineGoesToTheMainMenuUntouchedWithoutMigrationOrLanguage) {
    orv::Value d = stamped(0);
    d["company_ID"] = 4;
    d["options"]["language"] = "fr";
    d.erase("ticket_price");  // a key the live screen's migration adds and saves
    // The edits above change the save, so the check value is computed again; otherwise the screen
    // could take it for an edited one and block.
    d["vnumber"] = orvanta::check_value(d);
    write_save(d);
    // Kept as raw text, so that even a rewrite with equal values but another layout would show up
    // in the last comparison.
    const std::string before = user.read(orvanta::kSaveFileName);
    auto* s = open_start();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->issue_shown());
    EXPECT_FALSE(gm->data.contains("ticket_price"));
    EXPECT_EQ(orv::TranslationServer::get().locale(), "en");
    EXPECT_EQ(s->find_child("DevReset"), nullptr) << "no developer buttons";
    EXPECT_GT(run_until_moved(kOlderStart), 0);
    EXPECT_EQ(tree.current_scene_path(), orvanta::scenes::kMainMenu);
    // Writes out any save still queued before the file is read again; without it, a late write
    // would be missed.
    gm->flush_saves();
    EXPECT_EQ(user.read(orvanta::kSaveFileName), before);
}

TEST_F(OlderStartScreen, AnEditedSaveWaitsForTheScenesAccessWordWhichIsNeverLogged) {
    // Both signs of an edited file at once: a stamp 61 minutes before the file date and a check
    // value off by one.
    write_save(stamped(-61, /*good_check=*/false));
    LevelLog log;
    auto* s = open_start();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->canGO);
    EXPECT_TRUE(at<orv::Label>("Label2")->is_visible_in_tree());
    // A first run leaves the screen by itself within 600 frames; here 200 frames pass and it is
    // still waiting for an answer.
    EXPECT_EQ(run_until_moved(kOlderStart, 200), -1);
    // The accepted answer has to come last, since the screen leaves after it. The second row shows
    // that capitals are refused, the fourth that the word is found inside a longer sentence.
    const struct {
        const char* typed;
        bool opens;
    } answers[] = {{"zest", false}, {"QMV", false}, {"let me in", false}, {"the qmv word", true}};
    // The right word lets the screen go: it may already have moved on
    // within the answer's own frames.
    const auto screen = s->handle_as<Scn_InicialBKP>();
    for (const auto& a : answers) {
        SCOPED_TRACE(a.typed);
        ASSERT_TRUE(screen);
        answer(a.typed);
        // A screen that is already gone counts as opened. For a refused answer that makes the two
        // sides differ, so leaving too early fails here as well.
        EXPECT_EQ(!screen || screen->canGO, a.opens);
    }
    if (screen) {
        EXPECT_GT(run_until_moved(kOlderStart, 5), 0);
    }
    EXPECT_EQ(tree.current_scene_path(), orvanta::scenes::kOffice);
    // Goes through the lines of all levels, collected since before the screen was opened, so
    // typing, refusing and accepting are all covered.
    for (const auto& [level, line] : log.lines) EXPECT_EQ(line.find("qmv"), std::string::npos) << line;
}

TEST_F(OlderStartScreen, OnTheLiveStartSceneItTakesThatScenesWordAndStaysSilent) {
    // Has to be in place before the scene is opened, because the script's class is chosen when the
    // scene is instantiated.
    ASSERT_TRUE(orv::ClassDB::get().set_script_substitute("Scn_InicialSteam", "Scn_InicialBKP"));
    std::filesystem::remove(stand_ins.str() + "/Scenes/GamesScenes/Start.scene.json");  // the real one
    // Drops what is already loaded, so the start scene is read again now that the test folder no
    // longer holds its own copy.
    orv::resources().clear();
    write_save(stamped(3, /*good_check=*/false));
    auto* s = open_start(orvanta::scenes::kStart);
    ASSERT_NE(s, nullptr) << "the switch makes the live scene carry the older script";
    auto* click = dynamic_cast<orv::AudioStreamPlayer*>(s->find_child("AudioType"));
    ASSERT_NE(click, nullptr);
    int clicks = 0;
    // Counts the sounds that play to their end during the 120 frames, while the text is being
    // typed.
    click->finished.connect([&] { ++clicks; });
    ui.frames(120);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(at<orv::Label>("ISSUE")->is_visible_in_tree());
    const auto screen = s->handle_as<Scn_InicialBKP>();
    // The refused word goes first: once the accepted one is in, the screen may be gone and could
    // not be asked again.
    answer("qmv");
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->canGO) << "the older default is not the live scene's word";
    answer("zest");
    EXPECT_TRUE(!screen || screen->canGO) << "the scene's word lets it go (it may have moved on already)";
}

TEST_F(OlderStartScreen, AMissingKeyOrAnUnreadableFileIsReportedAndTheScreenMovesOn) {
    // An empty text means a complete save with one key erased, and reported then names both that
    // key and the fragment expected in the warning. Otherwise the text is written to the file as
    // it stands.
    const struct {
        const char* what;
        std::string text;
        const char* reported;
    } cases[] = {
        {"no airline field", "", "company_ID"},
        {"no player", "", "player"},
        {"text that does not parse", "{\"player\": {\"cash\": 12", "save file"},
        {"not a dictionary", "[1, 2, 3]", "save file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files go before each round, so that neither a save nor a .bak from the round before
        // can supply the career this round is meant to lack.
        std::filesystem::remove(save_path());
        std::filesystem::remove(save_path() + ".bak");
        if (c.text.empty()) {
            orv::Value d = stamped(0);
            d.erase(std::string(c.reported));
            write_save(d);
        } else {
            write_text(c.text);
        }
        LevelLog log;
        auto* s = open_start();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(log.has(orv::LogLevel::Warning, c.reported));
        // Even when the file cannot be parsed the game holds a career afterwards, and the screen
        // goes on to the office with a warning but no error.
        EXPECT_TRUE(gm->has_career());
        EXPECT_GT(run_until_moved(kOlderStart), 0);
        EXPECT_EQ(tree.current_scene_path(), orvanta::scenes::kOffice);
        EXPECT_TRUE(log.at(orv::LogLevel::Error).empty());
    }
}

// --- the older hangar ---------------------------------------------------------------------------

std::string engineer_with(double att) {
    const std::string a = orvanta::attribute_text(att);
    return "2/1/5/0/3/4/" + a + "/" + a + "/" + a;
}

class OlderHangar : public careertest::CareerScene {
protected:
    void SetUp() override {
        CareerScene::SetUp();
        orv::resources().clear();
        gm->data["company_ID"] = 3;
        // The repair test subtracts the price from this amount, so changing it here means changing
        // the 418000 there too.
        gm->data["player"]["cash"] = 418000;
    }
    struct Plane {
        int id;
        double condition;
    };
    // Replaces the whole fleet. The lists are emptied before Fleet is built on the same data, so
    // planes land in slots 0, 1, 2 and so on in the order given.
    void fleet(const std::vector<Plane>& planes) {
        for (const auto& list : orvanta::kSlotLists) gm->data[list.key] = orv::Value::array();
        gm->data["for_sale"] = orv::Value::array();
        orvanta::Fleet f(gm->data);
        int n = 0;
        for (const Plane& p : planes) {
            orvanta::FleetSlot s;
            s.id = p.id;
            s.condition = {p.condition, p.condition, p.condition};
            for (auto& member : s.crew) member = "2/3/17/0/5/9/57.5/12.5/88/";
            // Numbered from 1, so the plane in slot 3 is "OR-4"; the browsing test works out the
            // expected prefix from the slot this way.
            s.prefix = "OR-" + std::to_string(++n);
            f.add(s);
        }
    }
    void open_hangar() {
        ASSERT_TRUE(tree.change_scene_now("Scenes/Dev/OlderHangar"));
        hangar = dynamic_cast<Scn_HangarBKP*>(tree.current_scene());
        ASSERT_NE(hangar, nullptr);
        ui.frames(90);
    }
    std::string text_of(const std::string& path) {
        if (auto* l = at<orv::Label>(path)) return l->text();
        if (auto* r = at<orv::RichTextLabel>(path)) return r->text();
        // A missing node must not look like an empty text, because the empty hangar test expects
        // "" for the plane's name.
        return "<none>";
    }
    bool visible(const std::string& path) {
        auto* c = at<orv::CanvasItem>(path);
        return c && c->is_visible_in_tree();
    }
    void click(const char* path) { ASSERT_TRUE(ui.click(path)) << path; }
    Scn_HangarBKP* hangar = nullptr;
};

TEST_F(OlderHangar, BrowsesOnlyTheMainMenusAirliners) {
    // A private plane at 0 and 2, airliners at 1 and 3.
    fleet({{13, 90}, {8, 90}, {13, 90}, {0, 70}});
    gm->fleetList = {1, 3};
    open_hangar();
    // idx is the position in fleetList, slot the plane's place in the fleet: idx 1 of {1, 3} is
    // slot 3. The repeated steps show that browsing stops at both ends and does not wrap round.
    const struct {
        const char* key;  // nullptr: as opened
        int idx;
        int slot;
    } steps[] = {{nullptr, 0, 1},
                 {Scn_HangarBKP::kNext, 1, 3},
                 {Scn_HangarBKP::kNext, 1, 3},
                 {Scn_HangarBKP::kPrior, 0, 1},
                 {Scn_HangarBKP::kPrior, 0, 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key ? s.key : "opened");
        if (s.key) {
            click(s.key);
            ui.frames(2);
        }
        EXPECT_EQ(hangar->idx, s.idx);
        EXPECT_EQ(hangar->shown_slot(), s.slot);
        EXPECT_EQ(text_of(Scn_HangarBKP::kPlanePrefix), "OR-" + std::to_string(s.slot + 1));
        EXPECT_NE(text_of(Scn_HangarBKP::kPlaneName), "AC500") << "the private plane is never shown";
    }
}

TEST_F(OlderHangar, AStaleOrEmptyListFallsBackToTheSavesAirliners) {
    fleet({{13, 90}, {8, 90}});
    // The second list names slots 5 and 9, which a fleet of two does not have. Both lists end up
    // as {1}, as slot 0 holds the private plane.
    const std::vector<std::vector<int>> lists = {{}, {5, 9}};
    for (const auto& list : lists) {
        gm->fleetList = list;
        open_hangar();
        EXPECT_EQ(hangar->planesArray, std::vector<int>{1});
        EXPECT_EQ(text_of(Scn_HangarBKP::kPlaneName), "A319");
    }
}

TEST_F(OlderHangar, BlankLineUnderTheHeadingTheFillerLeftAloneAndTheCashAfterARepair) {
    fleet({{8, 80}});
    gm->fleetList = {0};
    gm->data["engineer"] = engineer_with(50);
    open_hangar();
    EXPECT_EQ(text_of(Scn_HangarBKP::kGeneral), orv::tr("K_HGR_GENERAL") + "\n\n80 %");
    auto* filler = at<orv::CanvasItem>(Scn_HangarBKP::kFiller);
    ASSERT_NE(filler, nullptr);
    EXPECT_TRUE(filler->visible()) << "as the scene gives it";

    click(Scn_HangarBKP::kAnalyse);
    // canCall drops once the analysis is over. The loop is capped, and the ASSERT after it turns a
    // stuck analysis into a failure instead of an endless run.
    for (int i = 0; i < 1500 && hangar->canCall; ++i) ui.frames();
    ASSERT_FALSE(hangar->canCall);
    EXPECT_TRUE(visible(Scn_HangarBKP::kFix)) << "a repair is offered";
    EXPECT_TRUE(filler->visible()) << "the live hangar hides it while the button shows";

    // Worked out from the condition before the repair, 80 for all three parts, and the engineer's
    // 50; the same figure then checks both the cash in the save and the label.
    const int price = orvanta::repair_price({80, 80, 80}, 50);
    click(Scn_HangarBKP::kFix);
    for (int i = 0; i < 700 && hangar->canfix; ++i) ui.frames();
    ASSERT_FALSE(hangar->canfix);
    EXPECT_DOUBLE_EQ(orvanta::player_cash(gm->data), 418000 - price);
    EXPECT_EQ(text_of(Scn_HangarBKP::kGeneral), orv::tr("K_HGR_GENERAL") + "\n\n100 %");
    EXPECT_EQ(text_of(Scn_HangarBKP::kCashLabel),
              orv::tr("K_CASH") + "$ " + orvanta::GameManager::format(418000 - price))
        << "the label follows the repair";
    EXPECT_TRUE(filler->visible());
}

TEST_F(OlderHangar, NoAirlinerShowsAnEmptyHangarAndAnswersTheAnalyseButton) {
    // No plane at all, and one private plane: the second fleet is not empty, yet it has no
    // airliner to show.
    const std::vector<std::vector<Plane>> fleets = {{}, {{13, 60}}};
    for (const auto& planes : fleets) {
        SCOPED_TRACE(planes.size());
        fleet(planes);
        gm->fleetList = {};
        gm->data["engineer"] = engineer_with(50);
        LevelLog log;
        open_hangar();
        EXPECT_TRUE(hangar->empty_fleet());
        EXPECT_EQ(hangar->shown_slot(), -1);
        EXPECT_EQ(hangar->shown_model(), nullptr);
        EXPECT_EQ(at<orv::Node>(Scn_HangarBKP::kReady), nullptr) << "no curtain left waiting for a plane";
        EXPECT_EQ(text_of(Scn_HangarBKP::kGeneral), orv::tr("K_HGR_GENERAL") + "\n\n-");
        EXPECT_EQ(text_of(Scn_HangarBKP::kPlaneName), "");
        for (const char* key : {Scn_HangarBKP::kNext, Scn_HangarBKP::kPrior}) {
            click(key);
            EXPECT_EQ(hangar->idx, 0);
        }
        click(Scn_HangarBKP::kAnalyse);
        // With nothing to analyse the button starts no analysis and brings up the message to buy a
        // plane first.
        EXPECT_FALSE(hangar->analysis().has_value());
        auto* m = at<orvanta::SimpleMssg>(Scn_HangarBKP::kMessageText);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(visible(Scn_HangarBKP::kMessage));
        EXPECT_EQ(m->mssg, orv::tr("K_MNU_BUYFIRST"));
        // Lets the screen run on with its message up, so that an error logged in a later frame is
        // caught too.
        ui.frames(30);
        EXPECT_TRUE(log.at(orv::LogLevel::Error).empty());
    }
}

// --- the developer scenes open cleanly --------------------------------------------------------

TEST_F(OlderHangar, EachDeveloperSceneOpensHeadlessWithoutAnErrorAndLeavesTheSaveAlone) {
    // The older start screen moves on to the main menu, which draws a first career's figures: a stand-in
    // here.
    stand_ins.write("Scenes/GamesScenes/MainMenu.scene.json", R"({"name": "MainMenu", "type": "Control"})");
    fleet({{8, 75}});
    ASSERT_TRUE(gm->save_game());
    // save_game alone may leave the write queued; the flush makes sure the file is on disk before
    // it is read as the reference.
    ASSERT_TRUE(gm->flush_saves());
    const std::string on_disk = user.read(orvanta::kSaveFileName);
    for (const char* path :
         {"Scenes/Dev/OlderStart", "Scenes/Dev/OlderHangar", "Scenes/Dev/FlapExperiment"}) {
        SCOPED_TRACE(path);
        LevelLog log;
        ASSERT_TRUE(tree.change_scene_now(path));
        ui.frames(120);
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(log.at(orv::LogLevel::Error).empty()) << log.at(orv::LogLevel::Error).front();
        gm->flush_saves();
        EXPECT_EQ(user.read(orvanta::kSaveFileName), on_disk) << "the career save is left as it was";
    }
}

}  // namespace
