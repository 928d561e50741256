// The first road of a career played without a mouse, once on the keyboard
// alone and once on a game pad alone, every step an input event: the start
// screen, the airline choice (the first Tab or pad press lands the focus on
// the first airline; a pad plugged in there focuses it at once), the main
// menu, the plane shop with a crew hired and an airliner bought, the shop
// left by the cancel key, and the flight selection with its mode menu
// focused and left the same way. A pad plugged into an open main menu takes
// the menu's focus from the command field, and gives it back when pulled out.
#include <filesystem>

#include "career_fixture.h"
#include "career_steps.h"
#include "game/register_game.h"
#include "game/screens/Scn_Buy_Plane.h"
#include "game/screens/Scn_Companies.h"
#include "game/screens/Scn_Menu.h"
#include "game/screens/Scn_Slct_Plane.h"

namespace {

using careertest::CareerScene;
using orvanta::Scn_Buy_Plane;
using orvanta::Scn_Companies;
using orvtest::focused;
using orvtest::Hands;

class CareerHands : public CareerScene, public ::testing::WithParamInterface<Hands> {
protected:
    void SetUp() override {
        CareerScene::SetUp();
        if (HasFatalFailure()) return;
        orvanta::register_game_classes();
        // The real start screen and flight selection, not the stand-ins.
        for (const char* name : {"Start", "Select_Plane"})
            std::filesystem::remove(stand_ins.str() + "/Scenes/GamesScenes/" + name + ".scene.json");
        orv::resources().clear();
    }
    bool pad() const { return GetParam() == Hands::Pad; }
    // Escape on the keyboard, B on the pad.
    void cancel() {
        if (pad())
            ui.tap_pad("b");
        else
            ui.tap_key("Escape");
    }
    // Opens a main menu page by its typed digit, or with the pad by its button.
    void menu(const char* digit, const char* button) {
        if (pad()) {
            ASSERT_NO_FATAL_FAILURE(orvtest::press(tree, ui, GetParam(), button));
            return;
        }
        ui.frames();  // the command field takes the keyboard in the menu's first frame
        ui.type(digit);
        ui.tap_key("Return");
    }
    orv::Control* control(const std::string& path) const { return at<orv::Control>(path); }
};

TEST_P(CareerHands, FirstRoadWithoutAMouse) {
    const std::string first_airline = std::string(Scn_Companies::kAirlines) + "/cp1";
    open("Start");
    for (int f = 0; f < 2000 && scene_name() != "Companies"; ++f) ui.frames();
    ASSERT_EQ(scene_name(), "Companies");
    ui.frames(3);
    EXPECT_EQ(focused(tree), nullptr) << "no focus shows before the player asks for one";
    if (pad()) {
        // The pad comes while the airline choice is open.
        connect_pad();
        ui.frames();
        EXPECT_EQ(gm->controllers, std::vector<int>{0});
        EXPECT_EQ(focused(tree), control(first_airline)) << "a plugged pad focuses the first airline";
    } else {
        ui.tap_key("Tab");
        EXPECT_EQ(focused(tree), control(first_airline)) << "the first Tab lands on the first airline";
        ui.tap_key("Tab");
        EXPECT_EQ(focused(tree), control(std::string(Scn_Companies::kAirlines) + "/cp2"));
    }
    ASSERT_NO_FATAL_FAILURE(orvtest::choose_airline(tree, ui, "cp4", GetParam()));
    EXPECT_EQ(saved()["company_ID"], 4);

    // The main menu: a pad player starts on the shop button; a keyboard
    // player's keys go to the command field.
    ui.frames();
    if (pad())
        EXPECT_EQ(focused(tree), control("Buttons/btn1"));
    else
        EXPECT_EQ(focused(tree), control(orvanta::Scn_Menu::kCommand));

    // Into the shop and back by the cancel key, nothing bought.
    ASSERT_NO_FATAL_FAILURE(menu("1", "Buttons/btn1"));
    ASSERT_EQ(scene_name(), "Buy_Plane");
    auto* shop = dynamic_cast<Scn_Buy_Plane*>(tree.current_scene());
    ASSERT_NE(shop, nullptr);
    if (!pad()) ui.tap_key("Tab");
    EXPECT_EQ(focused(tree), control(Scn_Buy_Plane::kNext));
    const int shown = shop->idplane;
    if (pad())
        ui.tap_pad("a");
    else
        ui.tap_key("Return");
    EXPECT_NE(shop->idplane, shown) << "accepting the focused next button shows the next plane";
    cancel();
    ASSERT_EQ(scene_name(), "MainMenu") << "the cancel key is the shop's back button";

    // The whole purchase, then the flight selection.
    ASSERT_NO_FATAL_FAILURE(orvtest::buy_first_airliner(tree, ui, GetParam()));
    EXPECT_EQ(saved()["planes_owned"].back(), 1);
    ASSERT_NO_FATAL_FAILURE(menu("5", "Actions/GOFlight"));
    ASSERT_EQ(tree.current_scene_path(), "Scenes/GamesScenes/Select_Plane");
    // A pad player starts on the route button, as the screen focuses it
    // (still closed in a new career); a keyboard player's first Tab lands
    // on the one mode a new career can fly, the training flight.
    const std::string first_stop =
        pad() ? orvanta::Scn_Slct_Plane::kRoutes : std::string("flightMode/NavFlight");
    if (!pad()) ui.tap_key("Tab");
    EXPECT_EQ(focused(tree), control(first_stop));
    cancel();
    EXPECT_EQ(scene_name(), "MainMenu") << "the cancel key is the flight selection's back button";
}

INSTANTIATE_TEST_SUITE_P(Players, CareerHands, ::testing::Values(Hands::Keyboard, Hands::Pad),
                         [](const auto& info) { return std::string(orvtest::hands_name(info.param)); });

class MenuPads : public CareerScene {};

TEST_F(MenuPads, APadPluggedIntoTheOpenMenuTakesTheFocusFromTheCommandField) {
    open("MainMenu");
    ui.frames(2);
    auto* field = at<orv::Control>(orvanta::Scn_Menu::kCommand);
    auto* shop_button = at<orv::Control>("Buttons/btn1");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->has_focus());
    EXPECT_TRUE(gm->controllers.empty());

    tree.input().pad_connected(7, "late pad");
    ui.frames();
    EXPECT_EQ(gm->controllers, std::vector<int>{7});
    EXPECT_TRUE(shop_button->has_focus()) << "focused as the menu focuses it when it opens with a pad";
    ui.frames(3);
    EXPECT_TRUE(shop_button->has_focus()) << "the command field no longer takes it back";
    ui.tap_pad("dpdown", 7);
    EXPECT_TRUE(at<orv::Control>("Buttons/btn2")->has_focus());

    // A second pad moves nothing: the focus is where the player put it.
    tree.input().pad_connected(8, "second pad");
    ui.frames();
    EXPECT_EQ(gm->controllers, (std::vector<int>{7, 8}));
    EXPECT_TRUE(at<orv::Control>("Buttons/btn2")->has_focus());

    tree.input().pad_disconnected(7);
    tree.input().pad_disconnected(8);
    ui.frames(2);
    EXPECT_TRUE(gm->controllers.empty());
    EXPECT_TRUE(field->has_focus()) << "without a pad the command field has the keyboard again";
}

}  // namespace
