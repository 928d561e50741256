// A new career on a phone, by touch alone, from the start screen: the phone's
// start screen opens, a finger picks the airline, buys the first airliner
// with its crew and opens the training flight; the intro card hands over to
// the control choice, the thumb stick is picked, and the stick steers the
// plane's nose wheel and pushes its nose on the runway.
#include <gtest/gtest.h>

#include <string>

#include "../scene/flight_game_fixture.h"
#include "career_steps.h"
#include "game/data/scene_paths.h"
#include "game/gplay/phone/HoldScreen.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/screens/Scn_Inicial_Mobile.h"
#include "game/screens/Scn_Slct_Plane.h"
#include "orv/input.h"
#include "orv/os.h"
#include "orv/ui/controls.h"

namespace {

using namespace orvanta;

class PhoneCareer : public flighttest::FlightTest {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        orvtest::use_real_content();
        gm = flighttest::boot_game_for_flights(tree, gui, user, 20240302, {}, orv::phone_profile());
        ASSERT_NE(gm, nullptr);
    }
    void TearDown() override { orv::os().set_profile({}); }

    std::string scene_name() const { return orvtest::scene_name(tree); }
    template <class F>
    bool frames_until(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            ui.frames();
        }
        return done();
    }
    orv::Control* on_screen(const std::string& path) const {
        orv::Node* s = tree.current_scene();
        return s ? dynamic_cast<orv::Control*>(s->get_node(path)) : nullptr;
    }
    bool shown(const std::string& path) const {
        const orv::Control* c = on_screen(path);
        return c && c->is_visible_in_tree();
    }
    void tap(const std::string& path) {
        ASSERT_NO_FATAL_FAILURE(orvtest::press(tree, ui, orvtest::Hands::Touch, path));
    }
};

TEST_F(PhoneCareer, FromTheStartScreenToTheThumbStickByTouch) {
    // The start screen of a phone, which leads a first run to the airline choice.
    ASSERT_TRUE(tree.change_scene_now(scenes::start_scene()));
    EXPECT_NE(dynamic_cast<Scn_Inicial_Mobile*>(tree.current_scene()), nullptr);
    ASSERT_TRUE(frames_until([&] { return scene_name() == "Companies"; }, 60 * 20)) << scene_name();
    ASSERT_NO_FATAL_FAILURE(orvtest::choose_airline(tree, ui, "cp2", orvtest::Hands::Touch));
    // The phone's controller switch stands on the main menu.
    ui.frames(2);
    EXPECT_TRUE(shown("Header/CtrlSwitch/OnBTN"));
    ASSERT_NO_FATAL_FAILURE(orvtest::buy_first_airliner(tree, ui, orvtest::Hands::Touch));
    ASSERT_EQ(gm->fleetList.size(), 1u);

    // The flight selection, and its training flight.
    ui.frames(2);
    ASSERT_NO_FATAL_FAILURE(tap("Actions/GOFlight"));
    ASSERT_TRUE(frames_until([&] { return dynamic_cast<Scn_Slct_Plane*>(tree.current_scene()); }, 300));
    ASSERT_NO_FATAL_FAILURE(tap(Scn_Slct_Plane::kNavFlight));
    ASSERT_TRUE(frames_until([&] { return scene_name() == "ScenaTraining"; }, 600)) << scene_name();
    auto* scene = dynamic_cast<Scn_Scene*>(tree.current_scene());
    ASSERT_NE(scene, nullptr);
    // The curtain hands over to the training intro once the plane stands;
    // dismissing it opens the control choice on a phone flown by touch.
    const std::string card = "CanvasTop/AchievePanel/btn_goTraining";
    ASSERT_TRUE(frames_until([&] { return shown(card); }, 600));
    ui.frames(2);
    ASSERT_NO_FATAL_FAILURE(tap(card));
    auto* hold = dynamic_cast<HoldScreen*>(scene->find_node("HoldScreen"));
    ASSERT_NE(hold, nullptr);
    ASSERT_TRUE(frames_until([&] { return hold->is_visible_in_tree(); }, 60));
    ASSERT_NO_FATAL_FAILURE(tap("CanvasTop/HoldScreen/PanelChoice/useThumb"));
    ui.frames(2);
    EXPECT_FALSE(hold->is_visible_in_tree());
    EXPECT_TRUE(scene->usingVStick);
    EXPECT_TRUE(gm->umobCTRL);

    // The stick, pushed up and to the right on the runway.
    auto* stick = dynamic_cast<orv::Control*>(scene->find_child("HUD")->find_node("Virtual joystick"));
    ASSERT_NE(stick, nullptr);
    ASSERT_TRUE(stick->is_visible_in_tree()) << "the stick shows once chosen";
    auto* base = dynamic_cast<orv::Control*>(stick->get_node("Base"));
    ASSERT_NE(base, nullptr);
    const glm::vec2 c = base->global_rect().center();
    orvtest::finger(tree, ui, 0, c, true);
    orvtest::finger(tree, ui, 0, c + glm::vec2(300.0f, -300.0f), true, true);
    ui.frames(3);
    orv::Input& in = tree.input();
    EXPECT_TRUE(in.is_action_pressed("right"));
    EXPECT_TRUE(in.is_action_pressed("up"));
    EXPECT_FALSE(in.is_action_pressed("left"));
    orvtest::finger(tree, ui, 0, c, false);
    ui.frames(3);
    EXPECT_FALSE(in.is_action_pressed("right"));
    EXPECT_FALSE(in.is_action_pressed("up"));
}

}  // namespace
