// The training tutorial in the real training flight: each step typed out,
// watched and ticked, driven by the player's keys and the NAV keypad; the
// flight frozen where a step waits; the card 10 s after the last step.
#include <gtest/gtest.h>

#include <string>

#include "../support/route_pilot.h"
#include "flight_game_fixture.h"
#include "game/data/game_manager.h"
#include "game/gplay/hud/CheckList.h"
#include "game/gplay/hud/TuTorialPanel.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/plane/parts/FS.h"
#include "orv/scene3d/node3d.h"
#include "orv/ui/controls.h"

namespace {

using namespace orvanta;

constexpr const char* kCard = "CanvasTop/AchievePanel";
constexpr const char* kCardButton = "CanvasTop/AchievePanel/btn_goTraining";

class TutorialFlight : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        if (HasFatalFailure()) return;
        gm->run_route_generator();
        FlightLaunch l;
        l.map = "ScenaTraining";
        l.mode = "training";
        l.plane = "11";
        std::string error;
        ASSERT_TRUE(prepare_flight(*gm, l, &error)) << error;
        gm->ATCMode = true;
        const Route* r = gm->_dataRoutes.at(gm->route_selected);
        ASSERT_NE(r, nullptr);
        route_ = *r;
        gm->setADF = gm->get_adf(r->END).value_or(gm->setADF);
        gm->setCourse = gm->get_course(r->END).value_or(gm->setCourse);
        ASSERT_TRUE(tree.change_scene_now(flight_scene_path(l.map)));
        scn = dynamic_cast<Scn_Scene*>(tree.current_scene());
        ASSERT_NE(scn, nullptr);
        plane_ = dynamic_cast<FS*>(scn->player_node());
        tut_ = dynamic_cast<TuTorialPanel*>(hud("TuTorialPanel"));
        ASSERT_NE(plane_, nullptr);
        ASSERT_NE(tut_, nullptr) << "the tutorial panel carries its script";
    }
    bool visible(const std::string& path) const {
        auto* c = dynamic_cast<orv::CanvasItem*>(scn->get_node(path));
        return c && c->is_visible_in_tree();
    }
    // Frames until `done` holds or `limit` frames have passed; true when it holds.
    template <class F>
    bool until(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            ui.frames();
        }
        return done();
    }
    // The intro card of the training flight, closed as a player does.
    void close_intro() {
        ASSERT_TRUE(until([&] { return visible(kCard); }, 900)) << "the training intro";
        ui.frames(2);
        ASSERT_TRUE(ui.click(kCardButton));
    }
    bool ticked(const char* step) const {
        return scn->check_list.valid() && scn->check_list->is_ticked(step);
    }
    // Puts the plane into the waypoint trigger of route point n (what the
    // co-pilot's flight there would do), level, at the point's height.
    void reach_point(int n) {
        glm::vec3 p = glm::vec3(route_.WAYPOINTS[static_cast<size_t>(n)]);
        orv::Transform3D t = plane_->transform();
        t.origin = p;
        plane_->set_transform(t);
        ui.frames(3);
    }

    Route route_;
    FS* plane_ = nullptr;
    TuTorialPanel* tut_ = nullptr;
};

TEST_F(TutorialFlight, ElevenStepsDrivenByThePlayersKeysEndInTheCard) {
    const double xp_before = gm->data["player"]["xpPoints"].get<double>();
    close_intro();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(tut_->instruct_STEP, 1);
    // Step 1: the plane waits on the ground until the NAV holds ATC's instruction.
    ASSERT_TRUE(
        until([&] { return visible("HUD/ContainerPOS/VBox/HBox/VBoxCenter/TuTorialPanel"); }, 60 * 10))
        << "the first text shows after 8 s";
    EXPECT_EQ(tut_->title_label()->text(), "Set the NAV");
    ui.frames(60);
    EXPECT_GT(tut_->title_label()->visible_characters(), 0) << "the title types itself";
    EXPECT_TRUE(gm->arrivePause) << "frozen on the ground before the NAV is set";
    EXPECT_EQ(plane_->push, 0.0);
    orvtest::NavEntry nav;
    ASSERT_TRUE(until([&] { return nav.due(*gm, scn); }, 60 * 20)) << "the first ATC instruction";
    ASSERT_TRUE(nav.enter(ui, tree));
    ui.frames(2);
    ASSERT_EQ(tut_->instruct_STEP, 2);
    EXPECT_TRUE(ticked("NAV"));
    EXPECT_EQ(tut_->xp_granted(), 20);
    // Step 2: the flaps by their key; the throttle is still held shut.
    ui.key("Home", true);
    ui.frames(30);
    ui.key("Home", false);
    EXPECT_EQ(plane_->push, 0.0) << "step 2 holds the throttle at 0";
    ui.tap_key("F");
    ASSERT_TRUE(until([&] { return tut_->instruct_STEP == 3; }, 60));
    EXPECT_TRUE(ticked("FLAP15"));
    // Step 3: full throttle; the freeze ends.
    ui.key("Home", true);
    ASSERT_TRUE(until([&] { return tut_->instruct_STEP == 4; }, 60 * 10)) << "push " << plane_->push;
    ui.key("Home", false);
    EXPECT_TRUE(ticked("THRTUP"));
    EXPECT_FALSE(gm->arrivePause);
    // Steps 4 and 5: the take-off roll to 105 kt, then the climb above 650 ft.
    ASSERT_TRUE(until([&] { return tut_->instruct_STEP == 5; }, 60 * 90)) << plane_->speedKNT << " kt";
    // A short pull raises the nose; the plane climbs at that attitude.
    ui.key("Down", true);
    ui.frames(40);
    ui.key("Down", false);
    const bool climbed = until([&] { return tut_->instruct_STEP == 6; }, 60 * 120);
    ASSERT_TRUE(climbed) << plane_->alt << " ft";
    EXPECT_TRUE(ticked("TKOFF"));
    // Step 6: frozen until the gear key is let go.
    ui.frames(2);
    EXPECT_TRUE(gm->arrivePause);
    EXPECT_TRUE(visible("CanvasTop/PauseLabel"));
    ui.tap_key("G");
    ASSERT_TRUE(until([&] { return tut_->instruct_STEP == 7; }, 30));
    EXPECT_TRUE(ticked("GEARUP"));
    // Step 7: 5 s of flight, then frozen until the co-pilot takes over.
    ui.frames(2);
    EXPECT_FALSE(gm->arrivePause);
    ui.frames(60 * 6);
    EXPECT_TRUE(gm->arrivePause) << "step 7 freezes after 5 s";
    ui.tap_key("P");
    ASSERT_TRUE(until([&] { return tut_->instruct_STEP == 8; }, 30))
        << "stall " << plane_->callStall << " kt " << plane_->speedKNT << " rc " << gm->RadioCompassMode
        << " adf " << gm->adf.valid() << " co-pilot " << gm->CoPilot_Mode << ", grounded " << plane_->grounded
        << ", " << plane_->alt << " ft, " << plane_->timer_onAir << " s in the air, focus "
        << (gui.focused() ? gui.focused()->path() : "none");
    EXPECT_TRUE(ticked("APON"));
    EXPECT_EQ(tut_->xp_granted(), 40);
    // Step 8: the co-pilot flies on to the fourth point from the end.
    const int N = static_cast<int>(route_.WAYPOINTS.size());
    ASSERT_GE(N, 5);
    for (int n = gm->currentWP + 1; n <= N - 4 && tut_->instruct_STEP == 8; ++n) reach_point(n);
    ASSERT_TRUE(until([&] { return tut_->instruct_STEP == 9; }, 30)) << "at point " << gm->currentWP;
    // Step 9: frozen until the NAV holds the new instruction.
    ui.frames(2);
    EXPECT_TRUE(gm->arrivePause);
    if (nav.due(*gm, scn)) {
        ASSERT_TRUE(nav.enter(ui, tree));
    }
    ASSERT_TRUE(until([&] { return tut_->instruct_STEP == 10; }, 60)) << "step 9 waits for the NAV";
    EXPECT_FALSE(gm->arrivePause);
    EXPECT_EQ(tut_->xp_granted(), 60);
    // Steps 10 and 11: the next point, then the last instruction.
    reach_point(N - 3);
    ASSERT_TRUE(until([&] { return tut_->instruct_STEP == 11; }, 30));
    EXPECT_EQ(tut_->title_label()->text(), "Final instruction") << "step 11 keeps the text of step 10";
    ui.frames(2);
    EXPECT_TRUE(gm->arrivePause);
    if (nav.due(*gm, scn)) {
        ASSERT_TRUE(nav.enter(ui, tree));
    }
    ASSERT_TRUE(until([&] { return tut_->final_clock > 0; }, 60));
    EXPECT_FALSE(visible(kCard));
    EXPECT_DOUBLE_EQ(gm->data["player"]["xpPoints"].get<double>(), xp_before + 60)
        << "20 XP at three steps, saved as they are granted";
    // The card 10 s after the last step, with the flight frozen.
    ASSERT_TRUE(until([&] { return visible(kCard); }, 60 * 12));
    EXPECT_GT(tut_->final_clock, tutorial::kFinalDelay - 0.1);
    EXPECT_TRUE(gm->arrivePause);
    ui.frames(2);
    EXPECT_DOUBLE_EQ(gm->data["player"]["xpPoints"].get<double>(), xp_before + 60 + 200)
        << "the card adds the training's 200 XP of a beginner";
}

TEST_F(TutorialFlight, ANavSetBeforeTheFirstTextSkipsStepOnesText) {
    close_intro();
    ASSERT_FALSE(HasFatalFailure());
    orvtest::NavEntry nav;
    ASSERT_TRUE(until([&] { return nav.due(*gm, scn); }, 60 * 6)) << "the first ATC instruction";
    ASSERT_LT(tut_->start_clock, tutorial::kFirstTextDelay);
    ASSERT_TRUE(nav.enter(ui, tree));
    ui.frames(2);
    EXPECT_EQ(tut_->instruct_STEP, 2);
    EXPECT_EQ(tut_->title_label()->text(), "Flaps") << "the first text seen is step 2's";
    EXPECT_TRUE(visible("HUD/ContainerPOS/VBox/HBox/VBoxCenter/TuTorialPanel/Frame/KeyBox"));
    ui.frames(60 * 9);
    EXPECT_EQ(tut_->title_label()->text(), "Flaps") << "step 1's text never shows";
    // The close button hides the panel; the steps go on and the next text shows it again.
    ASSERT_TRUE(ui.click("HUD/ContainerPOS/VBox/HBox/VBoxCenter/TuTorialPanel/Frame/CLoseBtn"));
    ui.frames();
    EXPECT_FALSE(tut_->visible());
    ui.tap_key("F");
    ASSERT_TRUE(until([&] { return tut_->instruct_STEP == 3; }, 60));
    EXPECT_TRUE(tut_->visible());
}

}  // namespace

namespace {

// The panel sits in every flight's HUD; outside the training flight it
// never freezes the plane, holds its throttle or shows a step.
class TutorialElsewhere : public flighttest::FlightTest {};

TEST_F(TutorialElsewhere, TheTutorialStaysOutOfEveryOtherFlight) {
    for (const char* mode : {"route", "free", "cargo"}) {
        SCOPED_TRACE(mode);
        gm->run_route_generator();
        ASSERT_NE(fly(mode, "A319", "Scena_SEA"), nullptr);
        auto* tut = dynamic_cast<orvanta::TuTorialPanel*>(hud("TuTorialPanel"));
        ASSERT_NE(tut, nullptr);
        ui.frames(60 * 9);
        EXPECT_FALSE(gm->arrivePause);
        EXPECT_FALSE(tut->visible());
        EXPECT_EQ(tut->instruct_STEP, 1);
    }
}

}  // namespace
