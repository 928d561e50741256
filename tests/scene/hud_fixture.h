#pragma once
// A small flight scene for the HUD tests: the real HUD, top-bar, traffic and
// phone-control layers, a bare world holding two beacons ("175" and "348")
// and, once a test asks for it, a stand-in for the player's plane; the
// game's globals and a new career around it.
#include <gtest/gtest.h>

#include <string>

#include "flight_game_fixture.h"
#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/gplay/hud/CheckList.h"
#include "game/gplay/hud/MSSG.h"
#include "game/gplay/hud/UIControl.h"
#include "game/plane/model/flight_state.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"
#include "test_support.h"
#include "ui_driver.h"

namespace hudtest {

// The plane as the HUD sees it: its throttle and auto-levelling.
class StandInPlane : public orv::Node3D, public orvanta::FlightState {};

inline const char* kHostScene = R"({
  "name": "Scena", "type": "Control", "props": {"full_rect": true},
  "children": [
    {"name": "ViewportContainer", "type": "Control", "props": {"full_rect": true, "mouse_filter": "ignore"}, "children": [
      {"name": "Viewport", "type": "Node", "children": [
        {"name": "World", "type": "Node3D", "children": [
          {"name": "ADF", "type": "Node3D", "children": [
            {"name": "175", "type": "Node3D", "props": {"position": [120, 0, -340]}},
            {"name": "348", "type": "Node3D", "props": {"position": [-800, 5, 60]}}
          ]},
          {"name": "x", "type": "Node3D", "props": {"position": [1, 2, 3]}}
        ]}
      ]}
    ]},
    {"name": "HUD", "instance": "Scenes/UI/FlightHUD"},
    {"name": "CanvasTop", "instance": "Scenes/UI/FlightTop"},
    {"name": "CanvasAI", "instance": "Scenes/UI/FlightTraffic"},
    {"name": "ControlsUI", "instance": "Scenes/UI/FlightControls"},
    {"name": "AudioKeyboard", "type": "AudioStreamPlayer", "props": {"bus": "GPlay"}},
    {"name": "AudioType", "type": "AudioStreamPlayer", "props": {"bus": "GPlay"}}
  ]})";

inline constexpr const char* kNav = "CanvasTop/UIControl/ADFPanel/";
inline constexpr const char* kKeys = "CanvasTop/UIControl/KeyBoard/";

class HudScene : public ::testing::Test {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        host.write("Scenes/HudHost.scene.json", kHostScene);
        orv::content().set_roots(
            {host.str(), std::string(ORV_TEST_CONTENT_GEN), orvtest::source_content_dir()});
        gm = flighttest::boot_game_for_flights(tree, gui, user, 4120);
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->has_career());
    }

public:
    // Flight kinds as the flight selection leaves them.
    void route_flight(bool atc) {
        gm->freeFlightMode = false;
        gm->trainingSession = false;
        gm->followPathMode = false;
        gm->ATCMode = atc;
    }
    void free_flight() {
        gm->freeFlightMode = true;
        gm->trainingSession = false;
        gm->followPathMode = false;
        gm->ATCMode = false;
    }
    void training_flight() {
        gm->freeFlightMode = false;
        gm->trainingSession = true;
        gm->followPathMode = false;
        gm->ATCMode = true;
    }

protected:
    // Loads the scene; with `plane` the stand-in plane is placed and one frame runs.
    void open(bool plane = true) {
        ASSERT_TRUE(tree.change_scene_now("Scenes/HudHost"));
        root = tree.current_scene();
        hud = at<orvanta::UIControl>("CanvasTop/UIControl");
        box = dynamic_cast<orvanta::MSSG*>(root->find_node("MSSG"));
        list = dynamic_cast<orvanta::CheckList*>(root->find_node("CheckList"));
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(list, nullptr);
        if (plane) {
            auto p = std::make_unique<StandInPlane>();
            p->set_name("player");
            this->plane = static_cast<StandInPlane*>(
                root->get_node("ViewportContainer/Viewport/World")->add_child(std::move(p)));
            ui.frames();
        }
    }

    template <class T>
    T* at(const std::string& path) const {
        return root ? dynamic_cast<T*>(root->get_node(path)) : nullptr;
    }
    bool visible(const std::string& path) const {
        auto* c = at<orv::CanvasItem>(path);
        return c && c->is_visible_in_tree();
    }
    // Clicks a control by its path under the scene; fails the test when it is not there.
    void press(const std::string& path) { ASSERT_TRUE(ui.click(path)) << path; }
    // Types a text on the keypad: digits and ".".
    void keypad(const std::string& keys) {
        for (char c : keys) press(std::string(kKeys) + (c == '.' ? std::string("point") : std::string(1, c)));
    }
    // Opens a field, types it and closes the keypad with Enter.
    void enter_field(const char* button, const std::string& keys) {
        press(std::string(kNav) + button);
        keypad(keys);
        press(std::string(kKeys) + "Enter");
    }
    std::string tuned() const {
        orv::Node* b = gm->adf.get();
        return b ? b->name() : "";
    }

    orvtest::TempDir host;
    orvtest::TempDir user;
    orv::SceneTree tree;
    orv::Gui gui{tree};
    orvtest::UiDriver ui{tree};
    orvanta::GameManager* gm = nullptr;
    orv::Node* root = nullptr;
    orvanta::UIControl* hud = nullptr;
    orvanta::MSSG* box = nullptr;
    orvanta::CheckList* list = nullptr;
    StandInPlane* plane = nullptr;
};

}  // namespace hudtest
