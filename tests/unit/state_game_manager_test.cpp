// GameManager over real files and the real records: the save operations,
// default(), the career helpers on the save dictionary and the lookups.
#include <gtest/gtest.h>

#include <filesystem>

#include "career_fixture.h"
#include "game/data/game_manager.h"
#include "game/data/json_text.h"
#include "game/data/person_records.h"
#include "game/data/save_data.h"
#include "game/managers/route_generator.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/os.h"
#include "orv/scene_tree.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using orv::Value;
using orvanta::GameManager;

using careertest::Career;
using careertest::fixed_time;

class StateGameManager : public ::testing::Test {
protected:
    // Runs before each test body, which matters because CircuitCountIgnoresFolders points the
    // process-wide content roots at temporary folders; without this, the tests after it would look
    // for their records there.
    void SetUp() override { orvtest::use_real_content(); }
};

TEST_F(StateGameManager, FirstStartWritesEveryDefaultAtOnce) {
    Career c;
    EXPECT_TRUE(c.gm->data.is_null());  // empty until loaded
    c.gm->load_game();
    const std::string text = c.file_text();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\n'), text.size() - 1);  // one line

    // The expected file is the default dictionary with two keys replaced: the stamp comes from the
    // fixture's fixed time, and the check value from the starting cash, 418000, and the count of
    // planes owned, 3. A change to either default has to be carried over here.
    Value expected = orvanta::default_save_data();
    expected["saved_on_Date"] = orvanta::save_stamp(fixed_time());
    expected["vnumber"] = orvanta::check_value(418000, 3);
    // Compared as text and not as parsed JSON, so a changed key order or number format fails as
    // well as a changed value.
    EXPECT_EQ(text, orvanta::to_json_line(expected) + "\n");  // every key, in default order
    EXPECT_EQ(c.gm->data, expected);
    // After its own write the manager holds the file's modification time, which can only be read
    // because load_game() has already put the file on disk.
    EXPECT_EQ(c.gm->json_diaehora, *c.gm->save_file().modified_time());
}

TEST_F(StateGameManager, SavedCareerLoadsBackEqual) {
    Career c;
    c.gm->load_game();
    // A reference, not a copy: the comparison at the end is with the first manager's dictionary as
    // it stands after the save, including whatever the save itself put into it.
    Value& d = c.gm->data;
    d["player"]["cash"] = 123456.78;
    d["player"]["xpPoints"] = 2500;
    // The plane lists and crew lists run in parallel, one entry for each plane, so adding plane 8
    // means adding to every one of them. planes_owned goes from three entries to four.
    d["planes_owned"].push_back(8);
    d["planes_condition"].push_back(91.25);
    d["planes_conditionAV"].push_back(100);
    d["planes_conditionHD"].push_back(0.1);
    for (const char* l : {"pilots", "copilots", "stewards", "stewardesses"})
        d[l].push_back("2/3/17/0/4/9/50.5/60/70/");
    d["prefix"].push_back("JN777");
    d["company_ID"] = 3;
    // Keys that only some saves carry stay with the file.
    d["copilot"] = "1/2/3/0/4/5/60/61/62";
    d["steward"] = "1/2/3/0/4/5/60/61/62";
    d["stewardess"] = "5/2/3/0/4/5/60/61/62";
    // Both steps must succeed before a second manager is made, since that one takes the career
    // from the file and shares nothing in memory with the first.
    ASSERT_TRUE(c.gm->save_game());
    ASSERT_TRUE(c.gm->flush_saves());

    auto again = c.make();
    // Plane 8 is in the records (the A319), so loading the save with the records in place has to
    // keep it.
    again->load_aircraft_records();
    again->load_game();
    EXPECT_EQ(again->data, d);
    EXPECT_EQ(again->data["player"]["cash"].get<double>(), 123456.78);
    // The check value follows the cash and the number of planes: the three default ones plus plane
    // 8 make 4, where a new career has 3.
    EXPECT_EQ(again->data["vnumber"].get<int64_t>(), orvanta::check_value(123456.78, 4));
}

TEST_F(StateGameManager, WrongTypesAreRepairedForThisRunOnly) {
    Career c;
    // Five separate edits: a text where a number belongs, a plane ID that is not kept, a crew
    // entry that gets replaced, a map list with one wrong type and one ID that is dropped, and a
    // number where the language code belongs. The valid entries beside them must survive.
    Value edited = orvanta::default_save_data();
    edited["company_ID"] = "Nordic";
    edited["planes_owned"] = Value::array({11, 12, 404});
    edited["pilots"][1] = "9/9/9/9/99/99/1/1/1";
    edited["maps_owned"] = Value::array({0, "alps", 42});
    edited["options"]["language"] = 5;
    // Indented over many lines, unlike the one line the manager writes, so a rewrite by the
    // manager would change the text even if it kept every value.
    const std::string text = edited.dump(2);  // a hand-edited, pretty-printed file
    c.dir.write(orvanta::kSaveFileName, text);
    const auto mtime_before = c.gm->save_file().modified_time();

    // The records go in before the save, so that plane ID 404 is met with the list of real
    // aircraft already there.
    c.gm->load_aircraft_records();
    orvtest::LogCapture log;
    c.gm->load_game();
    EXPECT_EQ(c.gm->data["company_ID"], 0);
    EXPECT_EQ(c.gm->data["planes_owned"], Value::parse("[11,12]"));
    // Dropping plane 404 at index 2 also drops index 2 of the parallel lists; otherwise the
    // prefixes would no longer line up with the planes.
    EXPECT_EQ(c.gm->data["prefix"], Value::parse(R"(["PV001","PV002"])"));
    EXPECT_EQ(c.gm->data["pilots"][1], orvanta::kPlaceholderCrew);
    EXPECT_EQ(c.gm->data["maps_owned"], Value::parse("[0]"));
    EXPECT_EQ(c.gm->data["options"]["language"], "en");
    // A lower bound, one message for each of the five edits; a repair that also reports the
    // parallel lists it cuts may log more.
    EXPECT_GE(log.count_containing("for this run"), 5u);
    // The player's file is not rewritten for that.
    EXPECT_EQ(c.file_text(), text);
    EXPECT_EQ(c.gm->save_file().modified_time(), mtime_before);
}

TEST_F(StateGameManager, TruncatedSaveFallsBackToTheBackup) {
    Career c;
    // Three writes follow one another: the new career with 418000, then 5000.5, then 7000. The
    // backup is the state before the last write, so it holds 5000.5.
    c.gm->load_game();
    c.gm->data["player"]["cash"] = 5000.5;
    ASSERT_TRUE(c.gm->save_game());
    c.gm->data["player"]["cash"] = 7000;
    ASSERT_TRUE(c.gm->save_game());
    const std::string full = c.file_text();
    // The save is a single JSON object on one line, so its first half has no closing brace and
    // cannot parse.
    c.dir.write(orvanta::kSaveFileName, full.substr(0, full.size() / 2));

    // A new manager on the same folder stands for the next start of the program; the first one
    // still has 7000 in memory and would prove nothing about the file.
    auto next_run = c.make();
    next_run->load_game();
    EXPECT_EQ(next_run->data["player"]["cash"].get<double>(), 5000.5);
    // The truncated file is kept aside; the career in place is the backup's.
    int kept = 0;
    // The name of the kept file has a variable part after the marker, so the folder is searched
    // for the marker and the matches are counted.
    for (const auto& e : fs::directory_iterator(c.dir.path()))
        if (e.path().filename().string().find(".unreadable-") != std::string::npos) ++kept;
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(Value::parse(c.file_text())["player"]["cash"].get<double>(), 5000.5);
}

TEST_F(StateGameManager, InvalidSaveWithoutBackupStartsANewCareer) {
    Career c;
    // Written straight into the folder before the manager has saved anything, so there is no
    // earlier save to fall back on.
    c.dir.write(orvanta::kSaveFileName, "not json at all");
    c.gm->load_game();
    EXPECT_EQ(c.gm->data["player"]["cash"], 418000);
    // Read from the file, not from memory: the new career has already replaced the unreadable
    // text.
    EXPECT_EQ(Value::parse(c.file_text())["planes_owned"], Value::parse("[11,12,13]"));
}

TEST_F(StateGameManager, ResetDeleteAndDefaults) {
    Career c;
    c.gm->reset_data();
    // A second reset on top of the first must not change or add to the defaults.
    c.gm->reset_data();
    // These edits reach only the dictionary in memory. If data shared its contents with the
    // defaults, default_data() would now list four planes and a cash of 1.
    c.gm->data["planes_owned"].push_back(5);
    c.gm->data["player"]["cash"] = 1;
    EXPECT_EQ(c.gm->default_data()["planes_owned"], Value::parse("[11,12,13]"));
    EXPECT_EQ(c.gm->default_data()["player"]["cash"], 418000);

    // Puts the edited career on disk first, so that the delete has a file to remove and the last
    // check below can tell the old cash, 1, from the new, 418000.
    ASSERT_TRUE(c.gm->save_game());
    c.gm->delete_data();
    EXPECT_FALSE(fs::exists(c.save_path()));
    EXPECT_EQ(c.gm->data, c.gm->default_data());  // in memory until something saves
    EXPECT_EQ(c.gm->data["planes_owned"], Value::parse("[11,12,13]"));
    c.gm->load_game();  // the start screen's next visit: a fresh career
    EXPECT_EQ(Value::parse(c.file_text())["player"]["cash"], 418000);
}

TEST_F(StateGameManager, NothingInMemoryIsNeverSaved) {
    Career c;
    orvtest::LogCapture log;
    // load_game() has not run, so data is null. A save must refuse, and the two calls after it,
    // which both save when a career is loaded, must neither create a dictionary nor write a file.
    EXPECT_FALSE(c.gm->save_game());
    c.gm->addXP(50, true);
    c.gm->advance_the_day();
    EXPECT_FALSE(fs::exists(c.save_path()));
    EXPECT_TRUE(c.gm->data.is_null());
    EXPECT_TRUE(log.contains("no career in memory"));
}

TEST_F(StateGameManager, DefaultResetsThePerFlightValues) {
    // A plain object outside any scene tree and with no career loaded: default_() has to work
    // without either.
    GameManager gm;
    // Every value away from its start.
    gm.cargo = true;
    gm.cargoPrize = 30000;
    gm.cargoArrived = true;
    gm.arrived = true;
    gm.arrivePause = true;
    gm.RadioCompassMode = false;
    gm.flag_once = false;
    gm.freeFlightMode = false;
    gm.followPathMode = true;
    gm.fireFightMode = true;
    gm.trainingSession = true;
    gm.finalLeg = true;
    gm.CoPilot_Mode = true;
    gm.setADF = "535";
    gm.setCourse = "200";
    gm.setAlt = 320;
    gm.setHDG = 90;
    gm.plane_selected = 8;
    gm.route_selected = 17;
    gm.map_selected = "Scena_BR";
    gm.passagersCount = 70;
    gm.ATCMode = false;
    gm.pssgrs_array = {"1/1/1/1/1/1/1/1", "2/2/2/2/2/2/2/2"};
    // Stays alive until the end of the test, so the handle would still be valid in the loop; only
    // default_() clearing it can make the check there pass.
    orv::Node beacon;
    gm.adf = beacon.handle();
    // Values that carry over to the next flight.
    gm.arrayIDX = 3;
    gm.playerinFleet = 2;
    gm.fleetList = {3, 4};
    gm.fleetRoutes = {5, 9};
    gm.windy = true;
    gm.badWeather = true;
    gm.occupancyRate = 80;
    gm.ris = 32;
    gm.pssgrs_cango = true;
    gm.crewAtt = 55;
    gm.distancia = 300;
    gm.earnings = 90000;
    gm.cost = 40000;
    gm.crewCost = 5500;
    gm.net = 44500;
    gm.contentment = 0.6;
    gm.xpoints = 180;
    gm.adfPosition = {10, 20};
    gm.nextWP = {5, 6};
    gm.currentWP = 4;
    gm.ajusteON = false;
    gm.currentSCN = 2;
    gm.umobCTRL = true;
    gm.usingUI = true;
    gm.aiOnFocus = true;

    for (int round = 0; round < 2; ++round) {  // twice gives the same state as once
        gm.default_();
        EXPECT_FALSE(gm.cargo);
        EXPECT_EQ(gm.cargoPrize, 0);
        EXPECT_FALSE(gm.cargoArrived);
        EXPECT_FALSE(gm.arrived);
        EXPECT_FALSE(gm.arrivePause);
        EXPECT_TRUE(gm.RadioCompassMode);
        EXPECT_TRUE(gm.flag_once);
        EXPECT_TRUE(gm.freeFlightMode);
        EXPECT_FALSE(gm.followPathMode);
        EXPECT_FALSE(gm.fireFightMode);
        EXPECT_FALSE(gm.trainingSession);
        EXPECT_FALSE(gm.finalLeg);
        EXPECT_FALSE(gm.CoPilot_Mode);
        EXPECT_EQ(gm.setADF, "000");
        EXPECT_EQ(gm.setCourse, "0");
        EXPECT_EQ(gm.setAlt, 200);
        EXPECT_EQ(gm.setHDG, 0);
        EXPECT_FALSE(gm.adf.valid());
        EXPECT_EQ(gm.plane_selected, 0);
        EXPECT_EQ(gm.route_selected, 0);
        EXPECT_EQ(gm.map_selected, "Scena");
        EXPECT_EQ(gm.passagersCount, 0);
        EXPECT_TRUE(gm.pssgrs_array.empty());
        EXPECT_TRUE(gm.ATCMode);
        // The answer depends on the mode flags, so it is asked once they are back: free flight on,
        // path following, fire fighting and training off.
        EXPECT_EQ(gm.get_flightMode(), "livre");

        // From here on the expected values are those given before the loop, in both rounds; a
        // default_() that resets too much fails here.
        EXPECT_EQ(gm.arrayIDX, 3);
        EXPECT_EQ(gm.playerinFleet, 2);
        EXPECT_EQ(gm.fleetList, (std::vector<int>{3, 4}));
        EXPECT_EQ(gm.fleetRoutes, (std::vector<int>{5, 9}));
        EXPECT_TRUE(gm.windy);
        EXPECT_TRUE(gm.badWeather);
        EXPECT_EQ(gm.occupancyRate, 80);
        EXPECT_EQ(gm.ris, 32);
        EXPECT_TRUE(gm.pssgrs_cango);
        EXPECT_EQ(gm.crewAtt, 55);
        EXPECT_EQ(gm.distancia, 300);
        EXPECT_EQ(gm.earnings, 90000);
        EXPECT_EQ(gm.cost, 40000);
        EXPECT_EQ(gm.crewCost, 5500);
        EXPECT_EQ(gm.net, 44500);
        EXPECT_EQ(gm.contentment, 0.6);
        EXPECT_EQ(gm.xpoints, 180);
        EXPECT_EQ(gm.adfPosition, glm::vec2(10, 20));
        EXPECT_EQ(gm.nextWP, glm::vec2(5, 6));
        EXPECT_EQ(gm.currentWP, 4);
        EXPECT_FALSE(gm.ajusteON);
        EXPECT_EQ(gm.currentSCN, 2);
        EXPECT_TRUE(gm.umobCTRL);
        EXPECT_TRUE(gm.usingUI);
        EXPECT_TRUE(gm.aiOnFocus);
    }
}

TEST_F(StateGameManager, XpCalendarAndCrewOnTheSave) {
    Career c;
    c.gm->load_game();
    c.gm->checkRank();
    EXPECT_EQ(c.gm->playerRank, "");
    c.gm->data["player"]["xpPoints"] = 4;
    // 4 - 10 would be -6; the points stop at 0 instead of going negative.
    c.gm->addXP(-10, false);
    EXPECT_EQ(c.gm->data["player"]["xpPoints"], 0);
    EXPECT_EQ(Value::parse(c.file_text())["player"]["xpPoints"], 0);
    // 0 + 600 lands exactly on the lower edge of a rank: 600 is already "2nd Officer" while 599 is
    // still "Cadet".
    c.gm->addXP(600, true);  // saves
    EXPECT_EQ(Value::parse(c.file_text())["player"]["xpPoints"], 600);
    c.gm->checkRank();
    EXPECT_EQ(c.gm->playerRank, "2nd Officer");
    EXPECT_EQ(GameManager::returnRank(599), "Cadet");

    EXPECT_EQ(c.gm->get_the_day(), "Sun, April 7, 1986");
    // April 7 plus 24 days is day 31, one more than April has, so the date rolls over to May 1.
    // The weekday moves by 24 mod 7 = 3, from Sunday to Wednesday.
    for (int i = 0; i < 24; ++i) c.gm->advance_the_day();
    EXPECT_EQ(c.gm->get_the_day(), "Wed, May 1, 1986");
    // The order is weekday, month, year, day, with weekday and month counted from 0: 3 is
    // Wednesday and 4 is May. Finding it in the file shows that advancing the day also saves.
    EXPECT_EQ(Value::parse(c.file_text())["gameDate"], Value::parse("[3,4,1986,1]"));

    c.gm->data["pilots"][1] = "2/3/17/0/4/9/50/60/70/male";
    // Four crew values, their four costs and the total. Each cost is 25 times its value: 60 gives
    // 1500 and 1 gives 25, and 1500 + 25 + 25 + 25 = 1575. The 60 agrees with the mean of 50, 60
    // and 70 in the pilot's entry; the other three roles were left at their defaults.
    const std::array<int, 9> slot1 = {60, 1, 1, 1, 1500, 25, 25, 25, 1575};
    EXPECT_EQ(c.gm->calc_CrewData(1), slot1);
    const std::array<int, 9> none = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Only three planes are owned, so index 7 lies past the crew lists and yields zeros instead of
    // a read out of range.
    EXPECT_EQ(c.gm->calc_CrewData(7), none);  // no such slot
    // Thousands are grouped, the minus sign stays in front of the first group, and a fraction is
    // written only where there is one.
    EXPECT_EQ(GameManager::format(418000), "418,000");
    EXPECT_EQ(GameManager::format(-418000.0), "-418,000");
    EXPECT_EQ(GameManager::format(1234.5), "1,234.5");
}

TEST_F(StateGameManager, StartUpTablesAndPlatformFlags) {
    struct Case {
        orv::Platform platform;
        bool mobile, droid;
    };
    const Case cases[] = {{orv::Platform::Desktop, false, false},
                          {orv::Platform::Android, true, true},
                          {orv::Platform::IOS, true, false}};
    // The profile belongs to the whole process, so it is kept here and put back after the loop for
    // the tests that follow.
    const orv::PlatformProfile saved = orv::os().profile();
    for (const auto& pc : cases) {
        orv::PlatformProfile p;
        p.platform = pc.platform;
        // Must come before start_up(), which sets the mobile and droid flags from the profile. A
        // new Career in each round keeps flags of the round before from showing through.
        orv::os().set_profile(p);
        Career c;
        c.gm->start_up();
        EXPECT_EQ(c.gm->mobile, pc.mobile);
        EXPECT_EQ(c.gm->droid, pc.droid);
        // Sorting a copy makes the check independent of the order in array100: 101 entries, the
        // numbers 0 to 100 once each, both ends included.
        std::vector<int> sorted = c.gm->array100;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted.size(), 101u);
        for (int i = 0; i <= 100; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
        c.gm->rng.shuffle(c.gm->array100);
        sorted = c.gm->array100;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted.front(), 0);
        EXPECT_EQ(sorted.back(), 100);
        // No equal neighbours in sorted order means no duplicates. For 101 whole numbers between 0
        // and 100, that leaves only the complete set, so the shuffle lost and repeated nothing.
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        EXPECT_EQ(c.gm->dataGD_objects.size(), 14u);
        EXPECT_EQ(c.gm->save_file().path(), c.save_path());  // a path given before start-up stays
    }
    orv::os().set_profile(saved);
}

TEST_F(StateGameManager, CircuitCountIgnoresFolders) {
    // Four entries, of which two count: the folder "extra" and the file with a leading dot are
    // left out.
    orvtest::TempDir content;
    content.write("Scenes/Circuitos/1.scene.json", "{}");
    content.write("Scenes/Circuitos/2.scene.json", "{}");
    content.write("Scenes/Circuitos/extra/readme", "x");
    content.write("Scenes/Circuitos/.hidden", "x");
    orv::content().set_roots({content.str()});
    GameManager gm;
    gm.count_circuits();
    EXPECT_EQ(gm.qtty_of_circuits, 2);

    // The same manager counts again in a folder without circuits, so 0 shows that the count starts
    // anew and is not added to the 2 from before.
    orvtest::TempDir empty;
    orv::content().set_roots({empty.str()});
    orvtest::LogCapture log;
    gm.count_circuits();
    // With no record folder the table stays empty, and a lookup in it gives null where the real
    // content would give "A319".
    gm.load_aircraft_records();
    EXPECT_EQ(gm.qtty_of_circuits, 0);
    EXPECT_TRUE(log.contains("An error occurred when trying to access the path."));
    EXPECT_TRUE(log.contains("Warning: couldn't open dir: Assets/Fabs/Airliners"));
    EXPECT_TRUE(gm.dataGD_objects.empty());
    EXPECT_TRUE(gm.get_airliner_key(8, "NAME").is_null());
}

TEST_F(StateGameManager, TheGamesCircuitsAreCountedQuietly) {
    orvtest::use_real_content();
    orvtest::LogCapture log;
    GameManager gm;
    gm.count_circuits();
    // Only a lower bound, so that adding circuits to the content does not break the test.
    EXPECT_GE(gm.qtty_of_circuits, 1) << "circuit 1 is there";
    EXPECT_FALSE(log.contains("An error occurred when trying to access the path."));
}

TEST_F(StateGameManager, LookupsAnswerOrGiveNothing) {
    GameManager gm;
    gm.load_aircraft_records();
    EXPECT_EQ(gm.get_airliner_key(8, "NAME"), "A319");
    EXPECT_EQ(gm.get_airliner_key(13, "SMAXHI"), gm.get_airliner_key(13, "SMAXLW"));
    EXPECT_TRUE(gm.get_airliner_key(8, "ABOUT").is_null());  // the A319 keeps it under "ABOUT_en"
    EXPECT_TRUE(gm.get_airliner_key(8, "ABOUT_en").is_string());
    EXPECT_TRUE(gm.get_engine_key(9, "THRUSTMAX").is_null());
    EXPECT_TRUE(gm.get_engine_key(10, "THRUSTMAX").is_null());
    EXPECT_EQ(gm.get_engine_key(4, "THRUSTMAX"), 1470);
    EXPECT_TRUE(gm.get_plane(8).is_null());

    // Stops the test on a null result, because the next line dereferences it.
    ASSERT_NE(gm.get_cpny(1), nullptr);
    EXPECT_EQ(gm.get_cpny(1)->NAME, "Lifthans Ailines");
    EXPECT_EQ(gm.get_cpny(0), nullptr);
    EXPECT_EQ(gm.get_cpny(8), nullptr);
    // Beacon frequency and course are returned as text. An unknown code gives nullopt, which a
    // caller can tell from a place whose text is merely short.
    EXPECT_EQ(gm.get_adf("WNJ"), "535.25");
    EXPECT_EQ(gm.get_course("WNJ"), "200");
    EXPECT_EQ(gm.get_place("000"), nullptr);
    EXPECT_EQ(gm.get_adf("000"), std::nullopt);
    EXPECT_EQ(gm.get_course("wnj"), std::nullopt);  // codes compare exactly

    // Before the generator: the static list; after it: the training route at 0.
    EXPECT_EQ(gm.get_to(0)->CODE, "NHY");
    EXPECT_EQ(gm.get_from(0)->CODE, "YKT");
    // Positions outside the list, below 0 or past its end, give a null pointer, so callers have to
    // check before they dereference.
    EXPECT_EQ(gm.get_from(-1), nullptr);
    EXPECT_EQ(gm.get_to(28), nullptr);
    // The generator takes the owned maps from the career, so one must be in memory first. Three
    // maps give 36 routes, the training route included; the fixed seed makes the run repeatable.
    gm.reset_data();
    gm.rng.seed(3);
    gm.run_route_generator();
    EXPECT_EQ(gm.routes().size(), 36u);
    EXPECT_EQ(gm.get_to(0)->CODE, "WNJ");
    EXPECT_EQ(gm.get_from(0)->CODE, "NHY");
    EXPECT_EQ(gm.routes()[0].ID, 0);
    EXPECT_EQ(&gm.routes(), &gm.gmData_routes);  // the very list, not a copy
    EXPECT_GT(gm.get_routeDistance(5), 0);
    // Valid positions are 0 to 35; 36 is one past the end and gives 0.
    EXPECT_EQ(gm.get_routeDistance(36), 0);
}

}  // namespace

namespace {

TEST_F(StateGameManager, GlobalObjectAndRouteGeneratorInATree) {
    // Declared before the tree and therefore destroyed after it, so the folder outlasts the
    // manager that saves into it. The user folder is set before the manager joins the tree,
    // because its set-up builds the save path from it.
    orvtest::TempDir user;
    orv::os().set_user_data_dir(user.str());
    orv::SceneTree tree;
    // The tree takes ownership; gm is a plain pointer that is valid only as long as the tree.
    auto* gm = static_cast<GameManager*>(tree.add_global(std::make_unique<GameManager>()));
    ASSERT_EQ(tree.root()->child(0), gm);
    EXPECT_EQ(gm->name(), "GameManager");
    // Its set-up did the start-up: records, chance table, save path in the user folder.
    EXPECT_EQ(gm->dataGD_objects.size(), 14u);
    EXPECT_EQ(gm->array100.size(), 101u);
    EXPECT_EQ(gm->path(), user.str() + "/Orvanta_data.json");
    // Loads the career before the screen is added, since the route generator on it needs the list
    // of owned maps.
    gm->load_game();
    EXPECT_TRUE(fs::exists(user / "Orvanta_data.json"));

    // A screen carrying the generator installs the routes of the owned maps.
    auto screen = std::make_unique<orv::Node>("Menu");
    screen->add<orvanta::RouteGenerator>("Routes");
    // The change takes effect within this call, so the routes can be checked on the next line
    // without running a frame.
    tree.change_scene_to_now(std::move(screen));
    EXPECT_EQ(gm->routes().size(), 36u);
    EXPECT_EQ(gm->routes()[0].NAME, "Nathuy to Wonju");

    // default() in the tree also puts the game speed back to 1.
    tree.set_time_scale(2.0);
    gm->default_();
    EXPECT_EQ(tree.time_scale(), 1.0);

    // A brake held by code (the gate arrival's) is let go; nothing else changes.
    orv::ActionDef brake;
    brake.name = "brake";
    tree.input().add_action(brake);
    // First with the action known but not held: default_() must leave it released. The second call
    // below meets it held.
    gm->default_();
    EXPECT_FALSE(tree.input().is_action_pressed("brake"));
    tree.input().action_press("brake");
    // Makes sure the brake is really held; otherwise the last check would pass without default_()
    // doing anything.
    ASSERT_TRUE(tree.input().is_action_pressed("brake"));
    gm->default_();
    EXPECT_FALSE(tree.input().is_action_pressed("brake"));
}

}  // namespace
