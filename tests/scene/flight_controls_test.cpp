// The controls a player meets in the first minutes of a flight, in the real
// Scena_SEA flight scene, driven through the input queue: the arrow keys keep
// flying the plane whatever HUD button was clicked, the controls help names
// the keys the input map binds, the map's camera, and the crash panel's way
// back to the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight_game_fixture.h"
#include "game/data/game_manager.h"
#include "game/gplay/Scn_Scene.h"
#include "game/gplay/flight_scene_launch.h"
#include "game/gplay/flight_scene_nodes.h"
#include "game/plane/FS.h"
#include "orv/class_db.h"
#include "orv/input.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"
#include "test_support.h"
#include "ui_driver.h"

namespace {

using namespace orvanta;

class FlightControls : public ::testing::Test {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        orvtest::use_real_content();
        gm = flighttest::boot_game_for_flights(tree, gui, user);
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->has_career());
    }
    void TearDown() override { orv::TranslationServer::get().set_locale("en"); }

    Scn_Scene* fly(const std::string& mode = "free") {
        FlightLaunch launch;
        launch.map = "Scena_SEA";
        launch.mode = mode;
        launch.plane = "A319";
        std::string error;
        EXPECT_TRUE(prepare_flight(*gm, launch, &error)) << error;
        if (!tree.change_scene_now(flight_scene_path(launch.map))) return nullptr;
        scn = dynamic_cast<Scn_Scene*>(tree.current_scene());
        return scn;
    }
    orv::Node* hud(const std::string& name) const { return scn->find_child("HUD")->find_node(name); }
    FS* plane() const { return dynamic_cast<FS*>(scn->player_node()); }
    bool pressed(const char* action) { return tree.input().is_action_pressed(action); }

    orvtest::TempDir user;
    orv::SceneTree tree;
    orv::Gui gui{tree};
    orvtest::UiDriver ui{tree};
    GameManager* gm = nullptr;
    Scn_Scene* scn = nullptr;
};

// --- the arrow keys after a click -----------------------------------------------------------

struct ClickCase {
    const char* name;
    const char* button;  // under the top bar
    bool pad;            // a game pad connected, its menus off
};

class FlightControlsAfterClick : public FlightControls, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(FlightControlsAfterClick, ArrowKeysStillFlyThePlane) {
    const ClickCase& c = GetParam();
    if (c.pad) {
        tree.input().pad_connected(0, "test pad");
        gm->controllers = {0};
    }
    ASSERT_NE(fly(), nullptr);
    ui.frames(30);  // the HUD has found the plane
    ASSERT_NE(plane(), nullptr);
    auto* button = dynamic_cast<orv::Button*>(scn->find_node("TopBar")->find_child(c.button));
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->pressed.connect([&] { ++clicks; });
    ASSERT_TRUE(ui.click(std::string("CanvasTop/UIControl/TopBar/") + c.button));
    ASSERT_EQ(clicks, 1) << "the click reached the button";
    ui.frames(2);
    EXPECT_FALSE(button->has_focus()) << "the click left the focus with the sink";

    struct Arrow {
        const char* key;
        const char* action;
    };
    for (const Arrow& k :
         {Arrow{"Up", "up"}, Arrow{"Down", "down"}, Arrow{"Left", "left"}, Arrow{"Right", "right"}}) {
        ui.key(k.key, true);
        EXPECT_TRUE(pressed(k.action)) << k.key << " after a click on " << c.button;
        ui.key(k.key, false);
        EXPECT_FALSE(pressed(k.action)) << k.key;
    }
    // Held, the arrow moves the plane's elevator input.
    const double before = plane()->zeUP;
    ui.key("Up", true);
    ui.frames(20);
    EXPECT_GT(plane()->zeUP, before + 0.1) << "the held key feeds the pitch input";
    ui.key("Up", false);
}

INSTANTIATE_TEST_SUITE_P(Buttons, FlightControlsAfterClick,
                         ::testing::Values(ClickCase{"Camera", "cam_btn", false},
                                           ClickCase{"Map", "map_btn", false},
                                           ClickCase{"Atc", "atc_btn", false},
                                           ClickCase{"Time", "TIME_btn", false},
                                           ClickCase{"CameraWithPad", "cam_btn", true},
                                           ClickCase{"TimeWithPad", "TIME_btn", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlightControls, PadMenusStillMoveTheFocusFromTheQuitButton) {
    tree.input().pad_connected(0, "test pad");
    gm->controllers = {0};
    ASSERT_NE(fly(), nullptr);
    ui.frames(30);
    ui.tap_key("U");  // the menus on: the focus leaves the sink for the top bar
    ASSERT_TRUE(gm->usingUI);
    auto* quit = dynamic_cast<orv::Control*>(scn->find_node("TopBar")->find_child("Quit"));
    ASSERT_TRUE(quit && quit->has_focus());
    ui.key("Right", true);
    EXPECT_FALSE(quit->has_focus()) << "with the menus on the arrows move the focus";
    ui.key("Right", false);
    ui.tap_key("U");
    ASSERT_FALSE(gm->usingUI);
    auto* sink = dynamic_cast<orv::Control*>(hud("BtnNada"));
    ASSERT_TRUE(sink && sink->has_focus());
    ui.key("Right", true);
    EXPECT_TRUE(pressed("right"));
    ui.key("Right", false);
}

}  // namespace
