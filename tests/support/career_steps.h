#pragma once
// Steps of the career's first road through the real screens, shared by the
// career scene tests and the end-to-end career loop, and lookups in the
// current screen.
#include <gtest/gtest.h>

#include <string>

#include "game/screens/Scn_Buy_Plane.h"
#include "game/screens/Scn_Companies.h"
#include "orv/input_event.h"
#include "orv/node.h"
#include "orv/scene_tree.h"
#include "orv/ui/control.h"
#include "orv/ui/gui.h"
#include "ui_driver.h"

namespace orvtest {

inline std::string scene_name(const orv::SceneTree& tree) {
    orv::Node* s = tree.current_scene();
    return s ? s->name() : "";
}

// A node of the current screen by its path, of the asked class (else null).
template <class T>
T* scene_node(const orv::SceneTree& tree, const std::string& path) {
    orv::Node* s = tree.current_scene();
    return s ? dynamic_cast<T*>(s->get_node(path)) : nullptr;
}

// How the player works the screens: the mouse, the keyboard alone, a game
// pad alone, or a phone's touch screen (one finger's taps).
enum class Hands { Mouse, Keyboard, Pad, Touch };

inline const char* hands_name(Hands h) {
    return h == Hands::Mouse      ? "Mouse"
           : h == Hands::Keyboard ? "Keyboard"
           : h == Hands::Pad      ? "Pad"
                                  : "Touch";
}

// One finger's touch event at a point of the design space.
inline orv::InputEvent touch_event(int index, glm::vec2 at, bool down, bool drag = false) {
    orv::InputEvent e;
    e.type = orv::InputEventType::Touch;
    e.finger = index;
    e.position = at;
    e.pressed = down;
    e.is_drag = drag;
    return e;
}

// One finger's event at a point of the design space, then a frame.
inline void finger(orv::SceneTree& tree, UiDriver& ui, int index, glm::vec2 at, bool down,
                   bool drag = false) {
    tree.push_input(touch_event(index, at, down, drag));
    ui.frames();
}

// One finger's event dispatched at once, without a frame; true when a
// script's _input took it. The GUI stage is left out unless asked for, so a
// control that would take the touch after the scripts does not count.
inline bool dispatch_touch(orv::SceneTree& tree, int index, glm::vec2 at, bool down, bool drag = false,
                           bool with_gui = false) {
    orv::InputEvent e = touch_event(index, at, down, drag);
    orv::Gui* g = tree.gui();
    if (!with_gui) tree.set_gui(nullptr);
    tree.dispatch_input(e);
    tree.set_gui(g);
    return e.handled;
}

// A tap of finger 0 on the middle of a control.
inline void tap(orv::SceneTree& tree, UiDriver& ui, const orv::Control& c) {
    const glm::vec2 at = c.global_rect().center();
    finger(tree, ui, 0, at, true);
    finger(tree, ui, 0, at, false);
}

// The control of the current screen that has the focus, if any.
inline orv::Control* focused(const orv::SceneTree& tree) {
    const orv::Gui* gui = orv::Gui::of(&tree);
    return gui ? gui->focused() : nullptr;
}

// Presses the control at `path` of the current screen: a click for the
// mouse; otherwise the focus is walked to it (Tab, or the pad's d-pad down)
// and it is accepted (Return, or the pad's A), as a player without a mouse
// does. Fails when there is no such control or the focus never reaches it.
inline void press(orv::SceneTree& tree, UiDriver& ui, Hands hands, const std::string& path) {
    orv::Node* screen = tree.current_scene();
    auto* target = screen ? dynamic_cast<orv::Control*>(screen->get_node(path)) : nullptr;
    ASSERT_NE(target, nullptr) << path << " on " << scene_name(tree);
    if (hands == Hands::Mouse) {
        ASSERT_TRUE(ui.click(path));
        return;
    }
    if (hands == Hands::Touch) {
        ASSERT_TRUE(target->is_visible_in_tree()) << path << " is not on screen";
        tap(tree, ui, *target);
        return;
    }
    for (int step = 0; step < 64 && focused(tree) != target; ++step) {
        if (hands == Hands::Keyboard)
            ui.tap_key("Tab");
        else
            ui.tap_pad("dpdown");
    }
    ASSERT_EQ(focused(tree), target) << "the focus never reached " << path;
    if (hands == Hands::Keyboard)
        ui.tap_key("Return");
    else
        ui.tap_pad("a");
}

// On the airline choice: picks the airline button `airline` (cp0..) and
// confirms, which leads to the main menu.
inline void choose_airline(orv::SceneTree& tree, UiDriver& ui, const std::string& airline,
                           Hands hands = Hands::Mouse) {
    ASSERT_NO_FATAL_FAILURE(
        press(tree, ui, hands, std::string(orvanta::Scn_Companies::kAirlines) + "/" + airline));
    ASSERT_NO_FATAL_FAILURE(press(tree, ui, hands, orvanta::Scn_Companies::kConfirm));
    ASSERT_EQ(scene_name(tree), "MainMenu");
}

// On the main menu of a new career: opens the plane shop (typing "plane"
// into the menu's command line, or with a pad pressing the shop button),
// hires a crew of four, buys the second airliner on offer (the AN-26,
// $ 350,000) and comes back to the main menu.
inline void buy_first_airliner(orv::SceneTree& tree, UiDriver& ui, Hands hands = Hands::Mouse) {
    using orvanta::Scn_Buy_Plane;
    ui.frames();
    if (hands == Hands::Pad || hands == Hands::Touch) {
        ASSERT_NO_FATAL_FAILURE(press(tree, ui, hands, "Buttons/btn1"));
    } else {
        ui.type("plane");
        ui.key("Return", true);
        ui.key("Return", false);
    }
    ASSERT_EQ(scene_name(tree), "Buy_Plane");
    for (const char* post : {"Pilot", "Button2", "Steward", "Stewardess"}) {
        ASSERT_NO_FATAL_FAILURE(press(tree, ui, hands, std::string(Scn_Buy_Plane::kCrewRow) + "/" + post));
        ASSERT_NO_FATAL_FAILURE(press(tree, ui, hands, std::string(Scn_Buy_Plane::kHire) + "/accept"));
    }
    ASSERT_NO_FATAL_FAILURE(press(tree, ui, hands, Scn_Buy_Plane::kNext));
    ASSERT_NO_FATAL_FAILURE(press(tree, ui, hands, Scn_Buy_Plane::kBuy));
    ASSERT_NO_FATAL_FAILURE(press(tree, ui, hands, Scn_Buy_Plane::kConfirmButton));
    ASSERT_EQ(scene_name(tree), "MainMenu");
}

}  // namespace orvtest
