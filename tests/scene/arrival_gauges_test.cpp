// The cockpit gauges and the destination's gate in the real Scena_SEA flight
// scene, headless: the route arrival near the tuned beacon, the co-pilot's
// 20-km call made once, the content's instruments, and the gate that stops
// only the player's plane, grants 50 XP once and opens its panel, whose
// end-flight button ends the flight.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "flight_game_fixture.h"
#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/gplay/arrival/Chegada.h"
#include "game/gplay/arrival/GatesFinal.h"
#include "game/gplay/arrival/ResultAnim.h"
#include "game/gplay/arrival/register_arrival.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/plane/model/flight_state.h"
#include "game/plane/model/flight_units.h"
#include "game/plane/model/gauge_rules.h"
#include "game/plane/parts/FS.h"
#include "game/plane/parts/GAUGES.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/os.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/resource.h"
#include "orv/scene3d/label3d.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"
#include "test_support.h"
#include "ui_driver.h"

namespace {

using namespace orvanta;

class ArrivalScene : public flighttest::FlightTest {
protected:
    void SetUp() override {
        register_arrival_classes();
        FlightTest::SetUp();
    }

    // Opens a route flight of Scena_SEA in the A319 and binds the plane,
    // its flight state and its gauges.
    void fly_route(const char* mode = "route") {
        ASSERT_NE(fly(mode), nullptr);
        plane = scn->player_node();
        ASSERT_NE(plane, nullptr);
        state = parts::flight_state_of(plane);
        ASSERT_NE(state, nullptr);
        gauges = dynamic_cast<GAUGES*>(plane->get_node("CG/cockpit/GAUGES"));
        ASSERT_NE(gauges, nullptr) << "the aircraft scene gives its cockpit the gauges";
        const Route* r = gm->_dataRoutes.at(gm->route_selected);
        ASSERT_NE(r, nullptr);
        destination = r->END;
        // A tuned beacon (the tests place it themselves).
        if (!gm->adf.valid()) gm->adf = scn->world_node()->handle_as<orv::Node>();
    }

    // Puts the tuned beacon `km` east of the plane.
    void beacon_at(double km) {
        const glm::vec3 at = plane->position();
        const double units = km / ground_km({0.0f, 0.0f}, {1.0f, 0.0f});
        gm->adfPosition = {at.x + static_cast<float>(units), at.z};
    }
    // Runs frames with the plane's runway flag held as the test wants it.
    void frames(int n, bool on_runway) {
        for (int i = 0; i < n; ++i) {
            state->on_runway = on_runway;
            ui.frames();
        }
    }

    orv::Node3D* plane = nullptr;
    FlightState* state = nullptr;
    GAUGES* gauges = nullptr;
    std::string destination;
};

TEST_F(ArrivalScene, TheCockpitHasEveryInstrument) {
    fly_route();
    for (int n = 0; n < GAUGES::kNeedles; ++n) EXPECT_TRUE(gauges->has(static_cast<GAUGES::Needle>(n))) << n;
    EXPECT_EQ(gauges->destination, destination);
    EXPECT_GE(gauges->route_points, 2);
    ui.frames(10);
    auto* alt = dynamic_cast<orv::Label3D*>(gauges->get_node("lcd_hz/lcd_ALT"));
    ASSERT_NE(alt, nullptr);
    EXPECT_EQ(alt->text(), std::to_string(std::lround(state->alt)) + " ft");
    // Avionics failed: the airspeed and altimeter hands fall to 0, the display keeps going.
    state->avionicsFail = true;
    ui.frames(2);
    EXPECT_DOUBLE_EQ(gauges->angle(GAUGES::SPD), 0.0);
    EXPECT_DOUBLE_EQ(gauges->angle(GAUGES::ALT), 0.0);
    EXPECT_DOUBLE_EQ(gauges->angle(GAUGES::ADF), 0.0);
    EXPECT_EQ(alt->text(), std::to_string(std::lround(state->alt)) + " ft");
}

// The heading, speed and altitude displays show the flight's figures on every
// update: when a figure crosses a whole number, and after anything else wrote
// over a label.
TEST_F(ArrivalScene, DisplaysShowTheFiguresTheFlightHasNow) {
    fly_route();
    ui.frames(3);
    orv::Label3D* labels[] = {dynamic_cast<orv::Label3D*>(gauges->get_node("lcd_comb/lcd_HDG")),
                              dynamic_cast<orv::Label3D*>(gauges->get_node("lcd_hz/lcd_SPD")),
                              dynamic_cast<orv::Label3D*>(gauges->get_node("lcd_hz/lcd_ALT"))};
    for (orv::Label3D* l : labels) ASSERT_NE(l, nullptr);
    const auto expect_figures = [&](const char* what) {
        EXPECT_EQ(labels[0]->text(), std::to_string(std::lround(state->hdg))) << what;
        EXPECT_EQ(labels[1]->text(), std::to_string(std::lround(gauges::knots(state->speed))) + " Knts")
            << what;
        EXPECT_EQ(labels[2]->text(), std::to_string(std::lround(state->alt)) + " ft") << what;
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"standing", [] {}},
        {"labels written over",
         [&] {
             for (orv::Label3D* l : labels) l->set_text("88");
         }},
        {"raised a little",
         [&] {
             plane->translate({0, 0.05f, 0});
         }},
        {"raised by metres",
         [&] {
             plane->translate({0, 7.0f, 0});
         }},
        {"turned", [&] { plane->rotate_y(0.3f); }},
        {"one label emptied", [&] { labels[2]->set_text(""); }},
        {"lowered again",
         [&] {
             plane->translate({0, -7.05f, 0});
         }},
    };
    for (const auto& st : steps) {
        st.change();
        ui.frames(1);
        expect_figures(st.what);
    }
}

// Every needle stands at the angle the gauge says it shows, as the figures
// change one by one and together (the two engine needles show one angle).
TEST_F(ArrivalScene, NeedlesStandAtTheAnglesTheyShow) {
    fly_route();
    ui.frames(3);
    const glm::mat3 untilt =
        glm::transpose(orv::basis_from_euler(glm::vec3(glm::radians(-90.0f), 0.0f, 0.0f)));
    const auto expect_needles = [&](const char* what) {
        for (int i = 0; i < GAUGES::kNeedles; ++i) {
            const auto n = static_cast<GAUGES::Needle>(i);
            auto* needle = dynamic_cast<orv::Node3D*>(gauges->get_node(gauges->paths[i]));
            ASSERT_NE(needle, nullptr) << what << ", needle " << i;
            // The turn about the dial axis, once the fixed tilt is taken off.
            const glm::mat3 spin = untilt * needle->transform().basis;
            const double shown = glm::degrees(std::atan2(-spin[0][2], spin[0][0]));
            EXPECT_NEAR(std::remainder(shown - gauges->angle(n), 360.0), 0.0, 1e-3)
                << what << ", needle " << i;
        }
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"standing", [] {}},
        {"throttle up", [&] { state->push = 0.8; }},
        {"turned", [&] { plane->rotate_y(0.7f); }},
        {"raised and throttle back",
         [&] {
             plane->translate({0, 300.0f, 0});
             state->push = 0.3;
         }},
        {"flaps out", [&] { state->currentFlap = 15; }},
    };
    for (const auto& st : steps) {
        st.change();
        ui.frames(40);  // past the vertical speed's reading
        expect_needles(st.what);
    }
    EXPECT_DOUBLE_EQ(gauges->angle(GAUGES::RPM1), gauges->angle(GAUGES::RPM2));
}

struct ArrivalCase {
    const char* what;
    double first_km;  // the beacon for the first two seconds, off the runway
    double then_km;   // then, on the runway (or not)
    bool on_runway;
    bool arrived;
};

class ArrivalRoute : public ArrivalScene, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalRoute, CountsOnlyOnARunwayAfterNearingTheBeacon) {
    const ArrivalCase& c = GetParam();
    fly_route();
    ASSERT_FALSE(gm->freeFlightMode);
    beacon_at(c.first_km);
    frames(150, false);
    EXPECT_FALSE(gm->arrived) << "never off the runway";
    beacon_at(c.then_km);
    frames(150, c.on_runway);
    EXPECT_EQ(gm->arrived, c.arrived) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrivalRoute,
                         ::testing::Values(ArrivalCase{"near, then on the runway", 2, 2, true, true},
                                           ArrivalCase{"passed near, landed later on a runway far off", 3, 40,
                                                       true, true},
                                           ArrivalCase{"never near", 30, 30, true, false},
                                           ArrivalCase{"near but off the runway", 2, 2, false, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A plane that came down near the destination stands still on the runway,
// yet it has not arrived: the crash panel, not the result sheet, follows.
TEST_F(ArrivalScene, AWreckOnTheDestinationRunwayHasNotArrived) {
    fly_route();
    beacon_at(2);
    frames(150, false);
    ASSERT_TRUE(gauges->near_destination);
    auto* fs = dynamic_cast<FS*>(plane);
    ASSERT_NE(fs, nullptr);
    fs->calldestruct(false);
    frames(150, true);
    EXPECT_EQ(state->speedKPH, 0.0);
    EXPECT_FALSE(gm->arrived);
}

// Own navigation before the first entry: no beacon, so the distance reads
// from the world's origin; a plane standing there has not arrived.
TEST_F(ArrivalScene, NoTunedBeaconMeansNotNearWhateverTheDistanceSays) {
    fly_route();
    gm->adf = {};
    beacon_at(1);
    frames(150, true);
    EXPECT_FALSE(gauges->near_destination);
    EXPECT_FALSE(gm->arrived);
    // Tuned, the same distance counts.
    gm->adf = scn->world_node()->handle_as<orv::Node>();
    frames(150, true);
    EXPECT_TRUE(gm->arrived);
}

TEST_F(ArrivalScene, CargoIsDeliveredWithinEightKmOfTheTunedBeaconOnTheGround) {
    fly_route("cargo");
    ASSERT_TRUE(gm->cargo);
    beacon_at(12);
    frames(150, false);
    EXPECT_FALSE(gm->cargoArrived) << "12 km is too far";
    EXPECT_TRUE(gauges->cargo_distance_taken);
    beacon_at(6);
    frames(150, false);
    EXPECT_TRUE(gm->cargoArrived) << "on the ground within 8 km, at whichever beacon is tuned";
    EXPECT_FALSE(gm->arrived) << "a cargo flight never counts as a route arrival";
}

TEST_F(ArrivalScene, ApproachCallWaitsForTheLastLegAndIsMadeOnce) {
    fly_route();
    ASSERT_FALSE(gm->freeFlightMode);
    // The destination's runway marker, shown as a skip to final leaves it.
    orv::Node* landing = scn->world_node()->get_node(destination + "/AI_RWY/landing");
    ASSERT_NE(landing, nullptr);
    orv::Node* marker = landing->find_child("RunwayMark");
    ASSERT_NE(marker, nullptr) << "every airport carries its runway marker";
    auto can_show = [](const orv::Node* n) {
        const orv::Value own = n->get_property("canShow");
        return own.is_null() ? n->extra_properties().value("canShow", orv::Value()) : own;
    };
    if (!marker->set_property("canShow", true)) marker->set_extra_property("canShow", true);
    beacon_at(10);
    scn->wp_mssg = true;  // an ATC instruction waits; the co-pilot's call replaces it
    gm->currentWP = gauges->route_points - 3;
    frames(150, false);
    EXPECT_TRUE(gauges->approach_pending) << "before the second-to-last point";
    EXPECT_TRUE(scn->wp_mssg);
    EXPECT_EQ(can_show(marker), orv::Value(false)) << "the runway marker is hidden near the destination";
    EXPECT_TRUE(can_show(landing).is_null()) << "the approach points' holder is not the marker";

    gm->currentWP = gauges->route_points - 2;
    scn->canCall2 = false;  // skipped to the final leg: the scene forbids the call
    frames(150, false);
    EXPECT_TRUE(gauges->approach_pending);
    EXPECT_TRUE(scn->wp_mssg);

    scn->canCall2 = true;
    frames(150, false);
    EXPECT_FALSE(gauges->approach_pending);
    EXPECT_FALSE(scn->wp_mssg) << "the co-pilot's message was dispatched";
    scn->wp_mssg = true;
    frames(150, false);
    EXPECT_TRUE(scn->wp_mssg) << "the call is made once";
}

TEST_F(ArrivalScene, OnlyTheDestinationGateIsLive) {
    fly_route();
    orv::Node* world = scn->world_node();
    auto* gate = dynamic_cast<Chegada*>(world->get_node(destination + "/Chegada"));
    ASSERT_NE(gate, nullptr) << "every airport carries a gate area";
    EXPECT_TRUE(gate->live());
    EXPECT_TRUE(gate->blink());
    EXPECT_TRUE(gate->is_monitoring());
    int inert = 0;
    for (int i = 0; i < world->child_count(); ++i) {
        orv::Node* airport = world->child(i);
        auto* other = dynamic_cast<Chegada*>(airport->get_node("Chegada"));
        if (!other || other == gate) continue;
        ++inert;
        EXPECT_FALSE(other->live()) << airport->name();
        EXPECT_FALSE(other->is_monitoring()) << airport->name();
        EXPECT_FALSE(other->is_monitorable()) << airport->name();
        auto* box = dynamic_cast<orv::Node3D*>(other->get_node("Marker"));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->visible());
    }
    EXPECT_GT(inert, 0);
}

TEST_F(ArrivalScene, GateStopsThePlayerGrantsFiftyXpOnceAndEndsTheFlight) {
    fly_route();
    orv::Node* world = scn->world_node();
    orv::Handle<Chegada> gate =
        dynamic_cast<Chegada*>(world->get_node(destination + "/Chegada"))->handle_as<Chegada>();
    ASSERT_TRUE(gate.valid());
    const double xp_before = gm->data["player"]["xpPoints"].get<double>();

    // Another body crossing the area (a truck, AI traffic) is ignored.
    auto stranger = std::make_unique<orv::KinematicBody3D>();
    stranger->set_name("Truck");
    orv::Node* truck = world->add_child(std::move(stranger));
    gate->on_body_entered(truck);
    EXPECT_FALSE(gate->counter());

    auto* stamp = dynamic_cast<ResultAnim*>(scn->find_node("ResultAnim"));
    ASSERT_NE(stamp, nullptr) << "the gate panel carries its animated stamp";
    ui.frames(5);
    EXPECT_FALSE(stamp->played()) << "nothing plays while the panel is hidden";
    EXPECT_FLOAT_EQ(stamp->modulate().a, 0.0f);

    state->push = 0.8;
    gate->on_body_entered(plane);
    EXPECT_TRUE(gate->counter());
    EXPECT_DOUBLE_EQ(state->push, 0.0) << "the throttle is cut at the gate";
    ui.frames(300);
    EXPECT_FALSE(gate.valid()) << "the gate removes itself with its event";
    EXPECT_DOUBLE_EQ(gm->data["player"]["xpPoints"].get<double>(), xp_before + 50);
    EXPECT_FALSE(tree.input().is_action_pressed("brake")) << "a plane at rest leaves the brake released";

    auto* panel = dynamic_cast<GatesFinal*>(scn->find_node("ResultPanel2"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->visible());
    const Place* place = gm->get_place(destination);
    ASSERT_NE(place, nullptr);
    auto* head = dynamic_cast<orv::Label*>(panel->get_node("LabelHead"));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->text(), orv::tr("K_RSLT_WELLCOME") + place->NAME);
    auto* text1 = dynamic_cast<orv::RichTextLabel*>(panel->get_node("text1"));
    ASSERT_NE(text1, nullptr);
    EXPECT_EQ(text1->text(), orv::tr(place->DESCRIPT_S));
    EXPECT_GT(text1->visible_characters(), 0) << "the description types itself";

    EXPECT_TRUE(stamp->played()) << "the stamp plays with the panel";
    EXPECT_FLOAT_EQ(stamp->modulate().a, 1.0f) << "and has come fully into view";
    // Hidden and shown again, the panel keeps its stamp still.
    panel->hide();
    ui.frames(2);
    stamp->set_modulate({1, 1, 1, 0.5f});
    panel->show();
    ui.frames(60);
    EXPECT_FLOAT_EQ(stamp->modulate().a, 0.5f) << "played once only";
    stamp->set_modulate({1, 1, 1, 1});

    ui.frames(300);
    EXPECT_DOUBLE_EQ(gm->data["player"]["xpPoints"].get<double>(), xp_before + 50) << "granted once";

    ASSERT_NE(panel->end_flight_button(), nullptr);
    ASSERT_TRUE(ui.click("CanvasTop/ResultPanel2/btnContainer/btnEndFlight"));
    ui.frames(2);
    ASSERT_NE(tree.current_scene(), nullptr);
    EXPECT_EQ(tree.current_scene()->name(), "MainMenu");
}

}  // namespace

TEST_F(ArrivalScene, ApproachHidesTheRunwayMarkerTheDestinationHasNow) {
    fly_route();
    orv::Node* landing = scn->world_node()->get_node(destination + "/AI_RWY/landing");
    ASSERT_NE(landing, nullptr);
    auto can_show = [](const orv::Node* n) {
        const orv::Value own = n->get_property("canShow");
        return own.is_null() ? n->extra_properties().value("canShow", orv::Value()) : own;
    };
    beacon_at(10);
    gm->currentWP = gauges->route_points - 3;  // the call waits: the marker is hidden every tick
    frames(150, false);
    ASSERT_TRUE(gauges->approach_pending);
    // The marker replaced: the new one is hidden, the one taken out is left alone.
    std::unique_ptr<orv::Node> old = landing->remove_child(landing->find_child("RunwayMark"));
    ASSERT_NE(old, nullptr);
    if (!old->set_property("canShow", true)) old->set_extra_property("canShow", true);
    auto* fresh = landing->add<orv::Node>("RunwayMark");
    fresh->set_extra_property("canShow", true);
    frames(30, false);
    EXPECT_EQ(can_show(fresh), orv::Value(false));
    EXPECT_EQ(can_show(old.get()), orv::Value(true));
    // Freed, then put back under another name and again as the marker.
    old.reset();
    fresh->set_name("OldMark");
    auto* third = landing->add<orv::Node>("RunwayMark");
    third->set_extra_property("canShow", true);
    fresh->set_extra_property("canShow", true);
    frames(30, false);
    EXPECT_EQ(can_show(third), orv::Value(false));
    EXPECT_EQ(can_show(fresh), orv::Value(true));
}
