// The end of a flight in a small host tree (a flight scene's root with its
// world, the arrival manager, a stand-in AI traffic manager and the top layer
// holding the real result sheet, achievement card and training panel): the
// 12-s wait, the card per flight mode, the route flight's sheet and booking,
// the sheet's two buttons, the training instructions and the XP icon.
#include <cmath>

#include "career_fixture.h"
#include "game/gplay/arrival/AchievePanel.h"
#include "game/gplay/arrival/ArrivingManager.h"
#include "game/panels/GoTraining.h"
#include "game/panels/ResultBox.h"
#include "game/panels/rules/result_pages.h"
#include "game/register_game.h"
#include "orv/scene_file.h"

namespace {

using careertest::CareerScene;
using orvanta::AchievePanel;
using orvanta::ArrivingManager;

// The tests reach these nodes by path, so a renamed or moved node breaks the lookups below.
// HoldScreen starts hidden so that its opening can be seen, and BtnNada is where focus goes when
// the sheet is put away.
constexpr const char* kHost = R"({
  "name": "Scena", "type": "Control", "props": {"full_rect": true},
  "children": [
    {"name": "World", "type": "Node", "children": [
      {"name": "ArrivingManager", "type": "Node", "script": "ArrivingManager"},
      {"name": "AIManager", "type": "Node"}]},
    {"name": "CanvasTop", "type": "CanvasLayer", "children": [
      {"name": "ResultPanel", "instance": "Scenes/UI/ResultPanel"},
      {"name": "AchievePanel", "instance": "Scenes/UI/AchievePanel"},
      {"name": "GoTraining", "instance": "Scenes/UI/GoTraining"},
      {"name": "XP_Instancer", "type": "Control"},
      {"name": "BtnNada", "type": "Button", "props": {"size": [4, 4]}}]},
    {"name": "ControlsUI", "type": "CanvasLayer", "children": [
      {"name": "HoldScreen", "type": "Control", "props": {"visible": false}}]},
    {"name": "AudioKeyboard", "type": "AudioStreamPlayer"},
    {"name": "AudioType", "type": "AudioStreamPlayer"}
  ]})";

// The last three fields, 80, 70 and 60, average 70, the figure behind the first row's expected
// crew cost of 70 x 25 x 4 = 7000. The other record has 40 in all three, which gives 4000.
constexpr const char* kCrew70 = "1/1/1/0/2/3/80/70/60";
constexpr const char* kCrew40 = "2/1/4/1/0/0/40/40/40";

class ResultFlightEnd : public CareerScene {
protected:
    // The base set-up comes first because gm and stand_ins are used right after it. The classes
    // must be registered before a test opens the host, whose ArrivingManager is made by name.
    void SetUp() override {
        CareerScene::SetUp();
        orvanta::register_game_classes();
        stand_ins.write("Scenes/Test/ResultHost.scene.json", kHost);

        // A reference into the live data: the writes below change memory, and the file follows
        // with save_game at the end.
        orv::Value& d = gm->data;
        d["ticket_price"] = 1200;
        // The position in this list is the plane's slot and the value is its airliner id, so slot
        // 1 is airliner 2. Prefixes, conditions and crews are listed by slot. The ids differ from
        // the slots on purpose of the checks: mixing the two up gives wrong names and wear.
        d["planes_owned"] = orv::Value::array({0, 2, 5});
        d["prefix"] = orv::Value::array({"PV001", "PV002", "PV003"});
        d["planes_condition"] = orv::Value::array({98, 90, 80});
        d["planes_conditionAV"] = orv::Value::array({97, 91, 81});
        d["planes_conditionHD"] = orv::Value::array({96, 92, 82});
        for (const char* post : {"pilots", "copilots", "stewards", "stewardesses"})
            d[post] = orv::Value::array({kCrew70, kCrew40, kCrew40});
        d["passagers_transported"] = 1000;
        d["player"]["cash"] = 418000;
        d["player"]["xpPoints"] = 700;
        d["player"]["hours"] = 4;
        // The seventh field, 100 and 2500 here, is the one the route flight raises; the booking
        // test reads it back.
        d["npcs"] = orv::Value::array({"1/2/3/0/4/5/100/3", "2/1/7/1/6/2/2500/5"});
        // Saving here makes file and memory agree at the start, so a later difference in the file
        // comes from the test's own flight.
        gm->save_game();
    }

    // A route flight of the first plane with the other two flying beside it.
    void prepare_route_flight(double xpoints = 75) {
        // Call this before open_host: the manager already holds its contentment, derived from
        // crewAtt, once the host is open.
        gm->freeFlightMode = false;
        gm->trainingSession = false;
        gm->plane_selected = 0;
        gm->fleetList = {0, 1, 2};
        gm->playerinFleet = 0;
        gm->passagersCount = 35;
        // 1200 x 35 x 1.4 = 58800, the base of the first row's expected earnings.
        gm->earnings = std::round(1200 * 35 * 1.4);
        gm->crewAtt = 70;
        gm->xpoints = xpoints;
    }

    void open_host() {
        // A failed ASSERT leaves this helper but not the calling test, and the two pointers then
        // keep their former values. Opening the host again replaces the scene, so both are looked
        // up afresh.
        ASSERT_TRUE(tree.change_scene_now("Scenes/Test/ResultHost"));
        manager = at<ArrivingManager>("World/ArrivingManager");
        card = at<AchievePanel>("CanvasTop/AchievePanel");
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(card, nullptr);
        orv::Node* ai = at<orv::Node>("World/AIManager");
        // AIManager is a plain Node with no such properties, and set_property refuses names that
        // no table lists, hence the extra ones. The three lists run in parallel: slot 1 flies
        // route 0 with 20 passengers, slot 2 flies route 1 with 90.
        ai->set_extra_property("fleetList", orv::Value::array({1, 2}));
        ai->set_extra_property("fleetRoutes", orv::Value::array({0, 1}));
        ai->set_extra_property("my_aiPssgrs", orv::Value::array({20, 90}));
        ai->set_extra_property("playerDestino", "DST");
    }

    // Gives a marker instead of an empty string when the node is missing or has no text, so a
    // wrong path cannot pass for an empty label. Nodes that are neither kind of label, such as
    // buttons, are read through their text property.
    std::string text_of(const std::string& path) {
        orv::Node* n = at<orv::Node>(path);
        if (auto* l = dynamic_cast<orv::Label*>(n)) return l->text();
        if (auto* r = dynamic_cast<orv::RichTextLabel*>(n)) return r->text();
        if (n) {
            const orv::Value v = n->get_property("text");
            if (v.is_string()) return v.get<std::string>();
        }
        return "<none>";
    }
    // A missing node, or one that is not a CanvasItem, counts as not visible.
    bool visible(const std::string& path) {
        auto* c = at<orv::CanvasItem>(path);
        return c && c->visible();
    }
    // Reads the live data; saved() is the way to see what reached the file.
    double player(const char* key) { return gm->data["player"][key].get<double>(); }
    // Runs frames until the arrival manager has opened the card.
    void wait_for_card() {
        // At 60 frames a second the 12-s wait takes about 720 frames, so 900 leaves 3 s to spare.
        // The limit ends the loop if the card never opens, and the caller's own checks then fail.
        for (int i = 0; i < 900 && manager->canGo; ++i) ui.frames();
        ui.frames(2);  // the card builds its text on its next frame
    }

    // Borrowed pointers into the open scene, which owns the nodes. They are good until the next
    // scene change.
    ArrivingManager* manager = nullptr;
    AchievePanel* card = nullptr;
};

// --- the wait -----------------------------------------------------------------------

TEST_F(ResultFlightEnd, CardOpensAfterTwelveSecondsOfGameTimeOnce) {
    prepare_route_flight();
    open_host();
    ui.frames(30);
    EXPECT_FALSE(card->visible());  // not arrived yet: no clock
    EXPECT_EQ(manager->timer, 0);

    gm->arrived = true;
    // The clock adds up as 360 frames (6 s), nothing for the 600 paused ones, then 330 more (11.5
    // s in all) with the card still hidden. The last 40 bring it to 730 frames, about 12.17 s,
    // past the delay and within the 0.2 s allowed.
    ui.frames(60 * 6);
    tree.set_paused(true);  // a paused game stops the clock
    ui.frames(60 * 10);
    EXPECT_FALSE(card->visible());
    tree.set_paused(false);
    ui.frames(60 * 6 - 30);
    EXPECT_FALSE(card->visible());
    ui.frames(40);
    EXPECT_TRUE(card->visible());
    // canGo is the one-shot latch: once false, the manager does not open the card again, even
    // though arrived stays true.
    EXPECT_FALSE(manager->canGo);
    EXPECT_GT(manager->timer, ArrivingManager::kCardDelay);
    EXPECT_LT(manager->timer, ArrivingManager::kCardDelay + 0.2);
    EXPECT_EQ(at<orv::Node>("CanvasTop/XP_Instancer")->child_count(), 1);  // the XP icon

    card->hide();
    ui.frames(60 * 13);
    EXPECT_FALSE(card->visible());  // never again in this scene
}

TEST_F(ResultFlightEnd, CargoDeliveryOpensTheCardWithoutTheXpIcon) {
    gm->freeFlightMode = true;
    gm->cargo = true;
    gm->cargoPrize = 12000;
    open_host();
    // A delivery starts the wait through its own flag; arrived is not set here.
    gm->cargoArrived = true;
    wait_for_card();
    EXPECT_TRUE(card->visible());
    EXPECT_EQ(at<orv::Node>("CanvasTop/XP_Instancer")->child_count(), 0);
}

// --- the card per mode ------------------------------------------------------------------

struct CardCase {
    // Becomes part of the test's name, so it may hold letters, digits and underscores but no
    // spaces.
    const char* name;
    const char* mode;  // flight mode flags are set from it
    double start_xp;
    // Handed to the manager as xpFromFollow, where the card finds what the player gathered on the
    // way.
    double follow_xp;
    bool fire_out;
    int fireflights;
    // Kept apart from xp_after because showing is not granting: the route case shows 75 while the
    // total stays at 590.
    double xp_shown;
    double xp_after;
    double cash_gain;
    bool close_offered;
    bool promoted;
    const char* rank_label;
    const char* badge;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in CardCase's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

class ResultCardMode : public ResultFlightEnd, public ::testing::WithParamInterface<CardCase> {};

TEST_P(ResultCardMode, GrantsShowsAndOffersByMode) {
    const CardCase& c = GetParam();
    const std::string mode = c.mode;
    gm->data["player"]["xpPoints"] = c.start_xp;
    gm->data["player"]["fireflights"] = c.fireflights;
    // Free flight is the common flag of the follow, firefight and cargo modes, which add one of
    // their own. A route flight is what remains when neither free flight nor training is set.
    gm->freeFlightMode = mode != "rota" && mode != "treino";
    gm->followPathMode = mode == "follow";
    gm->fireFightMode = mode == "firefight";
    gm->cargo = mode == "cargo";
    gm->trainingSession = mode == "treino";
    gm->cargoPrize = 12000;
    gm->xpoints = 75;
    open_host();
    // The manager exists only once the host is open, and the card takes its figures when shown, so
    // these values go in between the two steps. Showing the card directly skips the 12-s wait.
    manager->xpFromFollow = c.follow_xp;
    card->fire_is_out = c.fire_out;
    card->stage = "ending";
    card->show();
    ui.frames(2);

    EXPECT_EQ(card->flightTipo, mode);
    EXPECT_DOUBLE_EQ(card->xpEarned, c.xp_shown);
    EXPECT_DOUBLE_EQ(player("xpPoints"), c.xp_after);
    EXPECT_DOUBLE_EQ(player("cash"), 418000 + c.cash_gain);
    // Read from the file, so a grant that stayed in memory fails here.
    EXPECT_EQ(saved()["player"]["cash"].get<double>(), 418000 + c.cash_gain);  // booked and saved
    // With a close button on offer the main button reads as ending the flight; without one it is
    // the only way on and reads as continuing.
    EXPECT_EQ(visible("CanvasTop/AchievePanel/btn_cancel"), c.close_offered);
    EXPECT_EQ(text_of("CanvasTop/AchievePanel/btn_goTraining"),
              orv::tr(c.close_offered ? "K_ACHV_END" : "K_ACHV_CONTINUE"));
    EXPECT_EQ(card->promotedK, c.promoted);
    EXPECT_EQ(visible("CanvasTop/AchievePanel/PanelPromoted"), c.promoted);
    EXPECT_EQ(text_of("CanvasTop/AchievePanel/PanelPromoted/InstructorLabel2"), c.rank_label);
    // The path is compared in the unpromoted cases too: training_late still names a badge, though
    // its panel stays hidden. The picture itself is looked at for promotions only.
    EXPECT_EQ(card->badge_path(), c.badge);
    if (c.promoted) {
        auto* badge = at<orv::TextureRect>(std::string("CanvasTop/AchievePanel/") + AchievePanel::kBadge);
        ASSERT_NE(badge, nullptr);
        ASSERT_NE(badge->texture(), nullptr) << "the badge picture exists";
        EXPECT_FALSE(badge->texture()->empty());
    }
    EXPECT_EQ(text_of("CanvasTop/AchievePanel/headline"), "== " + orv::tr("K_ACHV") + " ==");
    EXPECT_TRUE(gm->arrivePause);

    const std::string text = text_of("CanvasTop/AchievePanel/InstructorLabel");
    // The cargo text names the prize alone, although the card also grants 350 XP, which was
    // checked above through the total.
    if (mode == "cargo") {
        EXPECT_NE(text.find("$ 12,000"), std::string::npos) << text;
        EXPECT_EQ(text.find("XP points"), std::string::npos) << text;
    } else {
        // The leading space pins the start of the number: an expected 10 would otherwise also be
        // found inside 210.
        EXPECT_NE(text.find(" " + std::to_string(std::llround(c.xp_shown)) + " XP points"), std::string::npos)
            << text;
    }
    if (mode == "firefight" && c.fire_out) {
        // This amount has no thousands separator and no space after the sign, unlike the cargo
        // prize: "$2000" against "$ 12,000".
        EXPECT_NE(text.find("and $" + std::to_string(std::llround(c.cash_gain))), std::string::npos) << text;
    }
}

// In the granting cases xp_after is start_xp plus xp_shown: cargo goes 1800 + 350 = 2150 and
// promotes, late training 260 + 10 = 270 and does not. A lost fire gives nothing, even with 60 XP
// from the path; a won one shows 160, that 60 and 100 more, and pays 2000.
INSTANTIATE_TEST_SUITE_P(
    Modes, ResultCardMode,
    ::testing::Values(
        // A route flight's card shows the XP and the promotion but grants nothing.
        CardCase{"route", "rota", 590, 0, false, 0, 75, 590, 0, false, true, "2nd Officer",
                 "Assets/UI/Icons2/Rnk1"},
        // The first promotion of a career shows the first-promotion badge.
        CardCase{"route_first", "rota", 0, 0, false, 0, 75, 0, 0, false, true, "Cadet",
                 "Assets/UI/Icons/Rnk0"},
        CardCase{"follow_first", "follow", 0, 48, false, 0, 48, 48, 0, true, true, "Cadet",
                 "Assets/UI/Icons/Rnk0"},
        CardCase{"training_first", "treino", 0, 0, false, 0, 200, 200, 0, false, true, "Cadet",
                 "Assets/UI/Icons2/Rnk0"},
        CardCase{"training_late", "treino", 260, 0, false, 0, 10, 270, 0, false, false, "Cadet",
                 "Assets/UI/Icons2/Rnk0"},
        CardCase{"cargo_promotes", "cargo", 1800, 0, false, 0, 350, 2150, 12000, true, true, "1st Officer",
                 "Assets/UI/Icons2/Rnk2"},
        CardCase{"fire_won", "firefight", 700, 60, true, 2, 160, 860, 2000, true, false, "", ""},
        CardCase{"fire_lost", "firefight", 700, 60, false, 2, 0, 700, 0, false, false, "", ""},
        CardCase{"follow", "follow", 700, 48, false, 0, 48, 748, 0, true, false, "", ""}),
    [](const ::testing::TestParamInfo<CardCase>& i) { return std::string(i.param.name); });

TEST_F(ResultFlightEnd, IntroNamesTheModeAndItsButtonMovesToTheEnding) {
    gm->freeFlightMode = false;
    gm->trainingSession = true;
    open_host();
    // The stage is left as the scene sets it, which is what makes this showing the intro and not
    // the result.
    card->show();
    ui.frames(2);
    EXPECT_EQ(text_of("CanvasTop/AchievePanel/headline"), "== " + orv::tr("K_SLCTPL_NAV") + " ==");
    EXPECT_EQ(text_of("CanvasTop/AchievePanel/InstructorLabel"), orv::tr("K_ACHV_INI_NAV"));
    EXPECT_TRUE(gm->arrivePause);
    ASSERT_TRUE(ui.click("CanvasTop/AchievePanel/btn_goTraining"));
    EXPECT_FALSE(card->visible());
    EXPECT_EQ(card->stage, "ending");
    // Cleared together with the move to "ending", so that the same card can be shown a second time
    // with the result.
    EXPECT_FALSE(card->called);
    EXPECT_FALSE(gm->arrivePause);
    EXPECT_EQ(scene_name(), "Scena");  // the flight goes on
}

// On a phone steered by touch or tilt, leaving the intro opens the control choice.
TEST_F(ResultFlightEnd, PhoneIntroOpensTheControlChoiceUnlessOnScreenControls) {
    for (const bool on_screen_controls : {false, true}) {
        gm->freeFlightMode = true;
        gm->followPathMode = true;
        gm->mobile = true;
        gm->umobCTRL = on_screen_controls;
        // A fresh host for each pass brings the card back to its intro and HoldScreen back to
        // hidden; the flags in gm outlive the scene.
        open_host();
        card->show();
        ui.frames(2);
        ASSERT_TRUE(ui.click("CanvasTop/AchievePanel/btn_goTraining"));
        EXPECT_EQ(visible("ControlsUI/HoldScreen"), !on_screen_controls) << on_screen_controls;
    }
}

TEST_F(ResultFlightEnd, TrainingResultButtonReturnsToTheMainMenu) {
    gm->freeFlightMode = false;
    gm->trainingSession = true;
    open_host();
    card->stage = "ending";
    card->show();
    ui.frames(2);
    tree.set_paused(true);  // the card answers while the game is paused
    ASSERT_TRUE(ui.click("CanvasTop/AchievePanel/btn_goTraining"));
    // The pause is lifted by the click itself, while the change of scene needs the frames that
    // follow.
    EXPECT_FALSE(tree.paused());
    ui.frames(2);
    EXPECT_EQ(scene_name(), "MainMenu");
}

TEST_F(ResultFlightEnd, CloseButtonLetsTheFlightGoOn) {
    gm->freeFlightMode = true;
    // Following a path is one of the modes that offer a close button; training and route flights
    // have none to click.
    gm->followPathMode = true;
    open_host();
    card->stage = "ending";
    card->show();
    ui.frames(2);
    ASSERT_TRUE(ui.click("CanvasTop/AchievePanel/btn_cancel"));
    ui.frames(2);
    EXPECT_FALSE(card->visible());
    EXPECT_FALSE(gm->arrivePause);
    EXPECT_EQ(scene_name(), "Scena");
}

// --- the route flight's sheet ---------------------------------------------------------------

TEST_F(ResultFlightEnd, RouteFlightSheetBooksTheWholeFleet) {
    prepare_route_flight();
    open_host();
    // Drawn when the host opens and kept for the end of this test, where the sheet's text must be
    // built from the same number.
    const int contentment = manager->contentment;
    EXPECT_GE(contentment, 56);  // 70 x [0.8, 1.2)
    EXPECT_LE(contentment, 84);
    EXPECT_EQ(text_of("CanvasTop/ResultPanel/dateLabel"), gm->get_the_day());
    // Counting starts after the set-up's own save, so the one save expected below belongs to the
    // booking.
    count_saves();
    card->stage = "ending";  // as the ready curtain leaves it in a route flight

    gm->arrived = true;
    wait_for_card();
    // The card shows the 75 XP and the sheet books them, giving 775 in the file. Granting in both
    // places would count the flight twice.
    EXPECT_DOUBLE_EQ(card->xpEarned, 75);
    EXPECT_DOUBLE_EQ(player("xpPoints"), 700);  // the card grants none
    ASSERT_TRUE(ui.click("CanvasTop/AchievePanel/btn_goTraining"));
    EXPECT_TRUE(visible("CanvasTop/ResultPanel"));
    EXPECT_EQ(scene_name(), "Scena");

    const orvanta::RouteFlightResult& r = manager->last_result();
    ASSERT_EQ(r.rows.size(), 3u);
    const std::string to0 = gm->get_to(0) ? gm->get_to(0)->CODE : "?";
    const std::string to1 = gm->get_to(1) ? gm->get_to(1)->CODE : "?";
    struct RowCase {
        const char* row;
        int64_t plane;
        const char* prefix;
        std::string to;
        int pssgrs;
        double earnings;
        int crew_cost;
    };
    // Earnings come to 147000, 48000 and 216000. The player's row starts from gm->earnings, the
    // other two from passengers x ticket price x 2. The passengers, 35 + 20 + 90, make the 145
    // booked below.
    const RowCase rows[] = {
        {"1", 0, "PV001", "DST", 35, 2.5 * 58800, 70 * 25 * 4},
        {"2", 2, "PV002", to0, 20, 20 * 1200 * 2, 40 * 25 * 4},
        {"3", 5, "PV003", to1, 90, 90 * 1200 * 2, 40 * 25 * 4},
    };
    // Looked up by airliner id (0, 2, 5), not by slot.
    const double capacity[] = {gm->get_airliner_key(0, "PASSGRCAPACITY").get<double>(),
                               gm->get_airliner_key(2, "PASSGRCAPACITY").get<double>(),
                               gm->get_airliner_key(5, "PASSGRCAPACITY").get<double>()};
    for (size_t i = 0; i < 3; ++i) {
        const RowCase& c = rows[i];
        const std::string row = std::string("CanvasTop/ResultPanel/lista/") + c.row + "/";
        const orvanta::ResultRow& got = r.rows[i];
        EXPECT_EQ(text_of(row + "nameLBL"), gm->get_airliner_key(c.plane, "NAME").get<std::string>());
        EXPECT_EQ(text_of(row + "PrefixLBL"), c.prefix);
        EXPECT_EQ(text_of(row + "ToLBL"), "-> " + c.to);
        EXPECT_EQ(text_of(row + "PssgLBL"), std::to_string(c.pssgrs));
        EXPECT_EQ(got.earnings, c.earnings) << c.row;
        EXPECT_EQ(got.crew_cost, c.crew_cost) << c.row;
        // The cost varies from run to run, so its range is checked: 10 to 30 % of a full cabin at
        // the ticket price. For 100 seats at 1200 that is 12000 to 36000. The labels are then
        // compared with the value actually drawn.
        EXPECT_GE(got.cost, std::round(1200 * capacity[i] * 0.1)) << c.row;
        EXPECT_LE(got.cost, std::round(1200 * capacity[i] * 0.3)) << c.row;
        EXPECT_EQ(text_of(row + "EarningsLBL"), "$ " + orvanta::GameManager::format(c.earnings));
        EXPECT_EQ(text_of(row + "CostsLBL"), "$ " + orvanta::GameManager::format(got.cost));
        EXPECT_EQ(text_of(row + "CCostsLBL"), "$ " + orvanta::GameManager::format(got.crew_cost));
        EXPECT_EQ(text_of(row + "NetLBL"), "$ " + orvanta::GameManager::format(got.net));
        EXPECT_DOUBLE_EQ(got.net, got.earnings - got.cost - got.crew_cost);
    }
    // Every flown plane wore by its own DEGRADATION.
    const struct {
        const char* list;
        double before[3];
    } lists[] = {{"planes_condition", {98, 90, 80}},
                 {"planes_conditionAV", {97, 91, 81}},
                 {"planes_conditionHD", {96, 92, 82}}};
    for (int slot = 0; slot < 3; ++slot) {
        const int64_t id = gm->data["planes_owned"][slot].get<int64_t>();
        // A DEGRADATION of 50 gives f = 2, so each of the plane's three conditions falls by at
        // least 1 and by less than 4. The 1e-9 absorbs rounding in the subtraction.
        const double f = 3.5 - 0.03 * gm->get_airliner_key(id, "DEGRADATION").get<double>();
        for (const auto& [list, before] : lists) {
            const double fall = before[slot] - gm->data[list][slot].get<double>();
            EXPECT_GE(fall, f * 0.5 - 1e-9) << list << " " << slot;
            EXPECT_LT(fall, f * 2.0) << list << " " << slot;
        }
    }

    // Three airliners: 32 % of a positive total.
    ASSERT_GT(r.total_before_tax, 0);
    EXPECT_DOUBLE_EQ(r.tax.amount, std::round(r.total_before_tax * 0.32));
    EXPECT_EQ(text_of("CanvasTop/ResultPanel/LabelTaxes"),
              orv::tr("K_TAXES") + ": $ -" + orvanta::GameManager::format(r.tax.amount));
    EXPECT_EQ(text_of("CanvasTop/ResultPanel/TotalLabel"), "$ " + orvanta::GameManager::format(r.total_net));

    // Booked and saved once.
    const orv::Value file = saved();
    EXPECT_EQ(saves, 1);
    EXPECT_DOUBLE_EQ(file["player"]["cash"].get<double>(), 418000 + r.total_net);
    EXPECT_EQ(file["player"]["xpPoints"], 775);
    EXPECT_EQ(file["player"]["hours"], 5);
    EXPECT_EQ(file["passagers_transported"], 1000 + 145);
    for (size_t i = 0; i < 2; ++i) {
        const int64_t before = i == 0 ? 100 : 2500;
        const std::string rec = file["npcs"][i].get<std::string>();
        size_t pos = 0;
        // Each step moves just past the next slash, so six steps reach the seventh field. In
        // "1/2/3/0/4/5/100/3" pos ends at 12, where "100" begins, and the field runs to the
        // following slash.
        for (int f = 0; f < 6; ++f) pos = rec.find('/', pos) + 1;
        const int64_t gained = std::stoll(rec.substr(pos, rec.find('/', pos) - pos)) - before;
        EXPECT_GE(gained, 30) << rec;
        EXPECT_LE(gained, 300) << rec;
    }
    // 700 + 75 = 775 stays within the same rank.
    EXPECT_FALSE(manager->promotedK);
    EXPECT_FALSE(visible("CanvasTop/ResultPanel/PromoIcon"));
    const std::string box = text_of("CanvasTop/ResultPanel/ResultBox");
    EXPECT_EQ(
        box, orvanta::result_box_page(75, contentment, false, orvanta::Palette::from_game_manager()).plain());

    ui.frames(1);
    EXPECT_TRUE(gm->arrivePause);  // the plane takes no input under the sheet
}

TEST_F(ResultFlightEnd, SheetShowsThePromotion) {
    // 590 + 75 = 665 crosses the rank limit that 700 + 75 does not meet. The sheet is opened
    // directly, without the wait or the card.
    gm->data["player"]["xpPoints"] = 590;
    prepare_route_flight(75);
    open_host();
    manager->arrived_routeFlight();
    EXPECT_TRUE(manager->promotedK);
    EXPECT_TRUE(visible("CanvasTop/ResultPanel/PromoIcon"));
    const std::string box = text_of("CanvasTop/ResultPanel/ResultBox");
    EXPECT_NE(box.find(orv::tr("K_RSLT_PROMOTED")), std::string::npos);
}

TEST_F(ResultFlightEnd, LonePlaneWithoutFleetListFliesOneRow) {
    prepare_route_flight();
    // With no fleet list the manager falls back on arrayIDX, here slot 0.
    gm->fleetList.clear();
    gm->arrayIDX = 0;
    open_host();
    manager->arrived_routeFlight();
    EXPECT_EQ(manager->last_result().rows.size(), 1u);
    EXPECT_EQ(at<orv::Node>("CanvasTop/ResultPanel/lista")->child_count(), 2);  // titles and the flown plane
    // One plane flown pays 10 % where three paid 32 %. Three are still owned here, so the rate
    // does not follow ownership.
    EXPECT_DOUBLE_EQ(manager->last_result().tax.amount,
                     std::round(manager->last_result().total_before_tax * 0.10));
}

TEST_F(ResultFlightEnd, EndFlightAdvancesTheDayAndReturnsToTheMainMenu) {
    prepare_route_flight();
    open_host();
    manager->arrived_routeFlight();
    // A copy, taken before the click, because the button moves the date on in gm->data.
    const orv::Value day_before = gm->data["gameDate"];
    tree.set_paused(true);
    ASSERT_TRUE(ui.click("CanvasTop/ResultPanel/btnEndFlight"));
    EXPECT_FALSE(tree.paused());
    EXPECT_FALSE(gm->arrivePause);
    EXPECT_NE(saved()["gameDate"], day_before);
    // The date must advance by exactly one day and already be in the file, since the main menu
    // comes next.
    EXPECT_EQ(saved()["gameDate"],
              orvanta::date_to_value(orvanta::next_day(*orvanta::date_from_value(day_before))));
    ui.frames(2);
    EXPECT_EQ(scene_name(), "MainMenu");
}

TEST_F(ResultFlightEnd, ContinueHidesTheSheetAndKeepsTheDay) {
    connect_pad();
    gm->controllers = {0};  // the screens take the pad list from the input
    prepare_route_flight();
    open_host();
    manager->arrived_routeFlight();
    const orv::Value day_before = gm->data["gameDate"];
    // Set by hand so that the later check proves the button clears it.
    gm->usingUI = true;
    ASSERT_TRUE(ui.click("CanvasTop/ResultPanel/btnContinue"));
    ui.frames(2);
    EXPECT_FALSE(visible("CanvasTop/ResultPanel"));
    EXPECT_FALSE(gm->arrivePause);
    EXPECT_FALSE(gm->usingUI);
    EXPECT_EQ(gm->data["gameDate"], day_before);
    EXPECT_EQ(scene_name(), "Scena");
    // With a pad, focus has to leave the hidden sheet; BtnNada takes it, so a press does not land
    // on the sheet's buttons.
    auto* sink = at<orv::Control>("CanvasTop/BtnNada");
    EXPECT_TRUE(sink && sink->has_focus());
}

// --- training instructions and the XP icon -------------------------------------------------------

TEST_F(ResultFlightEnd, TrainingInstructionsShowTheClosingPageAndHideOnCancel) {
    open_host();
    manager->arrived_trainingSession();
    auto* panel = at<orvanta::GoTraining>("CanvasTop/GoTraining");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(panel->page(), 1);
    EXPECT_EQ(panel->text_box()->text(), orv::tr("K_MNU_FINSTRUCT") + "\n\n" + orv::tr("K_MNU_FINSTRUCT4") +
                                             orv::tr("K_MNU_FINSTRUCT5") + orv::tr("K_MNU_FINSTRUCT6"));
    // The whole text is in the box from the start; typing is done by raising the count of visible
    // characters.
    EXPECT_EQ(panel->text_box()->visible_characters(), 0);
    ui.frames(10);  // one character per physics step
    EXPECT_GT(panel->text_box()->visible_characters(), 0);
    ASSERT_TRUE(ui.click("CanvasTop/GoTraining/btn_cancel"));
    EXPECT_FALSE(panel->visible());
}

TEST_F(ResultFlightEnd, XpIconRemovesItselfWhenItsAnimationEnds) {
    prepare_route_flight();
    open_host();
    gm->arrived = true;
    wait_for_card();
    orv::Node* place = at<orv::Node>("CanvasTop/XP_Instancer");
    ASSERT_EQ(place->child_count(), 1);
    // The icon lives between about 1 and 3 s: present after these 60 frames, gone after 120 more.
    ui.frames(60);
    EXPECT_EQ(place->child_count(), 1);  // still playing
    ui.frames(60 * 2);
    EXPECT_EQ(place->child_count(), 0);
}

// --- the ready curtain --------------------------------------------------------------------

struct CurtainCase {
    // Training has an intro, so the card opens; a route flight goes on without one. The two fields
    // are equal in both cases used but stand for the input and the expected outcome.
    bool training;
    bool card_opens;
};

class ResultCurtain : public ResultFlightEnd, public ::testing::WithParamInterface<CurtainCase> {};

TEST_P(ResultCurtain, WaitsForTheGroundedPlaneThenHandsOverToTheCard) {
    gm->freeFlightMode = false;
    gm->trainingSession = GetParam().training;
    gm->currentSCN = 2;
    gm->mobile = true;  // steered by touch
    open_host();
    orv::Node* world = at<orv::Node>("World");
    // The curtain looks for the plane in the world, so a plain node named "player" with a grounded
    // value is enough to stand in for it.
    orv::Node* plane = world->add<orv::Node>("player");
    plane->set_extra_property("grounded", false);
    orv::Node* top = at<orv::Node>("CanvasTop");
    orv::Node* curtain = top->add_child(orv::instantiate_scene("Scenes/UI/readyscreen"));
    ASSERT_NE(curtain, nullptr);
    ui.frames(2);
    EXPECT_EQ(text_of("CanvasTop/readyscreen/loading"), orv::tr("K_LOADING"));
    EXPECT_FALSE(visible("CanvasTop/readyscreen/mssg"));  // no pad: no hint

    // From here on the grounded value alone holds the curtain back: 30 frames pass with it false
    // and the curtain must still be there.
    curtain->set_property("canfind", true);
    ui.frames(30);
    EXPECT_NE(at<orv::Node>("CanvasTop/readyscreen"), nullptr);  // the plane is not down yet
    plane->set_extra_property("grounded", true);
    // 90 frames are 1.5 s, half a second more than the animation, after which the curtain has
    // removed itself.
    ui.frames(90);  // "initiating" runs 1 s
    EXPECT_EQ(at<orv::Node>("CanvasTop/readyscreen"), nullptr);
    EXPECT_EQ(card->visible(), GetParam().card_opens);
    // In a route flight the curtain moves the card on to "ending" without showing it, so its first
    // showing is the result after arrival.
    EXPECT_EQ(card->stage, GetParam().card_opens ? "beginning" : "ending");
    // A route flight has no intro: the curtain itself opens the control choice.
    EXPECT_EQ(visible("ControlsUI/HoldScreen"), !GetParam().card_opens);
}

INSTANTIATE_TEST_SUITE_P(Modes, ResultCurtain,
                         ::testing::Values(CurtainCase{false, false}, CurtainCase{true, true}),
                         [](const ::testing::TestParamInfo<CurtainCase>& i) {
                             // Names the cases by what should happen, as bare indices would not
                             // tell which mode failed.
                             return std::string(i.param.training ? "training_opens_intro"
                                                                 : "route_readies_result");
                         });

}  // namespace
