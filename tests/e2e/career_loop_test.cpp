// The career loop end to end, headless, through the real screens and the
// real flight. A new career chooses its airline and buys an airliner with its
// crew. A training flight runs from the flight selection through its intro
// card to its result card and back to the main menu, its arrival reported the
// way the gauges report it. Then the route flight: route mode on the map with
// its shortest route drawn for the airliner; the briefing's passengers,
// passports and expected figures; ATC chosen; the flight scene flown by a
// scripted test pilot that only presses the game's input actions (take-off,
// the ATC legs by heading and altitude, the automated last legs, the approach
// down the runway's centre line, the landing, braking, and after the result
// sheet the taxi to the gate); the card and the sheet checked against the
// accounting rules; the gate panel ends the flight, and the save and the main
// menu hold the next day.
//
// With ORV_E2E_SHOTS naming a folder, the same loop runs on the engine's
// offscreen renderer and writes a picture at each stop of the route flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../scene/flight_game_fixture.h"
#include "../unit/flight_test_plane.h"
#include "career_steps.h"
#include "game/data/fleet.h"
#include "game/data/person_records.h"
#include "game/gplay/arrival/AchievePanel.h"
#include "game/gplay/arrival/ArrivingManager.h"
#include "game/gplay/arrival/Chegada.h"
#include "game/gplay/arrival/rules/flight_accounting.h"
#include "game/gplay/route/rules/waypoint_rules.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/traffic/AIManager.h"
#include "game/panels/C2.h"
#include "game/panels/OfferPanel.h"
#include "game/panels/PanelHireEng.h"
#include "game/plane/parts/FS.h"
#include "game/plane/parts/GAUGES.h"
#include "game/screens/Office.h"
#include "game/screens/Rankings.h"
#include "game/screens/Scn_Buy_Plane.h"
#include "game/screens/Scn_Companies.h"
#include "game/screens/Scn_Hangar.h"
#include "game/screens/Scn_Menu.h"
#include "game/screens/Scn_PreFlight.h"
#include "game/screens/Scn_Slct_Plane.h"
#include "game/screens/rules/flight_select_rules.h"
#include "game/screens/rules/hangar_rules.h"
#include "game/screens/rules/menu_rules.h"
#include "game/screens/rules/office_rules.h"
#include "orv/class_db.h"
#include "orv/engine.h"
#include "orv/os.h"
#include "orv/translation.h"
#include "orv/ui/option_button.h"
#include "orv/ui/range.h"
#include "route_pilot.h"
#include "ui_driver.h"

namespace {

using namespace orvanta;

constexpr const char* kCard = "CanvasTop/AchievePanel";
constexpr const char* kCardButton = "CanvasTop/AchievePanel/btn_goTraining";
constexpr const char* kSheet = "CanvasTop/ResultPanel";
constexpr const char* kSheetContinue = "CanvasTop/ResultPanel/btnContinue";
constexpr const char* kGatePanel = "CanvasTop/ResultPanel2";
constexpr const char* kGateEnd = "CanvasTop/ResultPanel2/btnContainer/btnEndFlight";

// A rival pilot's XP: field 6 of the "/"-joined record.
int64_t rival_xp(const std::string& record) {
    size_t pos = 0;
    for (int f = 0; f < 6 && pos != std::string::npos; ++f) {
        pos = record.find('/', pos);
        if (pos != std::string::npos) ++pos;
    }
    return pos == std::string::npos ? -1 : std::stoll(record.substr(pos, record.find('/', pos) - pos));
}

// Where the optional screenshot series goes (ORV_E2E_SHOTS), empty without it.
std::string shots_folder() {
    const char* dir = std::getenv("ORV_E2E_SHOTS");
    return dir && *dir ? std::string(dir) : std::string();
}

// The tree the loop runs in: a bare headless tree, or for the screenshot
// series the engine's tree with its offscreen renderer.
class LoopRig {
public:
    explicit LoopRig(const std::string& shots) {
        orv::register_engine_classes();
        orvtest::use_real_content();
        if (shots.empty()) {
            own_tree_ = std::make_unique<orv::SceneTree>();
            own_gui_ = std::make_unique<orv::Gui>(*own_tree_);
            return;
        }
        orv::EngineConfig cfg;
        cfg.backend = orv::EngineConfig::Backend::Headless;
        cfg.width = 1280;
        cfg.height = 720;
        engine_ = std::make_unique<orv::Engine>(cfg);
        draws_ = engine_->init(orv::executable_path()) && engine_->renders();
    }
    orv::SceneTree& tree() { return engine_ ? engine_->tree() : *own_tree_; }
    orv::Gui& gui() { return engine_ ? engine_->gui() : *own_gui_; }
    bool draws() const { return draws_; }
    orv::Engine* engine() { return engine_.get(); }

private:
    std::unique_ptr<orv::Engine> engine_;
    std::unique_ptr<orv::SceneTree> own_tree_;
    std::unique_ptr<orv::Gui> own_gui_;
    bool draws_ = false;
};

class CareerLoop : public ::testing::Test {
protected:
    CareerLoop() : shots(shots_folder()), rig(shots), tree(rig.tree()), gui(rig.gui()), ui(tree) {}

    void SetUp() override {
        if (!shots.empty()) {
            if (!rig.draws()) GTEST_SKIP() << "no offscreen GL on this machine for the screenshot series";
            std::filesystem::create_directories(shots);
        }
        gm = flighttest::boot_game_for_flights(tree, gui, user);
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->has_career());
    }

    // In the screenshot series: draws one frame and writes it as <name>.png.
    void shot(const std::string& name) {
        if (shots.empty()) return;
        rig.engine()->step(1);
        const std::string file = (std::filesystem::path(shots) / (name + ".png")).string();
        EXPECT_TRUE(rig.engine()->screenshot(file)) << file;
    }

    std::string scene_name() const { return orvtest::scene_name(tree); }
    template <class T>
    T* at(const std::string& path) const {
        return orvtest::scene_node<T>(tree, path);
    }
    bool visible(const std::string& path) const {
        auto* c = at<orv::CanvasItem>(path);
        return c && c->visible();
    }
    // The save as the file holds it once the pending saves are written.
    orv::Value saved() const {
        gm->flush_saves();
        auto v = SaveFile::read_object(gm->path(), nullptr);
        return v ? *v : orv::Value();
    }
    // Runs frames until `done` holds (at most `limit`); true when it did.
    template <class F>
    bool frames_until(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            ui.frames();
        }
        return done();
    }
    bool wait_for_scene(const std::string& name, int limit = 600) {
        return frames_until([&] { return scene_name() == name; }, limit);
    }
    // The hangar after the route flight: an engineer hired, the flown airliner
    // analysed and, worn by the flight, repaired; then back to the menu.
    void visit_the_hangar(int slot) {
        ui.frames(2);
        ASSERT_TRUE(ui.click("Buttons/btn3"));
        ASSERT_TRUE(wait_for_scene("Hangar")) << scene_name();
        auto* hangar = dynamic_cast<Scn_Hangar*>(tree.current_scene());
        ASSERT_NE(hangar, nullptr);
        ASSERT_TRUE(frames_until([&] { return !at<orv::Node>(Scn_Hangar::kReady); }, 300));
        // The planes stand in save order: the private planes of a new career come first.
        for (int i = 0; i < slot; ++i) ASSERT_TRUE(ui.click(Scn_Hangar::kNext));
        ASSERT_EQ(hangar->shown_slot(), slot);
        ASSERT_NE(hangar->shown_model(), nullptr);
        // A candidate the career can pay, with room for the repair.
        ASSERT_TRUE(ui.click(Scn_Hangar::kHireButton));
        auto* hire = at<PanelHireEng>(Scn_Hangar::kHirePanel);
        ASSERT_NE(hire, nullptr);
        const std::string next = std::string(Scn_Hangar::kHirePanel) + "/next";
        for (int i = 0; i < 200 && hire->npc_cost > player_cash(gm->data) - 50000; ++i)
            ASSERT_TRUE(ui.click(next));
        const double cash_before = player_cash(gm->data);
        const double price = hire->npc_cost;
        const std::string engineer = hire->npc;
        ASSERT_LT(price, cash_before);
        ASSERT_TRUE(ui.click(std::string(Scn_Hangar::kHirePanel) + "/accept"));
        EXPECT_EQ(saved()["engineer"], engineer);
        EXPECT_DOUBLE_EQ(player_cash(saved()), cash_before - price);
        // The analysis of the worn airliner and its price.
        const FleetView fleet(gm->data);
        const Conditions worn{fleet.condition(slot, PlaneSystem::Engine).value_or(0),
                              fleet.condition(slot, PlaneSystem::Avionics).value_or(0),
                              fleet.condition(slot, PlaneSystem::Hydraulics).value_or(0)};
        ASSERT_LT(worn.sum(), 300) << "the flight wore the airliner";
        ASSERT_TRUE(ui.click(Scn_Hangar::kAnalyse));
        ASSERT_TRUE(frames_until([&] { return !hangar->canCall; }, 1500));
        const int repair = repair_price(worn, read_engineer(engineer).mean());
        const bool offered = repair_offered(worn);
        EXPECT_EQ(visible(Scn_Hangar::kFix), offered);
        if (offered) {
            ASSERT_TRUE(ui.click(Scn_Hangar::kFix));
            ASSERT_TRUE(frames_until([&] { return !hangar->canfix; }, 700));
            const orv::Value after = saved();
            for (const char* key : {"planes_condition", "planes_conditionAV", "planes_conditionHD"})
                EXPECT_EQ(after[key][slot].get<double>(), 100) << key;
            EXPECT_DOUBLE_EQ(player_cash(after), cash_before - price - repair);
        }
        std::printf("[ hangar: engineer $ %.0f, mean condition %d, repair %s$ %d ]\n", price,
                    mean_condition(worn), offered ? "" : "not offered, ", repair);
        shot("10_hangar_after_the_flight");
        ASSERT_TRUE(ui.click(Scn_Hangar::kBack));
        ASSERT_TRUE(wait_for_scene("MainMenu", 10)) << scene_name();
    }
    // The statistics window's fleet row `row` opened on the plane card.
    void open_plane_card(int row) {
        ui.frames(2);
        if (!visible(Scn_Menu::kStatsPanel)) {
            ASSERT_TRUE(ui.click("Buttons/btn4"));
        }
        ui.frames(2);
        ASSERT_TRUE(ui.click(std::string(Scn_Menu::kStatsPage) + "/C1/Rows/List/" + std::to_string(row) +
                             "/look_btn"));
        ui.frames(2);
        ASSERT_TRUE(visible(Scn_Menu::kPlaneCard));
    }
    // The second airliner (bought before the route flight) listed on its card and
    // sold on the first buyer's offer; the main menu opens afresh on the smaller fleet.
    void sell_a_plane() {
        ASSERT_EQ(gm->fleetList.size(), 2u);
        const int sold_slot = gm->fleetList[1];
        const std::string card = Scn_Menu::kPlaneCard;
        ASSERT_NO_FATAL_FAILURE(open_plane_card(2));
        ASSERT_TRUE(ui.click(card + "/" + C2::kList));
        ui.frames(2);
        ASSERT_TRUE(visible(C2::kConfirm));
        ASSERT_TRUE(ui.click(C2::kConfirm));
        ui.frames(2);
        EXPECT_EQ(saved()["for_sale"], orv::Value::array({sold_slot}));
        EXPECT_TRUE(visible(card + "/" + C2::kForSale));
        shot("14_plane_card_listed");
        ASSERT_TRUE(ui.click("PanelStats/btnClose"));
        // A buyer writes within forty seconds of the menu's time.
        auto* offers = at<OfferPanel>("Offers/OfferPanel");
        ASSERT_NE(offers, nullptr);
        const std::string letter = std::string(Scn_Menu::kOfferLetter);
        ASSERT_TRUE(frames_until([&] { return visible(letter) && offers->current_offer(); }, 60 * 45));
        const Offer offer = *offers->current_offer();
        EXPECT_EQ(offer.idPos, sold_slot);
        EXPECT_GT(offer.offer, 0);
        ui.frames(120);
        shot("15_offer_letter");
        const double cash = player_cash(gm->data);
        const size_t owned = saved()["planes_owned"].size();
        ASSERT_TRUE(ui.click(letter + "/btn_acceptOffer"));
        ASSERT_TRUE(wait_for_scene("MainMenu", 10)) << scene_name();
        const orv::Value file = saved();
        EXPECT_EQ(file["planes_owned"].size(), owned - 1);
        EXPECT_EQ(file["for_sale"], orv::Value::array());
        EXPECT_DOUBLE_EQ(player_cash(file), cash + static_cast<double>(offer.offer));
        EXPECT_EQ(gm->fleetList.size(), 1u);
    }
    // The statistics and the rankings show the career as it now stands.
    void read_statistics_and_rankings() {
        ui.frames(2);
        ASSERT_TRUE(ui.click("Buttons/btn4"));
        auto* column = at<orv::RichTextLabel>(std::string(Scn_Menu::kStatsPage) + "/PnlData/col1");
        ASSERT_NE(column, nullptr);
        const std::string text = column->text();
        const orv::Value file = saved();
        EXPECT_NE(text.find("$ " + format_number(std::round(player_cash(file)))), std::string::npos) << text;
        const std::string xp = std::to_string(static_cast<int64_t>(std::round(player_xp(file))));
        EXPECT_NE(text.find("XP: " + xp), std::string::npos) << text;
        EXPECT_NE(text.find(orv::tr("K_STS_FLIGHTS") + std::to_string(file["player"]["hours"].get<int>())),
                  std::string::npos)
            << text;
        // Only the kept airliner has its row.
        EXPECT_TRUE(visible(std::string(Scn_Menu::kStatsPage) + "/C1/Rows/List/1"));
        EXPECT_EQ(at<orv::Node>(std::string(Scn_Menu::kStatsPage) + "/C1/Rows/List/2"), nullptr);
        shot("16_statistics");
        ASSERT_TRUE(ui.click(std::string(Scn_Menu::kStatsPage) + "/btnRank"));
        auto* board = at<Rankings>(Scn_Menu::kRankingsPage);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(frames_until([&] { return board->filled; }, 200));
        // The player's row carries the player's XP.
        bool found = false;
        for (int n = 1; n <= 7; ++n) {
            const std::string row = std::string(Scn_Menu::kRankingsPage) + "/Board/" + std::to_string(n);
            auto* l = at<orv::Label>(row + "/Label4");
            auto* airline = at<orv::Label>(row + "/Label2");
            if (l && airline && l->text() == xp && airline->font_color() == hex_color("#df8d07"))
                found = true;
        }
        EXPECT_TRUE(found) << "no row of the player with " << xp << " XP";
        shot("17_rankings");
        ASSERT_TRUE(ui.click("PanelStats/btnClose"));
    }
    bool go_to_selection() {
        ui.frames(2);
        if (!ui.click("Actions/GOFlight")) return false;
        return wait_for_scene("UI", 300) && dynamic_cast<Scn_Slct_Plane*>(tree.current_scene());
    }

    const std::string shots;
    orvtest::TempDir user;
    LoopRig rig;
    orv::SceneTree& tree;
    orv::Gui& gui;
    orvtest::UiDriver ui;
    GameManager* gm = nullptr;
};

TEST_F(CareerLoop, NewCareerTrainingAndAFlownRouteToTheNextDay) {
    const auto started = std::chrono::steady_clock::now();
    // --- 1. a new career: airline, main menu, an airliner with its crew ---------------------
    ASSERT_TRUE(tree.change_scene_now("Scenes/GamesScenes/Companies"));
    ASSERT_NO_FATAL_FAILURE(orvtest::choose_airline(tree, ui, "cp4"));
    ASSERT_NO_FATAL_FAILURE(orvtest::buy_first_airliner(tree, ui));
    EXPECT_EQ(gm->fleetList, (std::vector<int>{3}));

    // --- 2. the training flight ---------------------------------------------------------------
    ASSERT_TRUE(go_to_selection()) << scene_name();
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kNavFlight));
    ASSERT_TRUE(wait_for_scene("ScenaTraining")) << scene_name();
    EXPECT_TRUE(gm->trainingSession);
    EXPECT_EQ(gm->route_selected, 0);
    auto* training = dynamic_cast<Scn_Scene*>(tree.current_scene());
    ASSERT_NE(training, nullptr);
    // The curtain hands over to the training intro once the plane stands.
    ASSERT_TRUE(frames_until([&] { return visible(kCard); }, 600));
    ui.frames(2);
    ASSERT_TRUE(ui.click(kCardButton));
    EXPECT_FALSE(visible(kCard));
    // The arrival, as the gauges report it: near the destination, on a runway, slow.
    auto* gauges = dynamic_cast<GAUGES*>(training->player_node()->get_node("CG/cockpit/GAUGES"));
    ASSERT_NE(gauges, nullptr);
    auto* trainer = dynamic_cast<FS*>(training->player_node());
    ASSERT_NE(trainer, nullptr);
    gauges->near_destination = true;
    ASSERT_TRUE(frames_until([&] { return gm->arrived; }, 120)) << "on runway " << trainer->on_runway;
    const double xp_before_training = gm->data["player"]["xpPoints"].get<double>();
    ASSERT_TRUE(frames_until([&] { return visible(kCard); }, 60 * 14));
    ui.frames(2);
    ASSERT_TRUE(ui.click(kCardButton));
    ASSERT_TRUE(wait_for_scene("MainMenu", 10));
    EXPECT_EQ(saved()["player"]["xpPoints"].get<double>(), xp_before_training + 200);

    // --- 3. the route flight: the shortest route of the map, drawn for the airliner --------------
    // A second airliner of the fleet (bought before, with its crew) flies its
    // own route of the day beside the player's, as traffic.
    {
        Fleet fleet(gm->data);
        const int first = gm->fleetList.at(0);
        FleetSlot second;
        second.id = 0;  // a CV240
        for (size_t i = 0; i < 3; ++i) second.condition[i] = 100.0;
        for (CrewPost post : kCrewPosts)
            second.crew[static_cast<size_t>(post)] = fleet.crew_record(first, post);
        second.prefix = "PR-TWO";
        fleet.add(second);
        gm->fleetList = airliner_slots(*gm);
        ASSERT_EQ(gm->fleetList, (std::vector<int>{3, 4}));
    }
    const std::string map = "Scena_SEA";
    int shortest = -1;
    for (int r : flight_select::routes_of_map(gm->routes(), map))
        if (r != flight_select::kTrainingRoute &&
            (shortest < 0 || gm->get_routeDistance(r) < gm->get_routeDistance(shortest)))
            shortest = r;
    ASSERT_GE(shortest, 0);
    ASSERT_TRUE(go_to_selection());
    // The player picks the map in the map menu and asks for the route flight,
    // again and again until the short route comes up.
    for (int tries = 0; tries < 200; ++tries) {
        auto* maps = at<orv::OptionButton>(Scn_Slct_Plane::kMapMenu);
        ASSERT_NE(maps, nullptr);
        int item = -1;
        for (int i = 0; i < maps->item_count(); ++i)
            if (maps->item_text(i) == "Pacific NW") item = i;
        ASSERT_GE(item, 0);
        maps->select(item);
        maps->item_selected.emit(item);
        ASSERT_TRUE(ui.click(Scn_Slct_Plane::kRoutes));
        if (gm->route_selected == shortest) break;
        ASSERT_TRUE(ui.click(Scn_Slct_Plane::kBack));
        ASSERT_TRUE(go_to_selection());
    }
    ASSERT_EQ(gm->route_selected, shortest);
    ui.frames(120);  // the plane sheet types itself
    shot("01_selection");
    EXPECT_EQ(gm->map_selected, map);
    EXPECT_EQ(gm->playerinFleet, 0);
    const Route route = gm->routes()[static_cast<size_t>(shortest)];
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kGO));
    ASSERT_TRUE(
        frames_until([&] { return dynamic_cast<Scn_PreFlight*>(tree.current_scene()) != nullptr; }, 600));
    auto* briefing = dynamic_cast<Scn_PreFlight*>(tree.current_scene());
    // Boarding: the passports parade, the expected figures come in.
    ASSERT_TRUE(frames_until([&] { return briefing->figures_ready(); }, 120));
    const int passengers = gm->passagersCount;
    const double ticket = gm->data["ticket_price"].get<double>();
    const double capacity = gm->get_airliner_key(gm->plane_selected, "PASSGRCAPACITY").get<double>();
    EXPECT_GE(passengers, 2);
    EXPECT_LE(passengers, capacity);
    EXPECT_EQ(gm->earnings, std::round(ticket * passengers * 1.4));
    EXPECT_NEAR(gm->distancia, gm->get_routeDistance(shortest), 1e-9);
    EXPECT_EQ(gm->xpoints, std::round(gm->distancia * gm->contentment));
    ui.frames(200);
    EXPECT_TRUE(visible(Scn_PreFlight::kPassport) || gm->ris == 0);
    shot("02_briefing_passports");
    ASSERT_TRUE(ui.click(Scn_PreFlight::kATC));
    EXPECT_TRUE(gm->ATCMode);
    ASSERT_TRUE(ui.click(Scn_PreFlight::kGO));
    ASSERT_TRUE(wait_for_scene(map)) << scene_name();
    auto* flight = dynamic_cast<Scn_Scene*>(tree.current_scene());
    ASSERT_NE(flight, nullptr);
    auto* plane = dynamic_cast<FS*>(flight->player_node());
    ASSERT_NE(plane, nullptr);
    EXPECT_FALSE(gm->freeFlightMode);
    EXPECT_EQ(gm->passagersCount, passengers);
    ui.frames();
    EXPECT_TRUE(gm->adf.valid()) << "ATC tunes the destination's beacon";

    // What the sheet and the save are checked against.
    const orv::Value before = gm->data;
    const double xp_before = before["player"]["xpPoints"].get<double>();
    const double xpoints = gm->xpoints;
    const double preflight_earnings = gm->earnings;
    const int64_t airliner_id = gm->plane_selected;
    const std::string flight_day = gm->get_the_day();

    // --- 4. the scripted pilot flies it: take-off, the legs, the approach, the landing ----------
    orv::Node3D* world = flight->world_node();
    auto* dest = dynamic_cast<orv::Node3D*>(world->find_child(route.END));
    ASSERT_NE(dest, nullptr);
    const orvtest::Airfield field = orvtest::Airfield::of(world, route.END);
    const int N = static_cast<int>(route.WAYPOINTS.size());
    orvtest::RoutePilot pilot;
    orvtest::StrengthHands hands;
    int last_wp = -1, points = 0, last_phase = -1, phase_tick = 0, point_tick = 0;
    bool map_checked = false;
    const int kMaxTicks = 60 * 60 * 30;
    int tick = 0;
    auto step = [&] {
        hands.act(*plane, pilot.decide(*plane, *gm, field), tree);
        ui.frames();
        ++tick;
        if (gm->currentWP != last_wp) {
            // A new point passed: its ATC instruction is the next target.
            last_wp = gm->currentWP;
            ++points;
            point_tick = tick;
        }
        if (pilot.phase != last_phase) {
            last_phase = pilot.phase;
            phase_tick = tick;
            const glm::vec3 l = field.local(plane->xform.origin);
            std::printf("[ phase %d at %.0f s: %.0f ft above the field, %.0f km/h, airport (%.0f, %.0f) ]\n",
                        last_phase, tick / 60.0, plane->alt - field.ground_alt, plane->speedKPH, l.x, l.z);
        }
    };
    while (tick < kMaxTicks && !visible(kCard)) {
        step();
        if (pilot.phase == orvtest::RoutePilot::Climb && tick == phase_tick + 240) shot("03_takeoff");
        if (points == 2 && tick == point_tick + 240) shot("04_atc_message");  // the first leg's instruction
        if (points == 3 && !map_checked && tick == point_tick + 60) {
            // The map panel, opened and closed by its action on the way.
            map_checked = true;
            auto* panel = dynamic_cast<orv::CanvasItem*>(flight->find_child("HUD")->find_node("PanelMap"));
            ASSERT_NE(panel, nullptr);
            ui.tap_key("M");  // the "Map" action's key
            ui.frames(30);
            EXPECT_TRUE(panel->visible());
            shot("05_map");
            ui.tap_key("M");
            EXPECT_FALSE(panel->visible());
            // The map leaves the cockpit view on; the camera key goes back outside.
            ui.tap_key("C");
        }
        if (pilot.phase == orvtest::RoutePilot::Approach && tick == phase_tick + 60 * 60) shot("06_approach");
        ASSERT_FALSE(plane->destroyed) << "crashed in phase " << pilot.phase << " at tick " << tick << ", "
                                       << plane->alt << " ft, after point " << gm->currentWP;
    }
    ASSERT_TRUE(visible(kCard)) << "phase " << pilot.phase << " after point " << gm->currentWP;
    std::printf("[ route %s -> %s, %d points, landed and arrived after %.0f s of game time ]\n",
                route.START.c_str(), route.END.c_str(), N, tick / 60.0);
    EXPECT_TRUE(gm->arrived);
    EXPECT_TRUE(gm->finalLeg);
    EXPECT_GE(points, N - 1) << "every point from the start to the final leg, in order";

    // --- 5. the achievement card, the result sheet and its figures -------------------------------
    auto* card = at<AchievePanel>(kCard);
    ASSERT_NE(card, nullptr);
    ui.frames(2);
    EXPECT_EQ(card->flightTipo, "rota");
    EXPECT_DOUBLE_EQ(card->xpEarned, xpoints);
    EXPECT_DOUBLE_EQ(gm->data["player"]["xpPoints"].get<double>(), xp_before) << "the card grants none";
    EXPECT_TRUE(map_checked);
    ui.frames(120);  // the card types its text
    shot("07_card");
    ASSERT_TRUE(ui.click(kCardButton));
    ASSERT_TRUE(visible(kSheet));
    ui.frames(180);  // the result box types its text
    shot("08_result_sheet");
    auto* manager = dynamic_cast<ArrivingManager*>(world->find_child("ArrivingManager"));
    ASSERT_NE(manager, nullptr);
    // A copy: the flight scene and its manager are gone once the main menu opens.
    const RouteFlightResult r = manager->last_result();
    ASSERT_EQ(r.rows.size(), 2u) << "the flown airliner and the fleet's other one";
    const ResultRow& row = r.rows.front();
    // The other airliner's row: its route and passengers as the traffic flew them.
    auto* traffic = dynamic_cast<AIManager*>(world->find_child("AIManager"));
    ASSERT_NE(traffic, nullptr);
    ASSERT_EQ(traffic->fleetList, (std::vector<int>{4}));
    ASSERT_EQ(traffic->my_aiPssgrs.size(), 1u);
    const ResultRow& other = r.rows.back();
    EXPECT_EQ(other.passengers, traffic->my_aiPssgrs.front());
    const std::string other_list = std::string(kSheet) + "/lista/2/";
    EXPECT_EQ(at<orv::Label>(other_list + "PssgLBL")->text(), std::to_string(traffic->my_aiPssgrs.front()));
    EXPECT_EQ(at<orv::Label>(other_list + "ToLBL")->text(),
              "-> " + gm->get_to(traffic->fleetRoutes.front())->CODE);
    EXPECT_EQ(at<orv::Label>(other_list + "PrefixLBL")->text(), "PR-TWO");
    const size_t slot = static_cast<size_t>(gm->fleetList.at(0));
    const orv::Value& d = before;
    EXPECT_EQ(row.passengers, passengers);
    EXPECT_DOUBLE_EQ(row.earnings, player_earnings(preflight_earnings));
    EXPECT_DOUBLE_EQ(row.earnings, 2.5 * std::round(ticket * passengers * 1.4));
    EXPECT_EQ(row.crew_cost,
              crew_cost(d["pilots"][slot].get<std::string>(), d["copilots"][slot].get<std::string>(),
                        d["stewards"][slot].get<std::string>(), d["stewardesses"][slot].get<std::string>()));
    EXPECT_GE(row.cost, std::round(ticket * capacity * kCostDrawMin));
    EXPECT_LE(row.cost, std::round(ticket * capacity * kCostDrawMax));
    EXPECT_DOUBLE_EQ(row.net, flight_net(row.earnings, row.cost, row.crew_cost));
    const Tax tax = apply_tax(row.net + other.net, 2);
    EXPECT_EQ(r.tax.taken, tax.taken);
    EXPECT_DOUBLE_EQ(r.tax.amount, tax.amount);
    EXPECT_DOUBLE_EQ(r.total_net, tax.net);
    const std::string list = std::string(kSheet) + "/lista/1/";
    EXPECT_EQ(at<orv::Label>(list + "PssgLBL")->text(), std::to_string(passengers));
    EXPECT_EQ(at<orv::Label>(list + "EarningsLBL")->text(), money_text(row.earnings));
    EXPECT_EQ(at<orv::Label>(list + "NetLBL")->text(), money_text(row.net));
    EXPECT_EQ(at<orv::Label>(list + "ToLBL")->text(), "-> " + route.END);
    EXPECT_EQ(at<orv::Label>(std::string(kSheet) + "/TotalLabel")->text(), money_text(r.total_net));
    if (tax.taken) {
        EXPECT_EQ(at<orv::Label>(std::string(kSheet) + "/LabelTaxes")->text(),
                  orv::tr("K_TAXES") + ": $ -" + GameManager::format(tax.amount));
    }
    // Booked and saved at once.
    const orv::Value booked = saved();
    EXPECT_DOUBLE_EQ(booked["player"]["cash"].get<double>(), d["player"]["cash"].get<double>() + r.total_net);
    EXPECT_DOUBLE_EQ(booked["player"]["xpPoints"].get<double>(), xp_before + std::round(xpoints));
    EXPECT_EQ(booked["player"]["hours"].get<int>(), d["player"]["hours"].get<int>() + 1);
    EXPECT_EQ(booked["passagers_transported"].get<int>(),
              d["passagers_transported"].get<int>() + passengers + other.passengers);
    const double f = wear_factor(gm->get_airliner_key(airliner_id, "DEGRADATION").get<double>());
    for (const char* key : {"planes_condition", "planes_conditionAV", "planes_conditionHD"}) {
        const double fall = d[key][slot].get<double>() - booked[key][slot].get<double>();
        EXPECT_GE(fall, f * kWearDrawMin - 1e-9) << key;
        EXPECT_LT(fall, f * kWearDrawMax) << key;
    }
    EXPECT_EQ(booked["gameDate"], d["gameDate"]) << "the day moves on only when the flight ends";
    ASSERT_EQ(booked["npcs"].size(), d["npcs"].size());
    for (size_t i = 0; i < d["npcs"].size(); ++i) {
        const int64_t gain =
            rival_xp(booked["npcs"][i].get<std::string>()) - rival_xp(d["npcs"][i].get<std::string>());
        EXPECT_GE(gain, 30) << "rival " << i;
        EXPECT_LE(gain, 300) << "rival " << i;
    }

    // --- 6. on to the gate; its panel ends the flight -------------------------------------------------
    ASSERT_TRUE(ui.click(kSheetContinue));
    EXPECT_FALSE(visible(kSheet));
    EXPECT_FALSE(gm->arrivePause);
    orv::Handle<Chegada> gate = dynamic_cast<Chegada*>(dest->get_node("Chegada"))->handle_as<Chegada>();
    ASSERT_TRUE(gate.valid());
    pilot.phase = orvtest::RoutePilot::Taxi;
    const int taxi_start = tick;
    while (tick < taxi_start + 60 * 60 * 10 && !visible(kGatePanel)) {
        if (gate.valid() && gate->counter()) pilot.phase = orvtest::RoutePilot::AtGate;
        step();
        ASSERT_FALSE(plane->destroyed) << "crashed taxiing at tick " << tick;
    }
    ASSERT_TRUE(visible(kGatePanel)) << "taxied for " << (tick - taxi_start) / 60 << " s";
    std::printf("[ at the gate after %.0f s of taxiing ]\n", (tick - taxi_start) / 60.0);
    EXPECT_DOUBLE_EQ(gm->data["player"]["xpPoints"].get<double>(), xp_before + std::round(xpoints) + 50);
    ui.frames(2);
    ASSERT_TRUE(ui.click(kGateEnd));
    ASSERT_TRUE(wait_for_scene("MainMenu", 10)) << scene_name();

    // --- 7. the save and the main menu on the next day ----------------------------------------------
    const orv::Value after = saved();
    const auto day_before = date_from_value(d["gameDate"]);
    ASSERT_TRUE(day_before.has_value());
    EXPECT_EQ(after["gameDate"], date_to_value(next_day(*day_before)));
    EXPECT_DOUBLE_EQ(after["player"]["cash"].get<double>(), d["player"]["cash"].get<double>() + r.total_net);
    EXPECT_DOUBLE_EQ(after["player"]["xpPoints"].get<double>(), xp_before + std::round(xpoints) + 50);
    EXPECT_EQ(after["player"]["hours"].get<int>(), d["player"]["hours"].get<int>() + 1);
    // The statistics page of the main menu shows the day that has begun.
    ui.frames(2);
    ASSERT_TRUE(ui.click("Buttons/btn4"));
    ui.frames(30);
    EXPECT_TRUE(visible(Scn_Menu::kStatsPanel));
    auto* date = at<orv::Label>(Scn_Menu::kDateLabel);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text(), gm->get_the_day());
    EXPECT_NE(date->text(), flight_day);
    shot("09_main_menu_next_day");

    // --- 8. the hangar: an engineer hired, the flown airliner analysed and repaired -------------------
    ASSERT_TRUE(ui.click("PanelStats/btnClose"));
    ASSERT_NO_FATAL_FAILURE(visit_the_hangar(static_cast<int>(slot)));

    // --- 9. the office: the airline swapped with the rival who flies it, and a new figure -----------
    const int old_airline = gm->data["company_ID"].get<int>();
    const std::string first_rival = gm->data["npcs"][0].get<std::string>();
    const int new_airline = std::stoi(orvanta::rival_airline_field(first_rival));
    ASSERT_NE(new_airline, old_airline);
    auto enter = [&](const std::string& command) {
        ui.type(command);
        ui.key("Return", true);
        ui.key("Return", false);
    };
    ASSERT_TRUE(ui.click("Buttons/btn2"));
    ASSERT_TRUE(wait_for_scene("CompS")) << scene_name();
    ui.frames(2);
    enter("1");
    enter(std::to_string(new_airline));
    ui.frames(60);
    shot("11_office_airline");
    ASSERT_TRUE(ui.click(std::string(orvanta::Office::kAirlinePanel) + "/Confirm"));
    ASSERT_TRUE(wait_for_scene("MainMenu", 10)) << scene_name();
    const orv::Value swapped = saved();
    EXPECT_EQ(swapped["company_ID"], new_airline);
    EXPECT_EQ(orvanta::rival_airline_field(swapped["npcs"][0].get<std::string>()),
              std::to_string(old_airline));
    ASSERT_TRUE(ui.click("Buttons/btn2"));
    ASSERT_TRUE(wait_for_scene("CompS")) << scene_name();
    ui.frames(2);
    enter("char");
    ui.frames(30);
    shot("12_office_figure");
    ASSERT_TRUE(ui.click(std::string(orvanta::Office::kFigurePanel) + "/next"));
    ASSERT_TRUE(ui.click(std::string(orvanta::Office::kFigurePanel) + "/accept"));
    const orv::Value refigured = saved();
    EXPECT_EQ(orvanta::split_fields(refigured["pilot"].get<std::string>()).size(), 7u);
    EXPECT_EQ(refigured["pilot"], gm->data["pilot"]);
    ui.tap_key("Escape");
    ASSERT_TRUE(wait_for_scene("MainMenu", 10)) << scene_name();

    // --- 10. a setting changed in the office, saved, and still there after a restart ---------------
    ASSERT_TRUE(ui.click("Buttons/btn2"));
    ASSERT_TRUE(wait_for_scene("CompS")) << scene_name();
    ui.frames(2);
    enter("3");
    ui.frames(10);
    const std::string settings = orvanta::Office::kSettingsPanel;
    ASSERT_TRUE(visible(settings));
    ASSERT_TRUE(ui.click(settings + "/stl_GREEN"));
    auto* speed = at<orv::Range>(settings + "/Time_Scale");
    ASSERT_NE(speed, nullptr);
    speed->set_value(1.5);
    ui.frames(2);
    shot("13_office_settings");
    ASSERT_TRUE(ui.click(settings + "/Save"));
    ASSERT_TRUE(wait_for_scene("MainMenu", 10)) << scene_name();
    EXPECT_EQ(saved()["options"]["graphics_set"], 2);
    EXPECT_DOUBLE_EQ(saved()["options"]["timeScale"].get<double>(), 1.5);

    // --- 11. a plane listed on its card and sold on a buyer's offer ------------------------------------
    ASSERT_NO_FATAL_FAILURE(sell_a_plane());

    // --- 12. the statistics and the rankings ----------------------------------------------------------
    ASSERT_NO_FATAL_FAILURE(read_statistics_and_rankings());

    // --- 13. a restart: the game booted again from the save folder keeps the settings ----------------
    {
        orv::SceneTree again;
        orv::Gui again_gui(again);
        orvtest::UiDriver again_ui(again);
        GameManager* restarted = flighttest::boot_game_for_flights(again, again_gui, user);
        ASSERT_NE(restarted, nullptr);
        EXPECT_EQ(restarted->data["options"]["graphics_set"], 2);
        EXPECT_DOUBLE_EQ(restarted->data["options"]["timeScale"].get<double>(), 1.5);
        restarted->office_op = 3;  // the office opened from the main menu's settings button
        ASSERT_TRUE(again.change_scene_now(orvanta::scenes::kOffice));
        again_ui.frames(5);
        auto* green = orvtest::scene_node<orv::Button>(
            again, std::string(orvanta::Office::kSettingsPanel) + "/stl_GREEN");
        ASSERT_NE(green, nullptr);
        EXPECT_TRUE(green->is_pressed()) << "the saved screen style shows on the settings page";
        auto* speed = orvtest::scene_node<orv::Range>(
            again, std::string(orvanta::Office::kSettingsPanel) + "/Time_Scale");
        ASSERT_NE(speed, nullptr);
        EXPECT_DOUBLE_EQ(speed->value(), 1.5);
    }
    std::printf("[ career, training and route flight: %.1f s ]\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

}  // namespace
