// Whole flights flown the way a keyboard player flies them, headless in the
// real flight scenes: every stick, throttle and brake input is a key pressed
// or let go (all or nothing) through the engine's input event path; the NAV
// keypad is typed with the mouse as on a PC. The route pilot of the career
// loop decides what to do; here its keyboard hands carry it out.
//
// - The training flight: the tutorial followed step by step: the NAV from
//   its first ATC instruction, flaps, full throttle, the take-off, the gear,
//   the hand-over to the co-pilot (and the controls taken back), the later
//   instructions entered, and the card the tutorial opens at its end.
// - A route flight: the legs by the ATC headings and altitudes entered in the
//   NAV keypad, the automated last legs, the approach, the landing and the
//   arrival card.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../scene/flight_game_fixture.h"
#include "game/data/game_manager.h"
#include "game/gplay/hud/TuTorialPanel.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/plane/model/flight_attitude.h"
#include "game/plane/parts/FS.h"
#include "orv/class_db.h"
#include "orv/ui/gui.h"
#include "route_pilot.h"
#include "test_support.h"
#include "ui_driver.h"

namespace {

using namespace orvanta;

constexpr const char* kCard = "CanvasTop/AchievePanel";
constexpr const char* kCardButton = "CanvasTop/AchievePanel/btn_goTraining";

class KeyboardFlight : public flighttest::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        if (HasFatalFailure()) return;
        gm->run_route_generator();
    }

    // Sets the flight up as the flight selection and the briefing leave it
    // (ATC on, the destination's beacon and runway course carried in) and
    // opens its scene. `route` -1 is the training flight.
    bool launch(const std::string& map, const std::string& mode, const std::string& plane, int route) {
        FlightLaunch l;
        l.map = map;
        l.mode = mode;
        l.plane = plane;
        l.route = route;
        std::string error;
        if (!prepare_flight(*gm, l, &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        gm->ATCMode = true;
        gm->RadioCompassMode = true;
        const Route* r = gm->_dataRoutes.at(gm->route_selected);
        if (!r) return false;
        gm->setADF = gm->get_adf(r->END).value_or(gm->setADF);
        gm->setCourse = gm->get_course(r->END).value_or(gm->setCourse);
        if (!tree.change_scene_now(flight_scene_path(map))) return false;
        scn = dynamic_cast<Scn_Scene*>(tree.current_scene());
        plane_ = scn ? dynamic_cast<FS*>(scn->player_node()) : nullptr;
        route_ = *r;
        return plane_ != nullptr;
    }
    // A route of map `map` from `from` to `to`: the routes are drawn again
    // (as a new program run would) until one joins the two; -1 if none does.
    int route_between(const std::string& map, const std::string& from, const std::string& to) {
        for (int draw = 0; draw < 50; ++draw) {
            const auto& routes = gm->routes();
            for (size_t i = 0; i < routes.size(); ++i)
                if (routes[i].MAP == map && routes[i].START == from && routes[i].END == to)
                    return static_cast<int>(i);
            gm->gmData_routes.clear();
            gm->run_route_generator();
        }
        return -1;
    }
    // Flies by keys until the achievement card shows (or `limit` updates):
    // the NAV entered for each ATC instruction, the gear up in the climb and
    // down on the final leg. Returns the points passed, in order.
    int fly_by_keys(orvtest::RoutePilot& pilot, orvtest::KeyHands& hands, int& entries, int limit) {
        const orvtest::Airfield field = orvtest::Airfield::of(scn->world_node(), route_.END);
        orvtest::NavEntry nav;
        int points = 0, last_wp = -1;
        int last_gear_tap = -1000;
        for (int tick = 0; tick < limit && !visible(kCard); ++tick) {
            if (nav.due(*gm, scn)) {
                EXPECT_TRUE(nav.enter(ui, tree)) << "the NAV keypad at tick " << tick;
                ++entries;
            }
            follow_tutorial(hands, tick);
            hands.act(*plane_, pilot.decide(*plane_, *gm, field), tree);
            // The gear up on the legs, down from the final leg on; the key again
            // if the gear has not moved (a press while it moves is refused).
            const int want_gear = pilot.phase == orvtest::RoutePilot::Legs ? 1 : 0;
            if (!plane_->grounded && plane_->last_env().gearFlag != want_gear &&
                tick - last_gear_tap > 4 * 60) {
                hands.tap(tree, "G");
                last_gear_tap = tick;
            }
            ui.frames();
            if (gm->currentWP != last_wp) {
                EXPECT_EQ(gm->currentWP, last_wp + 1) << "the points in order";
                last_wp = gm->currentWP;
                ++points;
            }
            if (plane_->destroyed) {
                const glm::vec3 att = attitude_degrees(plane_->xform);
                ADD_FAILURE() << "crashed in phase " << pilot.phase << " at tick " << tick << ", "
                              << plane_->alt << " ft, after point " << gm->currentWP << ", "
                              << plane_->speedKPH << " km/h, pitch " << att.x << ", roll " << att.z
                              << ", at the destination's (" << field.local(plane_->xform.origin).x << ", "
                              << field.local(plane_->xform.origin).z << ") on runway " << plane_->on_runway;
                break;
            }
        }
        return points;
    }
    // In the training flight the pilot does what the tutorial's step asks
    // for by a key: the flaps, the gear, the co-pilot on when it waits for
    // him and, once he has it, the controls taken back to fly on by hand.
    void follow_tutorial(orvtest::KeyHands& hands, int tick) {
        auto* tut = dynamic_cast<TuTorialPanel*>(scn->find_node("TuTorialPanel"));
        if (!tut || !gm->trainingSession || tick - last_tutorial_tap_ < 60) return;
        const char* key = nullptr;
        if (tut->instruct_STEP == 2) key = "F";
        if (tut->instruct_STEP == 6) key = "G";
        if (tut->instruct_STEP == 7 && gm->arrivePause && !gm->CoPilot_Mode) key = "P";
        if (tut->instruct_STEP == 8 && gm->CoPilot_Mode) key = "P";
        if (!key) return;
        hands.tap(tree, key);
        last_tutorial_tap_ = tick;
    }
    bool visible(const std::string& path) const {
        auto* c = dynamic_cast<orv::CanvasItem*>(tree.current_scene()->get_node(path));
        return c && c->visible();
    }

    FS* plane_ = nullptr;
    Route route_;
    int last_tutorial_tap_ = -1000;
};

TEST_F(KeyboardFlight, TheTrainingFlightFlownByKeysFromTheTakeOffToTheLanding) {
    ASSERT_TRUE(launch("ScenaTraining", "training", "11", -1));
    ASSERT_TRUE(gm->trainingSession);
    // The curtain hands over to the training intro; the player closes it.
    for (int i = 0; i < 600 && !visible(kCard); ++i) ui.frames();
    ASSERT_TRUE(visible(kCard));
    ui.frames(2);
    ASSERT_TRUE(ui.click(kCardButton));
    ASSERT_FALSE(visible(kCard));
    orvtest::RoutePilot pilot;
    orvtest::KeyHands hands;
    int entries = 0;
    const int points = fly_by_keys(pilot, hands, entries, 60 * 60 * 20);
    ASSERT_FALSE(plane_->destroyed);
    auto* tut = dynamic_cast<TuTorialPanel*>(scn->find_node("TuTorialPanel"));
    ASSERT_NE(tut, nullptr);
    ASSERT_TRUE(visible(kCard)) << "phase " << pilot.phase << " after point " << gm->currentWP << ", step "
                                << tut->instruct_STEP;
    // The tutorial closes the flight 10 s after its last step: the pilot
    // complied with the instruction of the third point from the end.
    EXPECT_GT(tut->final_clock, 0.0);
    EXPECT_EQ(tut->xp_granted(), 60);
    const int N = static_cast<int>(route_.WAYPOINTS.size());
    EXPECT_GE(gm->currentWP, N - 3);
    EXPECT_GE(points, N - 2);
    EXPECT_GE(entries, 3) << "the NAV entered for the first instruction and the tutorial's last two";
    std::printf("[ training by keys: %d key presses, %d NAV entries, %d points ]\n", hands.presses(), entries,
                points);
}

TEST_F(KeyboardFlight, ARouteFlownByKeysFromTheTakeOffToTheArrivalCard) {
    const int r = route_between("Scena_SEA", "SEA", "VIC");
    ASSERT_GE(r, 0);
    ASSERT_TRUE(launch("Scena_SEA", "route", "AN-26", r));
    const int N = static_cast<int>(route_.WAYPOINTS.size());
    orvtest::RoutePilot pilot;
    orvtest::KeyHands hands;
    int entries = 0;
    const int points = fly_by_keys(pilot, hands, entries, 60 * 60 * 30);
    ASSERT_FALSE(plane_->destroyed);
    ASSERT_TRUE(visible(kCard)) << "phase " << pilot.phase << " after point " << gm->currentWP;
    EXPECT_TRUE(gm->arrived);
    EXPECT_TRUE(gm->finalLeg);
    EXPECT_GE(points, N - 1) << "every point from the start to the final leg";
    EXPECT_GE(entries, N - 2) << "each leg's instruction entered in the NAV keypad";
    std::printf("[ %s -> %s by keys: %d key presses, %d NAV entries ]\n", route_.START.c_str(),
                route_.END.c_str(), hands.presses(), entries);
}

}  // namespace
