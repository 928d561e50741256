// The flight selection screen with its real scene: the mode buttons by XP,
// GO held back until a mode is chosen, the route list and the fleet walk, the
// flown plane's place in the fleet list in every mode, the hand-over of each
// mode, the beginner re-draw, the ticket price, the map menu and the two offers.
#include <cmath>
#include <filesystem>

#include "career_fixture.h"
#include "game/localize/localizeSelectPlane.h"
#include "game/panels/RouteCard.h"
#include "game/register_game.h"
#include "game/screens/Scn_Slct_Plane.h"
#include "game/screens/rules/flight_select_rules.h"
#include "game/screens/rules/menu_rules.h"
#include "orv/ui/option_button.h"

namespace {

using careertest::CareerScene;
using orvanta::Scn_Slct_Plane;
namespace fs = orvanta::flight_select;

// Fixture of the screen's tests. A test calls career() first, changes gm->data where it needs to,
// then calls open_screen(), so that the screen sets itself up from those values. Both may be
// called again in one test to start over with other values.
class SelectScreen : public CareerScene {
protected:
    void SetUp() override {
        CareerScene::SetUp();
        // A fatal failure inside the base SetUp() ends just that function, so it is asked for
        // here; otherwise the set-up would go on with a fixture that is not complete.
        if (HasFatalFailure()) return;
        orvanta::register_game_classes();
        // The real screen, not the stand-in that the other career tests open.
        std::filesystem::remove(stand_ins.str() + "/Scenes/GamesScenes/Select_Plane.scene.json");
        // The screen offers a mission only where its content exists: stand-ins
        // for the fire and the first circuit where the game does not carry them.
        for (const char* path : {fs::kFireScene, orvanta::scenes::kFirstCircuit})
            if (!orv::content().resolve(std::string(path) + ".scene.json"))
                stand_ins.write(std::string(path) + ".scene.json",
                                R"({"name": "StandIn", "type": "Node3D"})");
        // Comes last, after the files have been removed and written, so that nothing loaded before
        // that change is used again.
        orv::resources().clear();
    }

    // A career with these planes (aircraft IDs) and XP, as the main menu
    // leaves it before the flight button: per-flight values reset, fleet
    // list rebuilt.
    void career(const std::vector<int>& planes, double xp, double cash = 418000) {
        // The career keeps its planes in parallel arrays: index i of each one belongs to the same
        // slot. All of them need the same length, or a slot would lack a prefix, a condition or a
        // crew.
        orv::Value owned = orv::Value::array(), prefix = orv::Value::array(), cond = orv::Value::array(),
                   crew = orv::Value::array();
        // Each slot gets values that tell it apart: slot 2 has the prefix PR-102 and the condition
        // 92, so a test can see from a shown text which slot it was read from.
        for (size_t i = 0; i < planes.size(); ++i) {
            owned.push_back(planes[i]);
            prefix.push_back("PR-" + std::to_string(100 + i));
            cond.push_back(90.0 + static_cast<double>(i));
            crew.push_back("1/1/1/1/1/50/50/50/50");
        }
        gm->data["planes_owned"] = owned;
        gm->data["prefix"] = prefix;
        for (const char* key : {"planes_condition", "planes_conditionAV", "planes_conditionHD"})
            gm->data[key] = cond;
        for (const char* key : {"pilots", "copilots", "stewards", "stewardesses"}) gm->data[key] = crew;
        gm->data["player"]["xpPoints"] = xp;
        gm->data["player"]["cash"] = cash;
        gm->default_();
        // Holds slots, not aircraft IDs, and leaves out private planes: {0, 14, 2, 5} gives 0, 2,
        // 3. It is taken from the owned planes, so it has to follow the writes above.
        gm->fleetList = orvanta::airliner_slots(*gm);
    }

    // Opens a new instance at each call. Node pointers that a test fetched from the earlier screen
    // have to be fetched again after it.
    void open_screen() {
        open("Select_Plane");
        // The cast gives null if the scene's root is of another class, which the assertion then
        // reports.
        screen = dynamic_cast<Scn_Slct_Plane*>(tree.current_scene());
        ASSERT_NE(screen, nullptr);
    }
    orv::Button* button(const char* path) { return at<orv::Button>(path); }
    // Reads the node's own flag, not those of its parents, and gives false where the path finds no
    // such node.
    bool visible(const std::string& path) {
        auto* c = at<orv::CanvasItem>(path);
        return c && c->visible();
    }
    std::string label(const std::string& path) {
        if (auto* l = at<orv::Label>(path)) return l->text();
        if (auto* b = at<orv::Button>(path)) return b->text();
        return "<none>";
    }
    // Rows count from 1 while fleet places count from 0: row(1) shows fleet place 0.
    std::string row(int k) { return std::string(Scn_Slct_Plane::kRouteRows) + "/" + std::to_string(k); }
    // A flight does not open its scene directly: the loading scene comes up and the real target
    // waits in goScene. Both have to match.
    bool left_for(const std::string& target) {
        return scene_name() == "loadingScene" && gm->goScene == target;
    }

    // Borrowed from the scene tree and set by open_screen(); it is not to be used once the screen
    // has been left.
    Scn_Slct_Plane* screen = nullptr;
};

// --- mode buttons ----------------------------------------------------------------------------------

TEST_F(SelectScreen, ModeButtonsOpenByXpAndDisabledPicturesDim) {
    struct Case {
        double xp;
        bool basic, fire, cargo;
    };
    // The XP values are points on either side of the gates: at 1 the fire mode is still closed, at
    // 600 it is open with cargo closed, and at 2000 all are open. The screen is opened anew for
    // each.
    for (const Case& c : {Case{0, false, false, false}, Case{1, true, false, false},
                          Case{600, true, true, false}, Case{2000, true, true, true}}) {
        SCOPED_TRACE(c.xp);
        career({0}, c.xp);
        open_screen();
        // The navigation training is expected open at every XP, even 0, so a new player has one
        // mode to start with.
        const std::pair<const char*, bool> gates[] = {
            {Scn_Slct_Plane::kRoutes, c.basic},       {Scn_Slct_Plane::kFreeFlight, c.basic},
            {Scn_Slct_Plane::kFollowFlight, c.basic}, {Scn_Slct_Plane::kNavFlight, true},
            {Scn_Slct_Plane::kFirefight, c.fire},     {Scn_Slct_Plane::kCargo, c.cargo}};
        for (auto [path, open] : gates) {
            ASSERT_NE(button(path), nullptr) << path;
            EXPECT_EQ(button(path)->disabled(), !open) << path;
            // Each mode button has a picture whose path is the button's own with Pic added; a
            // renamed button needs its picture renamed too.
            auto* pic = at<orv::Control>(std::string(path) + "Pic");
            ASSERT_NE(pic, nullptr) << path;
            EXPECT_FLOAT_EQ(pic->modulate().a, open ? 1.0f : 0.3f) << path;
        }
    }
}

TEST_F(SelectScreen, GoIsHeldBackUntilAModeIsChosen) {
    // Slot 1 holds aircraft 2, so slot and aircraft ID differ after one step and cannot be mixed
    // up unnoticed.
    career({0, 2}, 100);
    open_screen();
    EXPECT_TRUE(visible(Scn_Slct_Plane::kModeMenu));
    EXPECT_TRUE(button(Scn_Slct_Plane::kGO)->disabled());
    EXPECT_FALSE(screen->can_go());
    // Emptied here so that the check further down shows that neither the click nor the handler
    // wrote a target.
    gm->goScene = "";
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kGO));
    // The direct call goes past the button's disabled state, so it is the handler itself that has
    // to refuse.
    screen->_on_ButtonGO_button_up();  // as a pad's accept would call it
    // Gives a scene change, had one been asked for, the time to happen before the scene's name is
    // checked.
    ui.frames(2);
    EXPECT_EQ(scene_name(), "UI");
    EXPECT_EQ(gm->goScene, "");
    // The walk still moves before a mode is chosen, and GO still waits.
    ui.tap_key("Right");
    EXPECT_EQ(screen->arrayIDX, 1);
    EXPECT_EQ(gm->plane_selected, 2);
    EXPECT_TRUE(button(Scn_Slct_Plane::kGO)->disabled());
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kRoutes));
    EXPECT_FALSE(button(Scn_Slct_Plane::kGO)->disabled());
    EXPECT_TRUE(screen->can_go());
}

TEST_F(SelectScreen, SetUpShowsDateTicketAndTheFirstOfferedMap) {
    career({0}, 10);
    open_screen();
    EXPECT_EQ(label(Scn_Slct_Plane::kDateLabel), "Sun, April 7, 1986");
    EXPECT_EQ(label(Scn_Slct_Plane::kTicketLabel), "$ 1,200");
    EXPECT_EQ(gm->map_selected, "Scena_SEA");
    auto* menu = at<orv::OptionButton>(Scn_Slct_Plane::kMapMenu);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->item_count(), 3);
    EXPECT_EQ(menu->item_text(0), "Pacific NW");
    EXPECT_EQ(menu->item_text(1), "Europe - Alpes");
    EXPECT_EQ(menu->item_text(2), "Brazil SW");
    EXPECT_EQ(menu->selected(), 0);
    // The argument is the position in the menu, not a map number: position 2 is the third offered
    // map, Brazil SW.
    screen->_on_mapMenu_item_selected(2);
    EXPECT_EQ(gm->map_selected, "Scena_BR");
    EXPECT_FALSE(visible(Scn_Slct_Plane::kFirePanel));
    EXPECT_FALSE(visible(Scn_Slct_Plane::kConfirm));
    EXPECT_FALSE(visible(Scn_Slct_Plane::kCargoPanel));
    EXPECT_FALSE(visible(Scn_Slct_Plane::kCtrlPanel));
    // The layout holds every element that the two localisation nodes write.
    auto* loc = at<orvanta::ScreenLocalizer>("localizeSelectPlane");
    ASSERT_NE(loc, nullptr);
    // The counts match when every entry of kTexts found its element; a node renamed or removed in
    // the layout would leave the count short.
    EXPECT_EQ(loc->written(), static_cast<int>(orvanta::localizeSelectPlane::kTexts.size()));
    EXPECT_EQ(label("flightMode/FModeLbl"), "== " + orv::tr("K_SLCTPL_FMODE") + " ==");
    auto* labels = at<orvanta::ScreenLocalizer>("LocalizeTexts");
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->written(), 12);
}

TEST_F(SelectScreen, AMapWithoutRoutesIsNotOffered) {
    career({0}, 10);
    // Set after career() and before the screen opens, since the menu is filled at set-up. With the
    // first map gone, Brazil SW moves up to position 0 and becomes the selected map.
    gm->data["maps_owned"] = orv::Value::parse("[2, 3]");  // map 3 has no airports, so no routes
    open_screen();
    auto* menu = at<orv::OptionButton>(Scn_Slct_Plane::kMapMenu);
    ASSERT_EQ(menu->item_count(), 1);
    EXPECT_EQ(menu->item_text(0), "Brazil SW");
    EXPECT_EQ(gm->map_selected, "Scena_BR");
}

// --- route list and fleet walk ------------------------------------------------------------------------

TEST_F(SelectScreen, RouteModeDrawsOneRoutePerAirlinerAndWalksTheFleet) {
    // Three numberings meet here: slot, fleet place and aircraft ID. Aircraft 5 is in slot 3, has
    // fleet place 2 and is shown in row 3.
    career({0, 14, 2, 5}, 100);  // slot 1 is the private fire plane: no airliner
    ASSERT_EQ(gm->fleetList, (std::vector<int>{0, 2, 3}));
    open_screen();
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kRoutes));
    EXPECT_FALSE(visible(Scn_Slct_Plane::kModeMenu));
    EXPECT_TRUE(visible(Scn_Slct_Plane::kRouteList));
    EXPECT_FALSE(gm->freeFlightMode);
    ASSERT_EQ(gm->fleetRoutes.size(), 3u);
    // Every drawn route has to exist and to lie on the selected map, or the flight would start in
    // another world than the one chosen.
    for (int r : gm->fleetRoutes) {
        const orvanta::Route* route = gm->_dataRoutes.at(r);
        ASSERT_NE(route, nullptr);
        EXPECT_EQ(route->MAP, "Scena_SEA");
    }
    // Three airliners on a map of 11 routes: all three routes differ.
    EXPECT_EQ(std::set<int>(gm->fleetRoutes.begin(), gm->fleetRoutes.end()).size(), 3u);
    EXPECT_EQ(gm->route_selected, gm->fleetRoutes[0]);
    EXPECT_EQ(gm->playerinFleet, 0);

    // One row per airliner, row 1 marked.
    auto* rows = at<orv::Node>(Scn_Slct_Plane::kRouteRows);
    EXPECT_EQ(rows->child_count(), 4);  // header and three rows
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // Row k belongs to fleetRoutes[k - 1], as the routes are kept by fleet place and not by
        // slot.
        const orvanta::Route* route = gm->_dataRoutes.at(gm->fleetRoutes[static_cast<size_t>(k - 1)]);
        EXPECT_EQ(label(row(k) + "/Route"), route->START + " --> " + route->END);
        EXPECT_EQ(label(row(k) + "/Dist"),
                  std::to_string(std::llround(orvanta::route_distance(*route))) + " km");
        EXPECT_EQ(visible(row(k) + "/Check_Player/Icon"), k == 1);
        // A row that is not the player's is drawn at about half opacity, 128 of 255.
        EXPECT_FLOAT_EQ(at<orv::Control>(row(k))->modulate().a, k == 1 ? 1.0f : 128.0f / 255.0f);
    }
    // Row 2 is fleet place 1, which is slot 2, hence PR-102 and 92%. A list that took the fleet
    // place for the slot would show the fire plane's PR-101 and 91%.
    EXPECT_EQ(label(row(2) + "/Prefix"), "PR-102");
    EXPECT_EQ(label(row(2) + "/Cond"), "92%");

    // A step on: the second airliner (slot 2), its route, its row marked.
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kNext));
    // The place is kept both in the screen and in the GameManager, and a step has to move both
    // together; the flight reads on from the latter's arrayIDX, here slot 2, with the fire plane
    // in slot 1 passed over.
    EXPECT_EQ(screen->playerinFleet, 1);
    EXPECT_EQ(gm->playerinFleet, 1);
    EXPECT_EQ(gm->arrayIDX, 2);
    EXPECT_EQ(gm->plane_selected, 2);
    EXPECT_EQ(screen->idplane, 2);
    EXPECT_EQ(gm->route_selected, gm->fleetRoutes[1]);
    EXPECT_TRUE(visible(row(2) + "/Check_Player/Icon"));
    EXPECT_FALSE(visible(row(1) + "/Check_Player/Icon"));
    // The end of the fleet stops the walk; so does its start.
    for (int i = 0; i < 4; ++i) ui.tap_key("Right");
    EXPECT_EQ(gm->playerinFleet, 2);
    EXPECT_EQ(gm->arrayIDX, 3);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(ui.click(Scn_Slct_Plane::kPrior));
    EXPECT_EQ(gm->playerinFleet, 0);
    EXPECT_EQ(gm->arrayIDX, 0);
}

TEST_F(SelectScreen, FreeFlightWalksEveryOwnedPlaneAndRecordsItsFleetPlace) {
    career({0, 14, 2}, 100);
    // Written after career(), whose reset would otherwise clear it, so the later checks show that
    // the screen replaces an old value.
    gm->playerinFleet = 5;  // whatever an earlier flight left
    open_screen();
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kFreeFlight));
    EXPECT_TRUE(visible(Scn_Slct_Plane::kPanelPlane));
    EXPECT_FALSE(visible(Scn_Slct_Plane::kTicketPanel));
    struct Step {
        int slot, plane, fleet_place;
    };
    // The fire plane is private: flown here it has no place in the fleet list.
    const Step steps[] = {{0, 0, 0}, {1, 14, -1}, {2, 2, 1}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            ASSERT_TRUE(ui.click(Scn_Slct_Plane::kNext));
        }
        EXPECT_EQ(gm->arrayIDX, steps[i].slot);
        EXPECT_EQ(gm->plane_selected, steps[i].plane);
        EXPECT_EQ(gm->playerinFleet, steps[i].fleet_place);
    }
    // The walk ended on slot 2, yet the route is still the first airliner's, because in free
    // flight it just sets where the flight starts.
    EXPECT_EQ(gm->route_selected, gm->fleetRoutes.at(0));
}

// --- hand-over per mode -----------------------------------------------------------------------------

struct HandOverCase {
    // Also becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    // The path of the mode's button, or the plain word cargo, which makes the test go through the
    // offer panel as well.
    const char* button;
    double xp;
    bool fire_plane_owned;
    // Compared with goScene as it stands, so it carries the folder but no file extension.
    std::string target;
    // The flags have to match as a set: a flag left on from another mode would change the flight.
    bool freeFlight, followPath, fireFight, cargo, training;
    int plane;        // plane_selected; -1: the first airliner's
    int fleet_place;  // GameManager's playerinFleet
};

// GoogleTest finds this by the argument's type and prints the case's name in messages instead of
// the raw bytes of the struct.
void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

// SelectScreen already brings in the test base class, so the parameter is added through the
// interface class alone.
class SelectHandOver : public SelectScreen, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(SelectHandOver, LeavesTheValuesOfItsModeAndGoesThroughTheLoadingScreen) {
    const HandOverCase& c = GetParam();
    career({3, 1}, c.xp);
    // Just the flag is set; planes_owned still holds aircraft 3 and 1. The mission is nevertheless
    // expected to fly aircraft 14, which has no place in the fleet list.
    if (c.fire_plane_owned) gm->data["player"]["firefighter"] = true;
    open_screen();
    const std::string button(c.button);
    // Cargo takes two clicks, the mode button and then the acceptance of the offer, which closes
    // the panel and leaves the player on the screen to pick a plane.
    if (button == "cargo") {
        ASSERT_TRUE(ui.click(Scn_Slct_Plane::kCargo));
        ASSERT_TRUE(visible(Scn_Slct_Plane::kCargoPanel));
        ASSERT_TRUE(ui.click(Scn_Slct_Plane::kGoCargo));
        EXPECT_FALSE(visible(Scn_Slct_Plane::kCargoPanel));
    } else {
        ASSERT_TRUE(ui.click(button));
    }
    // The scene tells which kind of mode this is: fire and training have already left by now.
    // Training is therefore expected with the first plane, aircraft 3 at place 0, and the modes
    // that walk with the second, aircraft 1 at place 1.
    if (scene_name() == "UI") {
        // Modes that stay for the walk: one step on, then GO.
        ASSERT_TRUE(ui.click(Scn_Slct_Plane::kNext));
        ASSERT_TRUE(ui.click(Scn_Slct_Plane::kGO));
    }
    EXPECT_TRUE(left_for(c.target)) << scene_name() << " " << gm->goScene;
    EXPECT_EQ(gm->freeFlightMode, c.freeFlight);
    EXPECT_EQ(gm->followPathMode, c.followPath);
    EXPECT_EQ(gm->fireFightMode, c.fireFight);
    EXPECT_EQ(gm->cargo, c.cargo);
    EXPECT_EQ(gm->trainingSession, c.training);
    EXPECT_EQ(gm->plane_selected, c.plane);
    EXPECT_EQ(gm->playerinFleet, c.fleet_place);
    // Training brings its own map and route 0, so the draw for the fleet is not looked at. Its
    // radio has to be tuned to the WNJ beacon already.
    if (c.training) {
        EXPECT_EQ(gm->map_selected, "Scena");
        EXPECT_EQ(gm->route_selected, 0);
        // An unknown beacon gives a question mark here, so the comparison fails with a readable
        // value instead of reading an empty optional.
        EXPECT_EQ(gm->setADF, gm->get_adf("WNJ").value_or("?"));
        EXPECT_EQ(gm->setCourse, gm->get_course("WNJ").value_or("?"));
    } else {
        EXPECT_EQ(gm->map_selected, "Scena_SEA");
        ASSERT_EQ(gm->fleetRoutes.size(), 2u);
        // Route and cargo flights fly the chosen airliner's route; the other
        // modes start where the first airliner's route starts.
        const bool fleet_walk = !c.freeFlight || c.cargo;
        // Route and cargo flights expect the entry at place 1, the others entry 0. The choice also
        // keeps the fire case's place of -1 from being turned into a huge index.
        EXPECT_EQ(gm->route_selected,
                  gm->fleetRoutes.at(fleet_walk ? static_cast<size_t>(c.fleet_place) : 0));
    }
    if (c.cargo) {
        // The prize is rolled, so its range is checked and not one value; both ends count as
        // valid.
        EXPECT_GE(gm->cargoPrize, 16000);
        EXPECT_LE(gm->cargoPrize, 56000);
    }
    // Each mode that flies as a free flight, cargo and fire included, has to switch the radio
    // compass on; for route and training nothing is asked.
    EXPECT_TRUE(gm->freeFlightMode ? gm->RadioCompassMode : true);
}

// The five flags in each case stand in the order freeFlight, followPath, fireFight, cargo,
// training. Follow, cargo and fire set freeFlight beside their own flag, as they are variants of a
// free flight.
INSTANTIATE_TEST_SUITE_P(
    Modes, SelectHandOver,
    ::testing::Values(
        // Fleet: slot 0 aircraft 3, slot 1 aircraft 1; the walk's step on picks the second.
        HandOverCase{"route", Scn_Slct_Plane::kRoutes, 100, false, "Scenes/GamesScenes/PreFlight", false,
                     false, false, false, false, 1, 1},
        HandOverCase{"free", Scn_Slct_Plane::kFreeFlight, 100, false, "Scenes/GamesScenes/Scena_SEA", true,
                     false, false, false, false, 1, 1},
        HandOverCase{"follow", Scn_Slct_Plane::kFollowFlight, 100, false, "Scenes/GamesScenes/Scena_SEA",
                     true, true, false, false, false, 1, 1},
        HandOverCase{"cargo", "cargo", 2000, false, "Scenes/GamesScenes/Scena_SEA", true, false, false, true,
                     false, 1, 1},
        HandOverCase{"fire", Scn_Slct_Plane::kFirefight, 600, true, "Scenes/GamesScenes/Scena_SEA", true,
                     false, true, false, false, 14, -1},
        HandOverCase{"training", Scn_Slct_Plane::kNavFlight, 0, false, "Scenes/GamesScenes/ScenaTraining",
                     false, false, false, false, true, 3, 0}),
    [](const ::testing::TestParamInfo<HandOverCase>& i) { return std::string(i.param.name); });

// --- beginner re-draw ---------------------------------------------------------------------------------

TEST_F(SelectScreen, ALoneAirlinerOfABeginnerGetsAShortRouteOrUsesUpTheRedraws) {
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        // One airliner and 59 XP, the last value below the limit of 60, are what makes the screen
        // draw again.
        career({2}, 59);
        // Seeded after the career is set up and before the screen opens, so each pass has a fixed
        // sequence of draws.
        gm->rng.seed(seed);
        open_screen();
        ASSERT_TRUE(ui.click(Scn_Slct_Plane::kRoutes));
        ASSERT_EQ(gm->fleetRoutes.size(), 1u);
        // A short route cannot be promised, as the draws are random and their number is limited. A
        // long one is accepted if all re-draws were used up.
        EXPECT_TRUE(gm->get_routeDistance(gm->route_selected) <= fs::kMinDist ||
                    screen->counter == fs::kMaxRedraws)
            << gm->get_routeDistance(gm->route_selected) << " km after " << screen->counter << " re-draws";
        EXPECT_LE(screen->counter, fs::kMaxRedraws);
    }
    // At 60 XP no re-draw happens.
    career({2}, 60);
    open_screen();
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kRoutes));
    // The counter belongs to the newly opened screen, so 0 means that the first draw was kept
    // whatever its length.
    EXPECT_EQ(screen->counter, 0);
}

// --- ticket price -------------------------------------------------------------------------------------

TEST_F(SelectScreen, RouteCardShowsTheScreensRouteAndTheTicketOfItsSetUpBesideEveryPhase) {
    career({0, 3}, 10);
    // Has to be set before the screen opens, because the card takes the price at set-up.
    gm->data["ticket_price"] = 1400;
    open_screen();
    auto* card = at<orvanta::RouteCard>(Scn_Slct_Plane::kRouteCard);
    ASSERT_NE(card, nullptr);
    const orvanta::Route* r = gm->_dataRoutes.at(screen->idroute);
    ASSERT_NE(r, nullptr);
    // The whole text is compared, so the order of the parts, the blank lines and the last line
    // break count too.
    const std::string want = "Route :\n\n" + r->NAME + "\n\nMap : " + r->DECRIPT +
                             "\n\nDistance : " + std::to_string(r->DISTANCE) + "\n\nTicket : 1400\n";
    EXPECT_EQ(card->text(), want);
    // It types while the mode menu is open, in the open right column beside it.
    type_out(card);
    EXPECT_EQ(card->visible_characters(), card->total_character_count());
    // A node's own flag stays true inside a hidden panel, so this walks up through the parents and
    // fails at the first hidden one. It ends at the first parent that is not a canvas item.
    auto shown = [&](const char* path) {
        for (auto* n = at<orv::CanvasItem>(path); n; n = dynamic_cast<orv::CanvasItem*>(n->parent()))
            if (!n->visible()) return false;
        return true;
    };
    EXPECT_TRUE(shown(Scn_Slct_Plane::kRouteCard));
    // Its rectangle stays clear of the column's other panels and of the mode menu.
    auto rect_of = [&](const char* path) { return at<orv::Control>(path)->global_rect(); };
    const orv::Rect box = rect_of(Scn_Slct_Plane::kRouteCard);
    for (const char* other : {Scn_Slct_Plane::kMonitor, "MainContainer/panelRight/Panel_Keys",
                              Scn_Slct_Plane::kTicketPanel, Scn_Slct_Plane::kModeMenu})
        EXPECT_FALSE(box.intersects(rect_of(other))) << other;
    // Cutting the card's box with the column gives the box back unchanged only if the card lies
    // wholly inside the column.
    const orv::Rect inside = rect_of("MainContainer/panelRight").intersection(box);
    EXPECT_TRUE(inside.pos == box.pos && inside.size == box.size);

    // A route flight keeps it on screen; a price changed here shows at the next visit.
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kRoutes));
    // One press adds 200, from 1400 to 1600. The open card keeps its old text.
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kIncreasePrice));
    EXPECT_TRUE(shown(Scn_Slct_Plane::kRouteCard));
    EXPECT_EQ(card->text(), want);
    open_screen();
    // The earlier pointer belongs to the screen that has just been replaced.
    card = at<orvanta::RouteCard>(Scn_Slct_Plane::kRouteCard);
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->text().find("Ticket : 1600\n"), std::string::npos);
}

TEST_F(SelectScreen, TicketPriceStepsSavesAtEveryPressAndStopsAtItsLimits) {
    career({0}, 10);
    gm->data["ticket_price"] = 600;
    open_screen();
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kRoutes));
    // Counting starts after the mode has been chosen, so that a save on the way here would not be
    // mixed with those of the price buttons.
    count_saves();
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kDecreasePrice));
    // The first press goes from 600 to 400, the second stays at 400, the lower limit, and still
    // saves: hence two saves for one change.
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kDecreasePrice));
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(saved()["ticket_price"], 400);
    EXPECT_EQ(label(Scn_Slct_Plane::kTicketLabel), "$ 400");
    // Put straight at the upper limit instead of pressing up to it; one more press has to leave
    // 2000 in the file and on the label.
    gm->data["ticket_price"] = 2000;
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kIncreasePrice));
    EXPECT_EQ(saved()["ticket_price"], 2000);
    EXPECT_EQ(label(Scn_Slct_Plane::kTicketLabel), "$ 2,000");
}

// --- back ---------------------------------------------------------------------------------------------

TEST_F(SelectScreen, BackGoesStraightToTheMainMenuAndKeepsTheDraw) {
    career({0, 2}, 100);
    open_screen();
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kRoutes));
    // A copy, so that it can be compared with the GameManager's list after the screen has gone.
    const std::vector<int> drawn = gm->fleetRoutes;
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kBack));
    EXPECT_EQ(scene_name(), "MainMenu");
    EXPECT_EQ(gm->fleetRoutes, drawn);
}

// --- the fire-fighting offer --------------------------------------------------------------------------

TEST_F(SelectScreen, FirePlanePurchaseNeedsTheFullPriceAndAppendsItsSlot) {
    // One dollar short and exactly enough: the full price is accepted with nothing left over.
    for (double cash : {299999.0, 300000.0}) {
        SCOPED_TRACE(cash);
        career({0}, 600, cash);
        open_screen();
        EXPECT_EQ(label(Scn_Slct_Plane::kRentPrice), "$1000");
        ASSERT_TRUE(ui.click(Scn_Slct_Plane::kFirefight));
        ASSERT_TRUE(visible(Scn_Slct_Plane::kFirePanel));
        ASSERT_TRUE(ui.click(Scn_Slct_Plane::kFireBuy));
        ASSERT_TRUE(visible(Scn_Slct_Plane::kConfirm));
        if (cash < 300000) {
            EXPECT_FALSE(visible(Scn_Slct_Plane::kConfirmButton));
            auto* text = at<orv::RichTextLabel>(Scn_Slct_Plane::kConfirmText);
            EXPECT_EQ(text->text(), orv::tr("K_NEEDMONEY"));
            // The confirm button is hidden in this case, so the handler is called directly to show
            // that it checks the cash itself.
            screen->_confirmed();  // no purchase without the cash
            EXPECT_EQ(gm->data["planes_owned"].size(), 1u);
            ASSERT_TRUE(ui.click(Scn_Slct_Plane::kCancelButton));
            EXPECT_FALSE(visible(Scn_Slct_Plane::kFirePanel));
            EXPECT_TRUE(visible(Scn_Slct_Plane::kModeMenu));
            continue;
        }
        ASSERT_TRUE(visible(Scn_Slct_Plane::kConfirmButton));
        ASSERT_TRUE(ui.click(Scn_Slct_Plane::kConfirmButton));
        EXPECT_TRUE(left_for("Scenes/GamesScenes/Scena_SEA"));
        // Read back from the save file and not from memory, so the purchase has to be saved before
        // the flight starts.
        const orv::Value file = saved();
        EXPECT_EQ(file["player"]["firefighter"], true);
        EXPECT_EQ(file["player"]["cash"], 0);
        // The new plane goes to the end, so the slots of the planes already owned keep their
        // numbers. Every parallel array below has to grow by the same entry, index 1.
        EXPECT_EQ(file["planes_owned"], orv::Value::parse("[0, 14]"));
        EXPECT_EQ(file["prefix"][1], "FF001");
        for (const char* key : {"planes_condition", "planes_conditionAV", "planes_conditionHD"})
            EXPECT_EQ(file[key][1], 98) << key;
        for (const char* key : {"pilots", "copilots", "stewards", "stewardesses"})
            EXPECT_EQ(file[key][1], "1/1/1/1/1/1/1/1/1") << key;
        EXPECT_EQ(orvanta::airliner_slots(*gm), (std::vector<int>{0}));  // the fire plane is no airliner
        EXPECT_TRUE(gm->fireFightMode);
        EXPECT_EQ(gm->plane_selected, 14);
    }
}

TEST_F(SelectScreen, RentingHasNoCashTest) {
    career({0}, 600, 500);
    // With three fire flights flown the rent is higher, $1500 in place of the $1000 shown in the
    // purchase test.
    gm->data["player"]["fireflights"] = 3;
    open_screen();
    EXPECT_EQ(label(Scn_Slct_Plane::kRentPrice), "$1500");
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kFirefight));
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kFireRent));
    EXPECT_TRUE(left_for("Scenes/GamesScenes/Scena_SEA"));
    // 500 less the rent of 1500 leaves -1000: a player without the money can rent and goes into
    // debt. The flag below stays false, since a rented plane is not owned.
    EXPECT_EQ(saved()["player"]["cash"], -1000);
    EXPECT_EQ(saved()["player"]["firefighter"], false);
}

// --- modes that cannot run -------------------------------------------------------------------------

TEST_F(SelectScreen, AModeWhoseContentIsMissingIsNeitherChargedForNorStarted) {
    // Each handler the mode's buttons reach, on a map whose flight scene the
    // game does not have: nothing is charged, nothing is left for.
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing and get the screen as
        // their argument.
        void (*press)(Scn_Slct_Plane&);
    };
    const Case cases[] = {
        {"routes", [](Scn_Slct_Plane& s) { s._on_Routes_button_up(); }},
        {"free flight", [](Scn_Slct_Plane& s) { s._on_FreeFlight_button_up(); }},
        {"follow-path", [](Scn_Slct_Plane& s) { s._on_FollowFlight_button_up(); }},
        {"fire offer", [](Scn_Slct_Plane& s) { s._on_Firefight_button_up(); }},
        {"fire rent", [](Scn_Slct_Plane& s) { s.rent(); }},
        {"fire purchase",
         [](Scn_Slct_Plane& s) {
             s.buyFFighting();
             s._confirmed();
         }},
        {"cargo offer", [](Scn_Slct_Plane& s) { s._on_Cargo_button_up(); }},
        {"cargo taken", [](Scn_Slct_Plane& s) { s._on_btn_GoCargo_pressed(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // XP and cash are high enough for each mode and for the 300000 of the fire plane, so the
        // missing map scene is the one thing left that can stop them.
        career({0, 2}, 2000, 400000);
        open_screen();
        gm->map_selected = "NoSuchMap";
        // The map was changed behind the screen's back, so the buttons have to be worked out
        // again.
        screen->setButtons();
        for (const char* b :
             {Scn_Slct_Plane::kRoutes, Scn_Slct_Plane::kFreeFlight, Scn_Slct_Plane::kFollowFlight,
              Scn_Slct_Plane::kFirefight, Scn_Slct_Plane::kCargo})
            EXPECT_TRUE(button(b)->disabled()) << b;
        EXPECT_FALSE(button(Scn_Slct_Plane::kNavFlight)->disabled()) << "training flies its own scene";
        // Goes past the disabled buttons, so each handler has to check the content for itself
        // before it takes money or sets a flag.
        c.press(*screen);
        ui.frames(2);
        // Compares the instance and not its name, so a screen that was left and opened again would
        // fail as well.
        EXPECT_EQ(tree.current_scene(), screen) << "still on the selection screen";
        EXPECT_EQ(gm->data["player"]["cash"], 400000);
        EXPECT_EQ(gm->data["planes_owned"].size(), 2u);
        EXPECT_FALSE(gm->cargo);
        EXPECT_FALSE(visible(Scn_Slct_Plane::kFirePanel));
        EXPECT_FALSE(visible(Scn_Slct_Plane::kCargoPanel));
        EXPECT_FALSE(screen->can_go());
    }
}

TEST_F(SelectScreen, TheModesNeedTheirContent) {
    using M = fs::Mode;
    struct Case {
        M mode;
        fs::MissionContent content;
        bool runs;
    };
    fs::MissionContent all{true, true, true, true, true};
    // Takes a pointer to a member, so a case can name the one piece that is missing while the
    // other four stay present.
    auto without = [&](bool fs::MissionContent::*piece) {
        fs::MissionContent c = all;
        c.*piece = false;
        return c;
    };
    // The cases that run without a piece matter as much as the refusals: free flight needs no
    // circuit, and training does not need the map's scene. With no mode chosen nothing runs, even
    // with all content there.
    const Case cases[] = {
        {M::Routes, all, true},
        {M::Routes, without(&fs::MissionContent::map_scene), false},
        {M::FreeFlight, without(&fs::MissionContent::circuit), true},
        {M::FollowFlight, without(&fs::MissionContent::circuit), false},
        {M::Firefight, without(&fs::MissionContent::fire), false},
        {M::Firefight, without(&fs::MissionContent::cargo_runways), true},
        {M::Cargo, without(&fs::MissionContent::cargo_runways), false},
        {M::Training, without(&fs::MissionContent::map_scene), true},
        {M::Training, without(&fs::MissionContent::training_scene), false},
        {M::None, all, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fs::mode_can_run(c.mode, c.content), c.runs) << static_cast<int>(c.mode);
    // The shipped worlds carry their cargo runways with a beacon each; a
    // world without the beacons cannot take a cargo flight.
    career({0, 2}, 2000);
    open_screen();
    EXPECT_TRUE(screen->mission_content().cargo_runways);
    // The runway 175 is there but no ADF child has its name. The next world differs just by that
    // beacon, so it is the matching name that decides.
    EXPECT_FALSE(fs::cargo_runways_in(orv::Value::parse(
        R"({"name": "World", "children": [{"name": "ADF", "children": []},
            {"name": "CargoRNWS", "children": [{"name": "175"}]}]})")));
    EXPECT_TRUE(fs::cargo_runways_in(orv::Value::parse(
        R"({"name": "World", "children": [{"name": "ADF", "children": [{"name": "175"}]},
            {"name": "CargoRNWS", "children": [{"name": "175"}]}]})")));
}

// --- the cargo offer ----------------------------------------------------------------------------------

TEST_F(SelectScreen, CargoOfferIsRolledOncePerVisit) {
    career({0, 2}, 2000);
    open_screen();
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kCargo));
    // Kept as a copy, because the same label is read again after the second visit to the panel.
    const std::string offer = at<orv::RichTextLabel>(Scn_Slct_Plane::kCargoOffer)->text();
    const double prize = gm->cargoPrize;
    EXPECT_NE(offer.find(orv::tr("K_CGO_OFFER1")), std::string::npos);
    EXPECT_EQ(at<orv::RichTextLabel>(Scn_Slct_Plane::kCargoPrize)->text(),
              orv::tr("K_CGO_OFFER") + "$ " + orvanta::GameManager::format(prize));
    // The goods' picture replaces the frame's placeholder.
    auto* goods = at<orv::TextureRect>(Scn_Slct_Plane::kCargoGoods);
    ASSERT_NE(goods, nullptr);
    ASSERT_NE(goods->texture(), nullptr);
    const orv::Value picture = goods->get_property("texture");
    // The dump is JSON text and starts with a quotation mark, so a path at its very beginning is
    // found at index 1.
    EXPECT_EQ(picture.dump().find("Assets/UI/Icons2/cargo"), 1u) << picture.dump();
    EXPECT_FALSE(visible(Scn_Slct_Plane::kCargoGlyph));
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kCancelCargo));
    EXPECT_FALSE(visible(Scn_Slct_Plane::kCargoPanel));
    // Turning the offer down clears the mode but not the offer: text, picture and prize have to be
    // the same when the panel opens again.
    EXPECT_FALSE(gm->cargo);
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kCargo));
    EXPECT_EQ(at<orv::RichTextLabel>(Scn_Slct_Plane::kCargoOffer)->text(), offer);
    EXPECT_EQ(goods->get_property("texture"), picture);
    EXPECT_EQ(gm->cargoPrize, prize);
}

}  // namespace

// --- pictures in the airline's livery --------------------------------------------------------------

TEST_F(SelectScreen, SideViewsShowTheAirlinersInThePlayersLiveryAndPrivatePlanesInTheirOwn) {
    career({8, 13, 0}, 100);
    gm->data["company_ID"] = 4;
    open_screen();
    // ASSERT macros cannot be used in a lambda that returns a value, so a missing node is reported
    // and then left with an empty string.
    const auto picture = [this](const std::string& path) {
        auto* t = at<orv::TextureRect>(path);
        EXPECT_NE(t, nullptr) << path;
        if (!t) return std::string();
        EXPECT_NE(t->texture(), nullptr) << path << " shows a picture that exists";
        return t->get_property("texture").get<std::string>();
    };
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kFreeFlight));
    const struct {
        const char* picture;
    } walk[] = {{"Assets/Fabs/Airliners/A319/thumb/SView_4.png"},
                {"Assets/Fabs/Airliners/AC500/thumb/SView.png"},
                {"Assets/Fabs/Airliners/CV240/thumb/SView_4.png"}};
    // The airliners' file names end in the company's number, 4 here, while the private plane in
    // slot 1 has one picture without a number. The large picture and the thumbnail have to agree.
    for (size_t i = 0; i < std::size(walk); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            ASSERT_TRUE(ui.click(Scn_Slct_Plane::kNext));
        }
        EXPECT_EQ(picture(Scn_Slct_Plane::kBigPicture), walk[i].picture);
        EXPECT_EQ(picture(Scn_Slct_Plane::kThumb), walk[i].picture);
    }

    // The route list of another airline's career: every row in its colours.
    gm->data["company_ID"] = 2;
    open_screen();
    ASSERT_TRUE(ui.click(Scn_Slct_Plane::kRoutes));
    EXPECT_EQ(picture(row(1) + "/Thumb"), "Assets/Fabs/Airliners/A319/thumb/SView_2.png");
    // Row 2 is the plane of slot 2, as the private plane in slot 1 gets no row in the route list.
    EXPECT_EQ(picture(row(2) + "/Thumb"), "Assets/Fabs/Airliners/CV240/thumb/SView_2.png");
    EXPECT_EQ(picture(Scn_Slct_Plane::kThumb), "Assets/Fabs/Airliners/A319/thumb/SView_2.png");
}
