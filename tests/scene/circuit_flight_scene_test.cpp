// The training circuit in the real flight scene: circuit 1 placed at the
// start airport of a follow-path flight, its rings found on the ground and
// flown in order, XP at the set rings, the throttle at two of them, the
// circuit check list, and the landing that ends the flight.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "flight_game_fixture.h"
#include "game/data/scene_paths.h"
#include "game/gplay/arrival/ArrivingManager.h"
#include "game/gplay/circuits/Circuit.h"
#include "game/gplay/circuits/TotheGround.h"
#include "game/gplay/hud/CheckList.h"
#include "game/gplay/map/screen_markers.h"
#include "game/managers/world_maps.h"
#include "game/node_helpers.h"
#include "game/plane/parts/AnimManagerK.h"
#include "game/plane/parts/FS.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/ray_cast_3d.h"
#include "orv/scene_file.h"
#include "test_support.h"

namespace {

using namespace orvanta;

class CircuitFlight : public flighttest::FlightTest {
protected:
    Circuit* open_circuit(const std::string& map = "Scena_SEA") {
        if (!fly("followpath", "A319", map)) return nullptr;
        ui.frames(3);  // the circuit sets its rings up at the end of the first frame; they read the ground
        world = scn->world_node();
        plane = dynamic_cast<FS*>(world->find_child("player"));
        for (const auto& c : world->children())
            if (auto* circ = dynamic_cast<Circuit*>(c.get())) return circuit = circ;
        return nullptr;
    }
    // The ring's height above the ground straight below it, in World's coordinates.
    double above_ground(TotheGround* r) { return r->world_height() - ground_below(r->global_position()); }
    double ground_below(glm::vec3 at) {
        auto ray = std::make_unique<orv::RayCast3D>();
        ray->set_collision_mask(orv::layer_bit(1) | orv::layer_bit(2));
        ray->set_cast_to({0, -4000, 0});
        auto* r = static_cast<orv::RayCast3D*>(world->add_child(std::move(ray)));
        r->set_global_position(at + glm::vec3(0, 2000, 0));
        r->force_raycast_update();
        const double g = r->is_colliding() ? world->to_local(r->get_collision_point()).y : -1e9;
        world->remove_child(r);
        return g;
    }
    bool shape_on(TotheGround* r) {
        auto* s = dynamic_cast<orv::CollisionShape3D*>(r->find_child("Shape"));
        return s && !s->is_disabled();
    }
    orv::Node3D* world = nullptr;
    FS* plane = nullptr;
    Circuit* circuit = nullptr;
};

TEST_F(CircuitFlight, RingsSitAtTheirHeightsAboveTheGround) {
    ASSERT_NE(open_circuit(), nullptr);
    ASSERT_EQ(circuit->ring_count(), 12);
    const double want[] = {0, 60, 60, 60, 60, 60, 60, 60, 60, 60, 10, 0};
    for (int n = 1; n <= 12; ++n) {
        TotheGround* r = circuit->ring(n);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->name(), "wp" + std::to_string(n));
        EXPECT_TRUE(r->circuit);
        EXPECT_NEAR(above_ground(r), want[n - 1], 0.5) << "ring " << n;
    }
}

// Passes the next ring as the plane would: its area reports the plane.
void pass(Circuit& c, FS& plane) { c.ring_passed(c.ring(c.active), &plane); }

TEST_F(CircuitFlight, RingsAreFlownInOrderAndOnlyTheNextOneIsOn) {
    ASSERT_NE(open_circuit(), nullptr);
    EXPECT_EQ(circuit->active, 1);
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE("next ring " + std::to_string(n));
        EXPECT_EQ(circuit->active, n);
        for (int k = 1; k <= 12; ++k) {
            TotheGround* r = circuit->ring(k);
            EXPECT_EQ(shape_on(r), k == n) << "ring " << k;
            EXPECT_EQ(r->ativo, k == n) << "ring " << k;
            auto* mark = dynamic_cast<MarkOn3D*>(r->find_child("MarkOn3D"));
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->ativo, k == n) << "ring " << k;
            EXPECT_EQ(is_shown(r->find_child("Mesh")), k >= n) << "ring " << k << ": passed rings are hidden";
        }
        // A report from a ring that is not the next one is no pass.
        if (n < 12) circuit->ring_passed(circuit->ring(n + 1), plane);
        EXPECT_EQ(circuit->collected, n - 1);
        pass(*circuit, *plane);
        EXPECT_EQ(circuit->collected, n);
    }
    // After the last ring every ring is off and hidden, and the next ring stays the last.
    EXPECT_EQ(circuit->active, 12);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_FALSE(shape_on(circuit->ring(k)));
        EXPECT_FALSE(circuit->ring(k)->ativo);
        EXPECT_FALSE(is_shown(circuit->ring(k)->find_child("Mesh")));
    }
    pass(*circuit, *plane);
    EXPECT_EQ(circuit->collected, 12) << "nothing counts once all are passed";
}

TEST_F(CircuitFlight, XpAtTheSetRingsAndTheThrottleAtTwo) {
    ASSERT_NE(open_circuit(), nullptr);
    auto* arrival = dynamic_cast<ArrivingManager*>(world->find_child("ArrivingManager"));
    ASSERT_NE(arrival, nullptr);
    orv::Node* icons = scn->find_child("CanvasTop")->find_node("XP_Instancer");
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(arrival->xpFromFollow, 0) << "no XP when ring 1 becomes the next ring";
    const size_t icons_before = icons->children().size();
    // Passing ring `pass` at `knots`: the XP gathered and the throttle after it.
    const struct {
        int passed;
        double knots;
        double xp;
        double push;  // < 0: the circuit leaves the throttle alone
    } steps[] = {{1, 120, 0, -1},  {2, 200, 10, -1},  {3, 250, 10, -1},   {4, 250, 10, -1},
                 {5, 250, 10, -1}, {6, 250, 20, -1},  {7, 250, 20, -1},   {8, 380, 20, 0.6},
                 {9, 250, 20, -1}, {10, 250, 20, -1}, {11, 240, 30, 0.3}, {12, 240, 30, -1}};
    for (const auto& s : steps) {
        SCOPED_TRACE("passing ring " + std::to_string(s.passed));
        plane->push = 0.9;
        plane->speedKNT = s.knots;
        pass(*circuit, *plane);
        EXPECT_DOUBLE_EQ(arrival->xpFromFollow, s.xp);
        EXPECT_DOUBLE_EQ(plane->push, s.push < 0 ? 0.9 : s.push);
    }
    EXPECT_EQ(icons->children().size(), icons_before + 3) << "one XP icon per XP ring";
}

TEST_F(CircuitFlight, CheckListAndTheLandingThatEndsIt) {
    ASSERT_NE(open_circuit(), nullptr);
    auto* list = dynamic_cast<CheckList*>(scn->check_list.get());
    ASSERT_NE(list, nullptr);
    auto* gear = dynamic_cast<AnimManagerK*>(plane->find_child("AnimManager"));
    ASSERT_NE(gear, nullptr);
    auto* card = dynamic_cast<orv::CanvasItem*>(scn->find_child("CanvasTop")->find_node("AchievePanel"));
    ASSERT_NE(card, nullptr);
    card->hide();  // the intro card closed
    gm->arrivePause = false;
    // The flight model's own updates would set these values back; the test
    // drives the circuit's watch with the plane's figures it sets.
    // In the air with flaps at 45 and the gear down, before ring 12 is the next ring: nothing ticks.
    plane->grounded = false;
    plane->timer_onAir = 30;
    plane->speedKPH = 300;
    plane->currentFlap = 45;
    gear->gearFlag = 0;
    for (int n = 1; n <= 10; ++n) pass(*circuit, *plane);
    circuit->watch_plane();
    EXPECT_FALSE(list->is_ticked("FLAP45"));
    EXPECT_FALSE(list->is_ticked("GEARDW"));
    gear->gearFlag = 1;
    plane->currentFlap = 30;
    pass(*circuit, *plane);  // ring 11: ring 12 is next
    circuit->watch_plane();
    EXPECT_FALSE(list->is_ticked("FLAP45"));
    EXPECT_FALSE(list->is_ticked("GEARDW"));
    plane->currentFlap = 45;
    circuit->watch_plane();
    EXPECT_TRUE(list->is_ticked("FLAP45"));
    EXPECT_FALSE(plane->ckFLAP45);
    EXPECT_FALSE(list->is_ticked("GEARDW"));
    gear->gearFlag = 0;
    circuit->watch_plane();
    EXPECT_TRUE(list->is_ticked("GEARDW"));
    EXPECT_FALSE(plane->ckGEARDW);
    // The last ring passed in the air: nothing ends yet.
    pass(*circuit, *plane);
    circuit->watch_plane();
    EXPECT_FALSE(circuit->ended);
    EXPECT_FALSE(card->visible());
    EXPECT_FALSE(list->is_ticked("LANDED"));
    // On the ground but still fast: not yet.
    plane->ckLANDED = true;
    plane->timer_onAir = 0;
    plane->speedKPH = 60;
    circuit->watch_plane();
    EXPECT_FALSE(circuit->ended);
    plane->speedKPH = 59;
    circuit->watch_plane();
    EXPECT_TRUE(circuit->ended);
    EXPECT_TRUE(card->visible());
    EXPECT_TRUE(gm->arrivePause);
    EXPECT_TRUE(list->is_ticked("LANDED"));
    EXPECT_FALSE(plane->ckLANDED);
    // Shown once: closed, it stays closed.
    card->hide();
    circuit->watch_plane();
    EXPECT_FALSE(card->visible());
    ui.frames(3);
    EXPECT_FALSE(card->visible());
}

TEST_F(CircuitFlight, RingsKeepTheirHeightThroughShiftsAndWithoutGround) {
    ASSERT_NE(open_circuit(), nullptr);
    TotheGround* r = circuit->ring(5);
    const double h = r->world_height();
    // The world shifted back to the origin (up and down too): the ring stays where it was in World.
    world->set_global_position(world->global_position() + glm::vec3(-3000, -250, 1800));
    ui.frames(2);
    EXPECT_NEAR(r->world_height(), h, 1e-3);
    // Passing rings never lifts the others: their rays are off once read.
    for (int n = 1; n <= 6; ++n) pass(*circuit, *plane);
    EXPECT_NEAR(r->world_height(), h, 1e-3);
    // A ring that finds no ground (a reading over nothing) sits `height` above World's zero,
    // wherever the world has been moved.
    orv::RayCast3D* ray = r->ground_ray();
    ASSERT_NE(ray, nullptr);
    ray->set_collision_mask(0);
    ray->set_enabled(true);
    r->_canGo();
    ui.frames(2);
    EXPECT_NEAR(r->world_height(), 60.0, 1e-3);
    EXPECT_FALSE(r->canGo);
    EXPECT_FALSE(ray->is_enabled());
}

TEST_F(CircuitFlight, MoreRingsThanHeightsKeepTheirOwn) {
    ASSERT_NE(open_circuit(), nullptr);
    // A circuit of three rings given two heights.
    auto c = std::make_unique<Circuit>();
    c->set_name("Short");
    c->settings.heights = {0, 40};
    for (int n = 1; n <= 3; ++n) {
        auto ring = orv::instantiate_scene(scenes::kCircuitRing);
        ASSERT_NE(ring, nullptr);
        ring->set_name("wp" + std::to_string(n));
        auto* r3 = dynamic_cast<TotheGround*>(ring.get());
        ASSERT_NE(r3, nullptr);
        r3->height = 25;
        r3->set_position({static_cast<float>(n) * 400.0f, 800.0f, 0.0f});
        c->add_child(std::move(ring));
    }
    orvtest::LogCapture log;
    auto* placed = static_cast<Circuit*>(world->add_child(std::move(c)));
    ui.frames(3);
    ASSERT_EQ(placed->ring_count(), 3);
    EXPECT_TRUE(log.contains("3 rings but 2 heights"));
    EXPECT_NEAR(above_ground(placed->ring(1)), 0, 0.5);
    EXPECT_NEAR(above_ground(placed->ring(2)), 40, 0.5);
    EXPECT_NEAR(above_ground(placed->ring(3)), 25, 0.5) << "past the list: its own height";
}

// Circuit 1 is flown from whatever airport the flight starts at: placed at
// every airport of every world, its rings stand on a path a plane can fly:
// each ring found the ground under it, and along every leg between two
// airborne rings the ground stays well under the straight line between them
// and the line climbs or sinks no steeper than a plane can.
TEST_F(CircuitFlight, CircuitOneFitsTheTerrainAtEveryAirport) {
    int placed = 0;
    for (const WorldMap& map : world_maps()) {
        SCOPED_TRACE(map.scene);
        ASSERT_NE(open_circuit(map.scene), nullptr);
        for (const std::string& code : map.airports) {
            SCOPED_TRACE(code);
            auto* instancer = world->get_node_as<orv::Node3D>(code + "/INSTANCER");
            ASSERT_NE(instancer, nullptr);
            auto c = orv::instantiate_scene(scenes::kFirstCircuit);
            auto* c3d = dynamic_cast<Circuit*>(c.get());
            ASSERT_NE(c3d, nullptr);
            c3d->set_name("Check" + code);
            c3d->set_transform(world->global_transform().affine_inverse() * instancer->global_transform());
            auto* at = static_cast<Circuit*>(world->add_child(std::move(c)));
            ui.frames(3);
            ASSERT_EQ(at->ring_count(), 12);
            double worst_clearance = 1e9, worst_slope = 0;
            for (int n = 1; n <= 12; ++n) {
                TotheGround* r = at->ring(n);
                EXPECT_EQ(r->retries(), TotheGround::kRetries + 1) << "ring " << n << " found the ground";
                EXPECT_NEAR(above_ground(r), at->settings.heights[static_cast<size_t>(n - 1)], 0.5)
                    << "ring " << n;
                if (n == 1) continue;
                const glm::vec3 a = world->to_local(at->ring(n - 1)->global_position());
                const glm::vec3 b = world->to_local(r->global_position());
                const float run = glm::length(glm::vec2(b.x - a.x, b.z - a.z));
                worst_slope = std::max(worst_slope, std::fabs(b.y - a.y) / static_cast<double>(run));
                // Between two rings at cruise height the leg keeps 20 units over the
                // ground; the climb-out and the descent keep clear of it.
                const double low = std::min(at->settings.heights[static_cast<size_t>(n - 2)],
                                            at->settings.heights[static_cast<size_t>(n - 1)]);
                if (low <= 0) continue;  // the take-off roll and the landing
                const double need = low >= 60 ? 20.0 : low * 0.5;
                for (float t = 0.05f; t < 0.96f; t += 0.05f) {
                    const glm::vec3 p = a + (b - a) * t;
                    const double clearance = p.y - ground_below(world->to_global(p));
                    worst_clearance = std::min(worst_clearance, clearance - need);
                    EXPECT_GT(clearance, need) << "leg " << n - 1 << " to " << n << " at " << t;
                }
            }
            EXPECT_LT(worst_slope, 0.1) << "the steepest leg";
            std::printf("[ %s %s: clearance over the need %.0f, slope %.3f ]\n", map.scene.c_str(),
                        code.c_str(), worst_clearance, worst_slope);
            world->remove_child(at);
            ++placed;
        }
    }
    EXPECT_GE(placed, 7);
}

// The training flight's ATC altitudes (the route's points and the runway
// approach point it hands over to) are whole multiples of 25 ft, so the
// altitude the keypad commits can equal them and the NAV check be met.
TEST_F(CircuitFlight, TrainingAltitudesAreMultiplesOf25Feet) {
    ASSERT_NE(fly("training", "A319", "ScenaTraining"), nullptr);
    const Route* route = gm->_dataRoutes.at(gm->route_selected);
    ASSERT_NE(route, nullptr);
    for (const auto& p : route->WAYPOINTS) EXPECT_DOUBLE_EQ(p.y, std::round(p.y)) << p.y * 25 << " ft";
    world = scn->world_node();
    auto* approach = world->get_node_as<orv::Node3D>(route->END + "/AI_RWY/landing/WP3");
    ASSERT_NE(approach, nullptr);
    const double y = world->to_local(approach->global_position()).y;
    EXPECT_NEAR(y * 25, std::round(y) * 25, 1e-3) << "the approach point's altitude " << y * 25 << " ft";
}

}  // namespace
