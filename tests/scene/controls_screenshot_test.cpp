// The screens of the first minutes drawn offscreen, each after the player's
// step that once went wrong: the crash panel with its way back, the airline
// choice after a language switch, the shop's purchase question and a
// passenger card at the cabin chart's left edge. The pictures are written to
// the build folder (controls-screens/*.png) for a look; the test checks that
// each shows what it must.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/boot.h"
#include "game/data/crew_records.h"
#include "game/data/game_manager.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/panels/npc.h"
#include "game/plane/parts/FS.h"
#include "game/register_game.h"
#include "game/screens/Scn_Buy_Plane.h"
#include "game/screens/Scn_Companies.h"
#include "game/screens/Scn_PreFlight.h"
#include "game/screens/rules/preflight_paths.h"
#include "game/text/rules/palette.h"
#include "image_checks.h"
#include "offscreen_game.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/os.h"
#include "orv/render/color.h"
#include "orv/resource.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Callers widen the tolerance to 40 or 48 for text, since the smoothed edges of thin letters blend
// into what lies behind them and few pixels hold the exact colour.
size_t pixels_near(const orv::Image& img, glm::vec4 color, orv::Rect box, int tolerance = 32) {
    return orvtest::pixels_near_design(img, color, box, tolerance);
}

// Each test gets its own engine and user folder. The translation server is shared by the whole
// process, so the locale is the state that can leak from one test to the next.
class ControlsScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        orvtest::use_real_content();
        engine = orvtest::offscreen_game(user.str());
        ASSERT_NE(engine, nullptr);
        // A skip or a failed ASSERT in here keeps the test body from running, so the bodies can
        // use engine, gm and out without checking them again.
        if (!engine->renders()) GTEST_SKIP() << "no offscreen GL on this machine";
        orvanta::register_game_classes();
        gm = orvtest::game_manager(*engine);
        // Seeded before the game loads, so that draws from this generator start from the same
        // point on every run.
        gm->rng.seed(11);
        gm->load_game();
        orv::TranslationServer::get().set_locale("en");
        out = fs::path(ORV_TEST_BINARY_DIR) / "controls-screens";
        fs::create_directories(out);
    }
    // Runs after a failed or skipped test too, so the German picked in one test can't reach the
    // next.
    void TearDown() override { orv::TranslationServer::get().set_locale("en"); }
    orv::SceneTree& tree() { return engine->tree(); }
    // Saves the frame and hands back the same image, so the pixel checks judge exactly what the
    // PNG shows. The checks are EXPECT because ASSERT can't be used in a function that returns a
    // value.
    orv::Image shot(const char* name) {
        orv::Image img = engine->capture();
        EXPECT_FALSE(img.empty());
        EXPECT_TRUE(img.save_png((out / name).string()));
        return img;
    }

    // Declared before the engine, so it is destroyed after it: the folder outlives the engine that
    // was given its path.
    orvtest::TempDir user;
    std::unique_ptr<orv::Engine> engine;
    orvanta::GameManager* gm = nullptr;
    fs::path out;
};

TEST_F(ControlsScreenshot, CrashPanelOffersTheMainMenu) {
    orvanta::FlightLaunch launch;
    launch.map = "Scena_SEA";
    launch.mode = "free";
    launch.plane = "A319";
    std::string error;
    ASSERT_TRUE(orvanta::prepare_flight(*gm, launch, &error)) << error;
    ASSERT_TRUE(tree().change_scene_now(orvanta::flight_scene_path(launch.map)));
    auto* scn = dynamic_cast<orvanta::Scn_Scene*>(tree().current_scene());
    ASSERT_NE(scn, nullptr);
    // Steps until the ready screen has left the tree. The limit of 1200 steps keeps a screen that
    // never leaves from hanging the test.
    for (int i = 0; i < 1200 && scn->find_node("readyscreen"); ++i) engine->step(1);
    auto* plane = dynamic_cast<orvanta::FS*>(scn->player_node());
    ASSERT_NE(plane, nullptr);
    plane->calldestruct(false);
    engine->step(90);
    const orv::Image img = shot("crash_panel.png");
    auto* button = dynamic_cast<orv::Control*>(scn->find_child("HUD")->find_node("CrashMenu"));
    ASSERT_NE(button, nullptr);
    // The panel's orange frame and the button's light text inside it.
    EXPECT_GT(pixels_near(img, orvanta::hex_color("#ff4e00"), {600, 330, 720, 320}), 800u);
    EXPECT_GT(pixels_near(img, orvanta::hex_color("#ebdbb2"), button->global_rect(), 40), 40u);
}

TEST_F(ControlsScreenshot, AirlineChoiceKeepsThePickAfterALanguageSwitch) {
    ASSERT_TRUE(tree().change_scene_now("Scenes/GamesScenes/Companies"));
    auto* screen = dynamic_cast<orvanta::Scn_Companies*>(tree().current_scene());
    ASSERT_NE(screen, nullptr);
    // The order is the point of the test: the airline is picked first, and the pick has to survive
    // the language switch that follows.
    screen->pick_airline(4);
    screen->pick_language("de");
    engine->step(60 * 8);  // reopened in German, the description typed out
    // The switch reopened the screen, so the earlier pointer must not be used any more.
    screen = dynamic_cast<orvanta::Scn_Companies*>(tree().current_scene());
    ASSERT_NE(screen, nullptr);
    auto* box = screen->get_node_as<orv::RichTextLabel>(orvanta::Scn_Companies::kDescription);
    ASSERT_NE(box, nullptr);
    // The airline's name ties the text to pick 4. It would be found even while still hidden by the
    // typing effect, hence the separate count of visible characters.
    EXPECT_NE(box->text().find("Air Classic"), std::string::npos);
    EXPECT_GT(box->visible_characters(), 20);
    const orv::Image img = shot("companies_after_language.png");
    // Typed text in the description box (the airline's name in the highlight colour).
    const orvanta::Palette pal = orvanta::Palette::from_game_manager();
    EXPECT_GT(pixels_near(img, pal.textVibe, box->global_rect(), 48), 30u);
}

TEST_F(ControlsScreenshot, ShopAsksForThePriceAsThePriceLabelShowsIt) {
    gm->data["player"]["cash"] = 5000000;
    ASSERT_TRUE(tree().change_scene_now("Scenes/GamesScenes/Buy_Plane"));
    auto* shop = dynamic_cast<orvanta::Scn_Buy_Plane*>(tree().current_scene());
    ASSERT_NE(shop, nullptr);
    using orvanta::CrewPost;
    // In each of these four calls the last number is 4% of the one before it: 53 of 1325, 2 of 50,
    // 70 of 1750, 40 of 1000.
    shop->set_pending(CrewPost::Pilot, "2/3/17/0/4/1/57.5/12.5/88/male", 1325, 53);
    shop->set_pending(CrewPost::Copilot, "1/1/3/0/2/4/1/1/2.5/", 50, 2);
    shop->set_pending(CrewPost::Steward, "1/1/3/0/2/4/80/70/60/", 1750, 70);
    shop->set_pending(CrewPost::Stewardess, "5/1/3/0/2/4/40/40/40/", 1000, 40);
    shop->_on_ButtonBuy_button_up();
    engine->step(60 * 6);
    auto* question = shop->get_node_as<orv::RichTextLabel>(orvanta::Scn_Buy_Plane::kConfirmText);
    ASSERT_NE(question, nullptr);
    // The comma and the question mark are part of the check: "310000?" or "310,000.0?" would fail.
    EXPECT_NE(question->text().find("$ 310,000?"), std::string::npos) << question->text();
    // Equal counts mean the typing has finished, so the picture holds the whole question.
    EXPECT_EQ(question->visible_characters(), question->total_character_count());
    const orv::Image img = shot("shop_question.png");
    const orvanta::Palette pal = orvanta::Palette::from_game_manager();
    EXPECT_GT(pixels_near(img, pal.textInfo, question->global_rect(), 48), 30u);
}

TEST_F(ControlsScreenshot, PassengerCardAtTheLeftEdgeShowsWhole) {
    gm->reset_data();
    gm->run_route_generator();
    int route = -1;
    // Stops at the first route on this map. If there is none, route stays -1 and the ASSERT below
    // keeps it from being used as an index.
    for (size_t i = 0; i < gm->routes().size() && route < 0; ++i)
        if (gm->routes()[i].MAP == "Scena_SEA") route = static_cast<int>(i);
    ASSERT_GE(route, 0);
    orv::Value& d = gm->data;
    d["company_ID"] = 2;
    // The fleet is one plane of model 3, spread over parallel arrays with its entry at index 0 in
    // each. A second plane would need a second entry in all of them, the crew lists included.
    d["planes_owned"] = orv::Value::array({3});
    d["prefix"] = orv::Value::array({"PR-ORV"});
    d["planes_condition"] = orv::Value::array({96.0});
    d["planes_conditionAV"] = orv::Value::array({91.0});
    d["planes_conditionHD"] = orv::Value::array({88.0});
    for (const char* post : {"pilots", "copilots", "stewards", "stewardesses"})
        d[post] = orv::Value::array({"1/1/3/0/2/4/100/100/100/"});
    d["ticket_price"] = 400;
    gm->fleetList = {0};
    gm->fleetRoutes = {route};
    gm->playerinFleet = 0;
    gm->arrayIDX = 0;
    gm->plane_selected = 3;
    gm->route_selected = route;
    // Must name the same map as the route chosen above.
    gm->map_selected = "Scena_SEA";
    gm->freeFlightMode = false;
    ASSERT_TRUE(tree().change_scene_now(orvanta::preflight_paths::kPreFlight));
    auto* screen = dynamic_cast<orvanta::Scn_PreFlight*>(tree().current_scene());
    ASSERT_NE(screen, nullptr);
    engine->step(30);
    screen->_on_btn_priorRoute_button_up();
    engine->step(60 * 3);
    auto* seat = dynamic_cast<orvanta::npc*>(screen->find_node("0"));
    ASSERT_NE(seat, nullptr);
    // The card check needs a passenger, so an empty seat ends the test here.
    ASSERT_FALSE(seat->empty);
    orv::InputEvent e;
    e.type = orv::InputEventType::MouseMotion;
    e.position = seat->global_rect().center();
    // The card is opened by a real mouse move over the seat's centre, so the input path is tested
    // along with the card.
    tree().push_input(e);
    engine->step(2);
    auto* card = seat->get_node_as<orv::Control>("BG");
    ASSERT_TRUE(card && card->is_visible_in_tree());
    EXPECT_GE(card->global_rect().left(), 0.0f);
    const orv::Image img = shot("passenger_card.png");
    // The portrait fills the card's left side, at the screen's edge.
    size_t inked = 0;
    // The rectangle is used directly as pixel positions, which holds only while the picture has
    // the same size as the space the controls are laid out in.
    const orv::Rect r = card->global_rect();
    // One pixel near the top middle of the card serves as the background colour.
    const orv::Rgba8 bg = img.pixel(int(r.center().x), int(r.top() + 3));
    for (int y = int(r.top()); y < int(r.bottom()); ++y)
        for (int x = int(r.left()); x < int(r.left() + 110); ++x) {
            const orv::Rgba8 p = img.pixel(x, y);
            // The three channel differences are summed: 25 + 20 + 15 = 60 does not count as ink,
            // 61 does.
            if (std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > 60) ++inked;
        }
    // The strip is 110 pixels wide, so 500 pixels is less than five full rows of it.
    EXPECT_GT(inked, 500u) << "the portrait shows at the card's left";
}

}  // namespace
