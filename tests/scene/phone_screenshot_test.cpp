// The phone's control choice drawn offscreen on a wide phone screen (2400 x
// 1080): the choice as the ready curtain leaves it, the calibration's test
// view with the input dot pushed by a tilt, and the touch pad once chosen.
// The pictures go to the build folder (phone-screens/*.png) for a look; the
// test checks that each shows what it must.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "game/data/game_manager.h"
#include "game/gplay/phone/HoldScreen.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/register_game.h"
#include "image_checks.h"
#include "offscreen_game.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/input.h"
#include "orv/os.h"
#include "orv/render/color.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 2400, kHeight = 1080;

// The box is in design units, as global_rect() gives it, not in window pixels. A smaller tolerance
// accepts fewer neighbouring shades of the colour.
size_t pixels_near(const orv::Image& img, glm::vec4 color, orv::Rect box, int tolerance = 24) {
    return orvtest::pixels_near_design(img, color, box, tolerance);
}

class PhoneScreenshot : public ::testing::Test {
protected:
    // Sets the phone profile before the engine is built, so that what the engine creates already
    // finds a phone. A failed assert or a skip leaves here at once with gm still null; gtest then
    // passes over the test body but still runs TearDown, which resets the profile.
    void SetUp() override {
        orvtest::use_real_content();
        orv::os().set_profile({orv::Platform::Android, 420, {}, true});
        engine = orvtest::offscreen_game(user.str(), kWidth, kHeight);
        ASSERT_NE(engine, nullptr);
        if (!engine->renders()) GTEST_SKIP() << "no offscreen GL on this machine";
        engine->resize_window(kWidth, kHeight);  // the size the OS services report too
        orvanta::register_game_classes();
        gm = orvtest::game_manager(*engine);
        // A fixed seed, set before the load, makes the random draws from gm->rng repeat from run
        // to run.
        gm->rng.seed(11);
        gm->load_game();
        orv::TranslationServer::get().set_locale("en");
        out = fs::path(ORV_TEST_BINARY_DIR) / "phone-screens";
        fs::create_directories(out);
    }
    // The profile belongs to the shared OS object, not to this fixture, so it would carry over
    // into the next test.
    void TearDown() override { orv::os().set_profile({}); }
    orv::SceneTree& tree() { return engine->tree(); }
    orv::Image shot(const char* name) {
        orv::Image img = engine->capture();
        EXPECT_FALSE(img.empty());
        EXPECT_TRUE(img.save_png((out / name).string()));
        return img;
    }
    // Gives null when the path is missing or leads to a node that is not a Control, so callers
    // test the result first; the scene itself must not be null.
    orv::Control* control(orv::Node* scene, const std::string& path) {
        return dynamic_cast<orv::Control*>(scene->get_node(path));
    }

    // Declared before the engine, so it is destroyed after it and the user folder outlives the
    // game that was given its path.
    orvtest::TempDir user;
    std::unique_ptr<orv::Engine> engine;
    orvanta::GameManager* gm = nullptr;
    fs::path out;
};

TEST_F(PhoneScreenshot, ChoiceTestViewAndTouchPad) {
    orvanta::FlightLaunch launch;
    launch.map = "Scena_SEA";
    launch.mode = "free";
    launch.plane = "A319";
    std::string error;
    ASSERT_TRUE(orvanta::prepare_flight(*gm, launch, &error)) << error;
    ASSERT_TRUE(tree().change_scene_now(orvanta::flight_scene_path(launch.map)));
    auto* scn = dynamic_cast<orvanta::Scn_Scene*>(tree().current_scene());
    ASSERT_NE(scn, nullptr);
    // Steps until the ready curtain has gone from the tree, at most 1500 times, so a curtain that
    // stays cannot hang the test.
    for (int i = 0; i < 1500 && scn->find_node("readyscreen"); ++i) engine->step(1);
    engine->step(10);
    auto* hold = dynamic_cast<orvanta::HoldScreen*>(scn->find_node("HoldScreen"));
    ASSERT_TRUE(hold && hold->visible()) << "the curtain left the choice open";

    const orv::Rect panel = hold->global_rect();
    const glm::vec4 amber = *orv::Color::parse("#d39439");
    const orv::Image choice = shot("choice.png");
    EXPECT_GT(pixels_near(choice, amber, panel), 500u) << "the panel's frame and title";
    EXPECT_GT(pixels_near(choice, *orv::Color::parse("#3d4139"), panel), 20000u) << "the four choice buttons";

    // Tilt: the hold, then the test view with the phone tilted right and nose down.
    hold->use_gyro();
    // 310 steps: five seconds at sixty steps a second and ten to spare. The test view must be open
    // before the tilt is fed in.
    engine->step(60 * 5 + 10);
    ASSERT_EQ(hold->stage, orvanta::HoldScreen::Stage::Accepting);
    // Two parts of a gravity vector of length 1: x is 0.35 and z is -0.08, so y comes out as the
    // root of 0.8711, about 0.933.
    const double x = 0.35, z = -0.2 / 2.5;
    engine->tree().input().set_accelerometer(float(x), float(std::sqrt(1 - x * x - z * z)), float(z));
    engine->step(90);
    const orv::Image test_view = shot("test_view.png");
    orv::Control* picture = control(hold, "Calibration/Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(pixels_near(test_view, amber, picture->global_rect()), 300u) << "the tilt picture's arrows";
    orv::Control* dot = control(hold, "Calibration/Indicator/C/Point");
    orv::Control* square = control(hold, "Calibration/Indicator/C");
    ASSERT_TRUE(dot && square);
    EXPECT_GT(dot->global_rect().center().x, square->global_rect().center().x + 20.0f) << "rolled right";
    EXPECT_GT(pixels_near(test_view, amber, dot->global_rect()), 100u) << "the dot is drawn";
    // Square on the screen, however wide the screen: units are window pixels.
    const glm::vec2 px =
        square->global_rect().size * glm::vec2(kWidth / orv::kDesignWidth, kHeight / orv::kDesignHeight);
    // Each axis has its own scale from design units to pixels, so the sides can only be compared
    // after the conversion; 310 * 0.7 gives 217 pixels a side.
    EXPECT_NEAR(px.x, px.y, 1.0f);
    EXPECT_NEAR(px.y, 310 * 0.7f, 1.0f);

    // The touch pad.
    hold->accept();
    hold->show();
    hold->set_choice();
    hold->use_buttons();
    engine->step(5);
    orv::Control* pad = control(scn, "ControlsUI/BTNController");
    ASSERT_TRUE(pad && pad->is_visible_in_tree());
    const orv::Image pad_shot = shot("touch_pad.png");
    EXPECT_GT(pixels_near(pad_shot, *orv::Color::parse("#8ec07c"), pad->global_rect()), 300u)
        << "the pad's rim";
}

TEST_F(PhoneScreenshot, MainMenuControllerSwitch) {
    ASSERT_TRUE(tree().change_scene_now("Scenes/GamesScenes/MainMenu"));
    engine->step(30);
    orv::Node* menu = tree().current_scene();
    auto* on = dynamic_cast<orv::Button*>(menu->get_node("Header/CtrlSwitch/OnBTN"));
    auto* off = dynamic_cast<orv::Button*>(menu->get_node("Header/CtrlSwitch/OffBTN"));
    ASSERT_TRUE(on && off && on->is_visible_in_tree());
    const orv::Image menu_shot = shot("menu_switch.png");
    // No pad: OFF highlighted in the light label colour, ON dimmed.
    const glm::vec4 light = *orv::Color::parse("#ebdbb2");
    EXPECT_GT(pixels_near(menu_shot, light, off->global_rect()), 20u);
    // Needs the tighter tolerance of 12: with the default 24, shades of the dimmed label could
    // count as light, and a single pixel fails the check.
    EXPECT_EQ(pixels_near(menu_shot, light, on->global_rect(), 12), 0u);
}

}  // namespace
