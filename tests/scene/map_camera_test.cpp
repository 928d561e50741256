// The map views' drag camera: the view follows the pointer while the left
// button is held, and a control that takes the pointer keeps it.
#include <gtest/gtest.h>

#include <memory>

#include "game/gplay/map/MainCamera.h"
#include "orv/class_db.h"
#include "orv/input_event.h"
#include "orv/scene_tree.h"
#include "orv/ui/control.h"
#include "orv/ui/gui.h"
#include "ui_driver.h"

namespace {

using namespace orvanta;

// Sends pointer events through a scene tree and checks when MainCamera moves. The fixture builds a
// scene with the camera and an empty canvas layer and attaches the Gui, so that a control can take
// a press first. Each send() pushes one event and runs frames, so a test can read the camera right
// after it. The tree owns both nodes; cam and layer only point at them.
class MapCamera : public ::testing::Test {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        auto scene = std::make_unique<orv::Node>();
        scene->set_name("View");
        cam = scene->add<MainCamera>("MainCamera");
        layer = scene->add<orv::CanvasLayer>("UI");
        tree.change_scene_to_now(std::move(scene));
        gui.attach();
    }
    void send(orv::InputEventType type, glm::vec2 at, bool pressed = false) {
        orv::InputEvent e;
        e.type = type;
        e.button = type == orv::InputEventType::MouseButton ? 1 : 0;
        e.position = at;
        e.pressed = pressed;
        tree.push_input(e);
        ui.frames();
    }

    // Declared first because gui and ui are built from it.
    orv::SceneTree tree;
    orv::Gui gui{tree};
    orvtest::UiDriver ui{tree};
    MainCamera* cam = nullptr;
    orv::CanvasLayer* layer = nullptr;
};

TEST_F(MapCamera, FollowsThePointerOnlyWhileTheButtonIsHeld) {
    using T = orv::InputEventType;
    send(T::MouseMotion, {100, 100});
    EXPECT_EQ(cam->position, glm::vec2(0.0f)) << "no button, no move";
    send(T::MouseButton, {100, 100}, true);
    EXPECT_TRUE(cam->moving());
    send(T::MouseMotion, {130, 80});
    send(T::MouseMotion, {150, 90});
    // (100,100) to (130,80) gives (-30,20), and on to (150,90) gives (-20,-10): together (-50,10).
    EXPECT_EQ(cam->position, glm::vec2(-50, 10)) << "previous minus new, summed";
    send(T::MouseButton, {150, 90}, false);
    EXPECT_FALSE(cam->moving());
    send(T::MouseMotion, {400, 400});
    EXPECT_EQ(cam->position, glm::vec2(-50, 10));
}

TEST_F(MapCamera, LeavesThePointerToAControlUnderIt) {
    auto* panel = layer->add<orv::Control>("Panel");
    panel->set_rect(orv::Rect({0, 0}, {500, 500}));
    using T = orv::InputEventType;
    send(T::MouseButton, {100, 100}, true);
    EXPECT_FALSE(cam->moving()) << "the panel took the press";
    // Ends the first press, so that the next one starts anew at a point outside the 500 by 500
    // panel.
    send(T::MouseButton, {100, 100}, false);
    send(T::MouseButton, {800, 800}, true);
    EXPECT_TRUE(cam->moving()) << "outside the panel the camera takes it";
}

}  // namespace
