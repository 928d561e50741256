// The cockpit HUD drawn offscreen over a plain sky, in cruise (message box,
// check list, status panel) and with the NAV panel and keypad open. The
// pictures are written to the build folder (hud-screens/) for a look; the
// test checks that the texts show and that the middle of the screen stays
// free for the 3D view.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/gplay/hud/CheckList.h"
#include "game/gplay/hud/MSSG.h"
#include "game/gplay/hud/UIControl.h"
#include "game/plane/model/flight_state.h"
#include "game/text/rules/palette.h"
#include "image_checks.h"
#include "offscreen_game.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/os.h"
#include "orv/render/color.h"
#include "orv/resource.h"
#include "orv/scene3d/node3d.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

class StandInPlane : public orv::Node3D, public orvanta::FlightState {};

constexpr const char* kSky = "#5f8fb4";

const char* kScene = R"({
  "name": "Scena", "type": "Control", "props": {"full_rect": true},
  "children": [
    {"name": "Sky", "type": "ColorRect", "props": {"full_rect": true, "color": "#5f8fb4"}},
    {"name": "Ground", "type": "ColorRect", "props": {"position": [0, 760], "size": [1920, 320], "color": "#6b7f4a"}},
    {"name": "ViewportContainer", "type": "Control", "props": {"full_rect": true, "mouse_filter": "ignore"}, "children": [
      {"name": "Viewport", "type": "Node", "children": [
        {"name": "World", "type": "Node3D", "children": [
          {"name": "ADF", "type": "Node3D", "children": [{"name": "175", "type": "Node3D"}]}
        ]}
      ]}
    ]},
    {"name": "HUD", "instance": "Scenes/UI/FlightHUD"},
    {"name": "CanvasTop", "instance": "Scenes/UI/FlightTop"},
    {"name": "ControlsUI", "instance": "Scenes/UI/FlightControls", "props": {"visible": false}},
    {"name": "AudioKeyboard", "type": "AudioStreamPlayer"},
    {"name": "AudioType", "type": "AudioStreamPlayer"}
  ]})";

void write_label(orv::Node* root, const std::string& path, const std::string& text) {
    if (auto* l = dynamic_cast<orv::Label*>(root->get_node(path))) l->set_text(text);
}

TEST(HudScreenshot, TheCockpitReadsOverTheSkyAndLeavesTheMiddleFree) {
    orvtest::TempDir dir, user;
    orvtest::use_real_content();
    dir.write("Scenes/HudShot.scene.json", kScene);
    auto roots = orv::content().roots();
    roots.insert(roots.begin(), dir.str());
    orv::content().set_roots(roots);
    auto engine = orvtest::offscreen_game(user.str());
    ASSERT_NE(engine, nullptr);
    if (!engine->renders()) GTEST_SKIP() << "no offscreen GL on this machine";
    auto& tree = engine->tree();
    auto* gm = orvtest::game_manager(*engine);
    gm->reset_data();
    orv::TranslationServer::get().set_locale("en");
    gm->freeFlightMode = false;
    gm->ATCMode = true;
    gm->setADF = "175";
    gm->occupancyRate = 82;
    gm->passagersCount = 41;
    ASSERT_TRUE(tree.change_scene_now("Scenes/HudShot"));
    orv::Node* root = tree.current_scene();
    auto p = std::make_unique<StandInPlane>();
    p->set_name("player");
    root->get_node("ViewportContainer/Viewport/World")->add_child(std::move(p));
    // Cruising: the ready curtain of the flight's start has long gone.
    if (orv::Node* curtain = root->find_node("readyscreen")) curtain->queue_free();

    // What the flight model and the flight scene write while cruising.
    const std::string status = "HUD/ContainerPOS/VBox/HBox/VBoxL/Screen/HBox/Panel/VBox/";
    write_label(root, status + "LabelTime", "Time 1X");
    write_label(root, status + "LabelStall", "");
    write_label(root, status + "LabelFlaps", "Flaps 15");
    write_label(root, status + "LabelControls", "Autopilot is OFF");
    write_label(root, status + "LabelGear", "Gear is UP");
    write_label(root, status + "LabelENGFAIL", "Engine OK");
    write_label(root, status + "LabelHYDROFAIL", "ADF 175");
    write_label(root, status + "LabelDistance", "Dist 84.20 KM");
    write_label(root, "HUD/ContainerPOS/VBox/HBox/VBoxL/Screen/HBox/VBoxC/Panel2/Text",
                "Spd :245 Kts\nRPM : 80%\nAlt :4980\nHDG : 92");
    write_label(root, "HUD/ContainerPOS/VBox/PanelTop/HBox/FireTimer/Panel/LabelTop",
                "245 Kts   4980 ft   92 deg    80%");
    write_label(root, "HUD/ContainerPOS/Debug", "60 FPS");
    auto* list = dynamic_cast<orvanta::CheckList*>(root->find_node("CheckList"));
    ASSERT_NE(list, nullptr);
    for (const char* s : {"FLAP15", "THRTUP", "TKOFF", "GEARUP"}) list->set_param(s);
    auto* box = dynamic_cast<orvanta::MSSG*>(root->find_node("MSSG"));
    ASSERT_NE(box, nullptr);
    gm->usaTimer = false;
    box->_call_mssg(270, 6000);
    engine->step(600);  // 10 s: the instruction is typed out
    ASSERT_EQ(box->visible_characters(), box->total_character_count());

    const fs::path out = fs::path(ORV_TEST_BINARY_DIR) / "hud-screens";
    fs::create_directories(out);
    const orv::Image cruise = engine->capture();
    ASSERT_FALSE(cruise.empty());
    EXPECT_TRUE(cruise.save_png((out / "hud_cruise.png").string()));

    const orvanta::Palette pal = orvanta::Palette::from_game_manager();
    const float sx = cruise.width() / 1920.0f, sy = cruise.height() / 1080.0f;
    // The middle third of the screen is the sky: nothing of the HUD in the way.
    const int mx0 = int(640 * sx), mx1 = int(1280 * sx), my0 = int(360 * sy), my1 = int(740 * sy);
    const size_t middle = size_t(mx1 - mx0) * size_t(my1 - my0);
    EXPECT_GT(orvtest::pixels_near(cruise, orv::Color::parse(kSky).value(), mx0, my0, mx1, my1),
              middle * 97 / 100);
    // The texts show: values in textInfo, wording and ticks in textItem, titles in textVibe.
    EXPECT_GT(orvtest::pixels_near(cruise, pal.textInfo), 2000u);
    EXPECT_GT(orvtest::pixels_near(cruise, pal.textItem), 2000u);
    EXPECT_GT(orvtest::pixels_near(cruise, pal.textVibe), 2000u);

    // The NAV panel and its keypad, open on the heading field.
    auto* ui = dynamic_cast<orvanta::UIControl*>(root->get_node("CanvasTop/UIControl"));
    ASSERT_NE(ui, nullptr);
    ui->adf_set();
    ui->field_button(orvanta::NavField::HDG);
    ui->key('2');
    ui->key('7');
    engine->step(2);
    const orv::Image nav = engine->capture();
    EXPECT_TRUE(nav.save_png((out / "hud_nav.png").string()));
    EXPECT_GT(orvtest::pixels_near(nav, pal.textVibe), orvtest::pixels_near(cruise, pal.textVibe));

    // A phone's view: the button pads and the throttle slider, with the passengers' notebook open.
    ui->accept();
    ui->toggle_notebook();
    dynamic_cast<orv::CanvasLayer*>(root->get_node("ControlsUI"))->set_visible(true);
    engine->step(2);
    ASSERT_TRUE(dynamic_cast<orv::CanvasItem*>(root->get_node("HUD/Notebook/Inner"))->visible());
    const orv::Image phone = engine->capture();
    EXPECT_TRUE(phone.save_png((out / "hud_phone.png").string()));
    EXPECT_GT(orvtest::pixels_near(phone, pal.textInfo), orvtest::pixels_near(cruise, pal.textInfo));
}

}  // namespace
