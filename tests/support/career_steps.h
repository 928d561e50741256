#pragma once
// Steps of the career's first road through the real screens, shared by the
// career scene tests and the end-to-end career loop, and lookups in the
// current screen.
#include <gtest/gtest.h>

#include <string>

#include "orv/node.h"
#include "orv/scene_tree.h"
#include "ui_driver.h"

#include "game/screens/Scn_Buy_Plane.h"
#include "game/screens/Scn_Companies.h"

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

// On the airline choice: picks the airline button `airline` (cp0..) and
// confirms, which leads to the main menu.
inline void choose_airline(orv::SceneTree& tree, UiDriver& ui, const std::string& airline) {
    ASSERT_TRUE(ui.click(std::string(orvanta::Scn_Companies::kAirlines) + "/" + airline));
    ASSERT_TRUE(ui.click(orvanta::Scn_Companies::kConfirm));
    ASSERT_EQ(scene_name(tree), "MainMenu");
}

// On the main menu of a new career: types "plane" into the menu's command
// line to open the plane shop, hires a crew of four, buys the second
// airliner on offer (the AN-26, $ 350,000) and comes back to the main menu.
inline void buy_first_airliner(orv::SceneTree& tree, UiDriver& ui) {
    using orvanta::Scn_Buy_Plane;
    ui.frames();
    ui.type("plane");
    ui.key("Return", true);
    ui.key("Return", false);
    ASSERT_EQ(scene_name(tree), "Buy_Plane");
    for (const char* post : {"Pilot", "Button2", "Steward", "Stewardess"}) {
        ASSERT_TRUE(ui.click(std::string(Scn_Buy_Plane::kCrewRow) + "/" + post));
        ASSERT_TRUE(ui.click(std::string(Scn_Buy_Plane::kHire) + "/accept"));
    }
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kNext));
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kBuy));
    ASSERT_TRUE(ui.click(Scn_Buy_Plane::kConfirmButton));
    ASSERT_EQ(scene_name(tree), "MainMenu");
}

}  // namespace orvtest
