// The route flight in the air, headless: the waypoint triggers and runway
// approach points in the real Scena_SEA flight scene (only the player's plane
// counts; the last legs press the flaps one tick at a time and set the
// throttle), and the co-pilot on a bare plane rig (heading and altitude
// hold, the 12-s re-aim).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "flight_game_fixture.h"
#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/gplay/hud/UIControl.h"
#include "game/gplay/route/WP.h"
#include "game/gplay/route/WP_Rwy.h"
#include "game/gplay/route/register_route_air.h"
#include "game/gplay/route/rules/waypoint_rules.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/plane/parts/CoPilot.h"
#include "game/plane/parts/FS.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/os.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/gui.h"
#include "orv/ui/range.h"
#include "test_support.h"
#include "ui_driver.h"

namespace {

using namespace orvanta;

// Reads through whatever content roots are set at the moment of the call. SetUp calls it before it
// switches roots, so the results come from the real scenes rather than from the patched copies.
// The path has to resolve, since the result is dereferenced at once.
orv::Value read_json(const std::string& rel) {
    std::ifstream f(*orv::content().resolve(rel));
    std::stringstream ss;
    ss << f.rdbuf();
    return orv::Value::parse(ss.str());
}

// Looks at direct children only and returns the first match, or null when there is no such child
// or no children list at all. The pointer leads into the parsed document itself, so a change made
// through it ends up in the text that dump() writes later.
orv::Value* child_named(orv::Value& n, const std::string& name) {
    if (!n.contains("children")) return nullptr;
    for (auto& c : n["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

class RouteAir : public ::testing::Test {
protected:
    // The order matters: the real scenes are read and patched first, then written under the same
    // relative paths in a temporary directory, and only then do the content roots change and the
    // game boot, so scenes loaded from there on are the patched copies.
    void SetUp() override {
        orv::register_engine_classes();
        register_route_air_classes();
        orvtest::use_real_content();
        // The scenes as this round's scripts expect them, ahead of the real ones.
        orv::Value wp = read_json("Scenes/TerrainNodes/WP.scene.json");
        wp["script"] = "WP";
        orv::Value airport = read_json("Scenes/TerrainNodes/Airport.scene.json");
        if (orv::Value* rwy = child_named(airport, "AI_RWY"))
            if (orv::Value* landing = child_named(*rwy, "landing"))
                for (int i = 0; i < 4; ++i)
                    if (orv::Value* p = child_named(*landing, "WP" + std::to_string(i)))
                        (*p)["script"] = "WP_Rwy";
        orv::Value plane = read_json("Assets/Fabs/Airliners/A319/A319.scene.json");
        if (orv::Value* cp = child_named(plane, "CoPilot")) {
            (*cp)["type"] = "Node3D";
            (*cp)["script"] = "CoPilot";
        }
        stand_ins.write("Scenes/TerrainNodes/WP.scene.json", wp.dump());
        stand_ins.write("Scenes/TerrainNodes/Airport.scene.json", airport.dump());
        stand_ins.write("Assets/Fabs/Airliners/A319/A319.scene.json", plane.dump());
        stand_ins.write("Scenes/GamesScenes/CoPilotRig.scene.json",
                        R"({"name": "CoPilotRig", "type": "Node3D",
          "children": [{"name": "World", "type": "Node3D", "children": [
            {"name": "SeaLevel", "type": "Node3D"},
            {"name": "player", "type": "Node3D", "children": [
              {"name": "CoPilot", "type": "Node3D", "script": "CoPilot"}]}]}]})");
        orv::content().set_roots(
            {stand_ins.str(), std::string(ORV_TEST_CONTENT_GEN), orvtest::source_content_dir()});
        gm = flighttest::boot_game_for_flights(tree, gui, user);
        ASSERT_NE(gm, nullptr);
    }

    // Goes through the launch code first, then fills scn, player and route, which the helpers
    // below dereference unchecked. Null means that some step failed, so tests assert on the result
    // before they go on.
    Scn_Scene* fly_route() {
        FlightLaunch launch;
        launch.mode = "route";
        std::string error;
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return void and cannot
        // be used in a function that returns a pointer.
        EXPECT_TRUE(prepare_flight(*gm, launch, &error)) << error;
        if (!tree.change_scene_now(flight_scene_path(launch.map))) return nullptr;
        scn = dynamic_cast<Scn_Scene*>(tree.current_scene());
        if (!scn) return nullptr;
        player = dynamic_cast<FS*>(scn->world_node()->find_child("player"));
        route = gm->_dataRoutes.at(gm->route_selected);
        return player && route ? scn : nullptr;
    }
    WP* waypoint(int n) const {
        for (const auto& c : scn->world_node()->children())
            if (auto* wp = dynamic_cast<WP*>(c.get()); wp && wp->wpNumber == n) return wp;
        return nullptr;
    }
    orv::Node3D* destination_point(int n) const {
        orv::Node* airport = scn->world_node()->find_child(route->END);
        return airport
                   ? dynamic_cast<orv::Node3D*>(airport->get_node("AI_RWY/landing/WP" + std::to_string(n)))
                   : nullptr;
    }
    // Approach points sit deep inside the airport scene, while nextWP is expressed in the world
    // node's own space. Undoing the world's transform makes the two comparable wherever the world
    // node itself stands.
    glm::vec3 in_world(const orv::Node3D* n) const {
        return scn->world_node()->global_transform().xform_inv(n->global_position());
    }

    // Members are destroyed in reverse order, so the tree goes before the directories that its
    // scenes and saves use. gui and ui are built from the tree and must stay declared after it.
    orvtest::TempDir stand_ins, user;
    orv::SceneTree tree;
    orv::Gui gui{tree};
    orvtest::UiDriver ui{tree};
    GameManager* gm = nullptr;
    Scn_Scene* scn = nullptr;
    FS* player = nullptr;
    const Route* route = nullptr;
};

// --- waypoint triggers ----------------------------------------------------------------------

TEST_F(RouteAir, WaypointOnePerRoutePointSizedByItsScale) {
    ASSERT_NE(fly_route(), nullptr);
    const int N = static_cast<int>(route->WAYPOINTS.size());
    ASSERT_GE(N, 5);
    for (int n = 0; n < N; ++n) {
        WP* wp = waypoint(n);
        ASSERT_NE(wp, nullptr) << n;
        EXPECT_EQ(wp->waypoints.size(), route->WAYPOINTS.size());
        auto* marker = dynamic_cast<orv::Node3D*>(wp->find_child("Marker"));
        ASSERT_NE(marker, nullptr);
        EXPECT_NEAR(marker->scale().x, wp->escala, 1e-3);
    }
}

TEST_F(RouteAir, WaypointIgnoresEveryBodyButThePlayersPlane) {
    ASSERT_NE(fly_route(), nullptr);
    WP* wp = waypoint(0);
    ASSERT_NE(wp, nullptr);
    auto stranger = std::make_unique<orv::KinematicBody3D>();
    stranger->set_name("AI_A319_1");
    auto ai = std::make_unique<orv::KinematicBody3D>();
    ai->set_name("player");  // even a plane of that name elsewhere is not the player
    ai->add_to_group("AIPlanes");
    // Values the handler would overwrite: a counted entry sets ajusteON to false and currentWP to
    // 0, so the odd -7 shows whether anything was written.
    gm->ajusteON = true;
    gm->currentWP = -7;
    scn->wp_mssg = false;
    for (orv::Node* body : {static_cast<orv::Node*>(stranger.get()), static_cast<orv::Node*>(ai.get())}) {
        wp->on_body_entered(body);
        EXPECT_TRUE(gm->ajusteON);
        EXPECT_EQ(gm->currentWP, -7);
        EXPECT_TRUE(wp->canSpeak);
        EXPECT_FALSE(scn->wp_mssg);
    }

    // The player's plane gets the instruction for the leg to point 1, once.
    wp->on_body_entered(player);
    const glm::dvec3 p0 = route->WAYPOINTS[0], p1 = route->WAYPOINTS[1];
    EXPECT_FALSE(gm->ajusteON);
    EXPECT_EQ(gm->currentWP, 0);
    EXPECT_FALSE(wp->canSpeak);
    EXPECT_TRUE(scn->wp_mssg);
    EXPECT_FLOAT_EQ(gm->nextWP.x, static_cast<float>(p1.x));
    // nextWP is a flat map position: its y holds the world's z, while the height goes to
    // nextWP_Alt at 25 ft per unit, so a point at y = 200 gives 5000.
    EXPECT_FLOAT_EQ(gm->nextWP.y, static_cast<float>(p1.z));
    EXPECT_DOUBLE_EQ(gm->nextWP_Alt, p1.y * 25.0);
    EXPECT_DOUBLE_EQ(gm->nexWPSpeed, route->SPDTARGET[1]);
    const double bearing = compass_bearing({float(p0.x), float(p0.z)}, {float(p1.x), float(p1.z)});
    EXPECT_NEAR(scn->angulo, bearing, 1e-6);

    scn->wp_mssg = false;
    // A value other than 0 makes the second entry visible: the waypoint still records itself as
    // the current one, but canSpeak is spent and no new message goes out.
    gm->currentWP = 3;
    wp->on_body_entered(player);
    EXPECT_EQ(gm->currentWP, 0);
    EXPECT_FALSE(scn->wp_mssg) << "each waypoint speaks once";
}

TEST_F(RouteAir, WaypointInFreeFlightOnlyClearsTheReaim) {
    ASSERT_NE(fly_route(), nullptr);
    gm->freeFlightMode = true;
    gm->ajusteON = true;
    gm->currentWP = -1;
    waypoint(1)->on_body_entered(player);
    EXPECT_FALSE(gm->ajusteON);
    EXPECT_EQ(gm->currentWP, -1);
    EXPECT_TRUE(waypoint(1)->canSpeak);
}

// The rows share one flight and run in order, because each press adds one flap step to the last:
// 15, then 30, then 45. The last row also sets finalLeg, which the checks after the loop depend
// on.
TEST_F(RouteAir, WaypointLastLegsStepTheFlapsWithOneTickPressesAndSetTheThrottle) {
    ASSERT_NE(fly_route(), nullptr);
    const int N = static_cast<int>(route->WAYPOINTS.size());
    auto* hud = dynamic_cast<UIControl*>(scn->find_node("UIControl"));
    orv::HSlider* slider = hud ? hud->push_slider.get() : nullptr;
    const struct {
        int from_end;
        double knots;
        double flaps_after;
        double throttle;  // < 0: left as it was
        bool final_leg;
    } steps[] = {
        {4, 280, 15, -1, false},  // flap step only
        {3, 280, 30, 0.35, false},
        {2, 200, 45, 0.4, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE("N-" + std::to_string(s.from_end));
        player->push = 0.9;
        player->speedKNT = s.knots;
        waypoint(N - s.from_end)->on_body_entered(player);
        EXPECT_TRUE(tree.input().is_action_pressed("flap_inc")) << "pressed on entry";
        if (s.throttle < 0) {
            EXPECT_DOUBLE_EQ(player->push, 0.9);
        } else {
            EXPECT_DOUBLE_EQ(player->push, s.throttle);
            if (slider) {
                EXPECT_DOUBLE_EQ(slider->value(), s.throttle);
            }
        }
        EXPECT_EQ(gm->finalLeg, s.final_leg);
        // The handler only presses the action; the flaps are read after frames have run. Three
        // frames leave room for the press to be taken up once and released again.
        ui.frames(3);
        EXPECT_FALSE(tree.input().is_action_pressed("flap_inc")) << "never left held";
        EXPECT_DOUBLE_EQ(player->currentFlap, s.flaps_after);
    }
    // The final leg aims at the destination's outer approach point.
    orv::Node3D* wp3 = destination_point(3);
    ASSERT_NE(wp3, nullptr);
    const glm::vec3 p = in_world(wp3);
    EXPECT_NEAR(gm->nextWP.x, p.x, 1e-2);
    EXPECT_NEAR(gm->nextWP.y, p.z, 1e-2);
    EXPECT_NEAR(gm->nextWP_Alt, p.y * 25.0, 1e-2);
    EXPECT_DOUBLE_EQ(gm->nexWPSpeed, 1.2);

    // Flaps already at 45: no press; and nothing more once the final leg runs.
    waypoint(N - 1)->on_body_entered(player);
    EXPECT_FALSE(tree.input().is_action_pressed("flap_inc"));
    // The waypoint still records itself as current, yet the aim stays on the approach point,
    // unlike the same waypoint entered before the final leg, which clears nextWP.
    EXPECT_EQ(gm->currentWP, N - 1);
    EXPECT_NEAR(gm->nextWP.x, p.x, 1e-2);
}

TEST_F(RouteAir, WaypointLastPointBeforeTheFinalLegSendsTheClosingInstruction) {
    ASSERT_NE(fly_route(), nullptr);
    const int N = static_cast<int>(route->WAYPOINTS.size());
    gm->nextWP = {5.0f, 5.0f};
    waypoint(N - 1)->on_body_entered(player);
    EXPECT_FALSE(gm->finalLeg);
    EXPECT_EQ(gm->nextWP, glm::vec2(0.0f));
    EXPECT_DOUBLE_EQ(gm->nextWP_Alt, 0.0);
    EXPECT_TRUE(scn->wp_mssg);
    EXPECT_DOUBLE_EQ(scn->angulo, 270.0);
}

// --- runway approach points -----------------------------------------------------------------

TEST_F(RouteAir, ApproachPointsHandOverInwardsOnTheFinalLegOnly) {
    ASSERT_NE(fly_route(), nullptr);
    auto point = [&](int n) { return dynamic_cast<WP_Rwy*>(destination_point(n)); };
    for (int n = 0; n < 4; ++n) ASSERT_NE(point(n), nullptr) << "WP" << n << " carries its script";

    // Outside the final leg nothing changes.
    gm->finalLeg = false;
    gm->nextWP = {1.0f, 2.0f};
    player->push = 0.9;
    player->speedKNT = 200;
    point(3)->on_body_entered(player);
    EXPECT_EQ(gm->nextWP, glm::vec2(1.0f, 2.0f));
    EXPECT_DOUBLE_EQ(player->push, 0.9);

    gm->finalLeg = true;
    // Another body crossing the point changes none of the player's values.
    orv::KinematicBody3D other;
    other.add_to_group("AIPlanes");
    point(3)->on_body_entered(&other);
    EXPECT_EQ(gm->nextWP, glm::vec2(1.0f, 2.0f));

    const struct {
        int n;
        bool throttle;
    } cases[] = {{3, true}, {2, false}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("WP" + std::to_string(c.n));
        player->push = 0.9;
        point(c.n)->on_body_entered(player);
        // Each point hands over to the next one in: WP3 aims at WP2, WP2 at WP1, WP1 at WP0. The
        // speed target comes from the point crossed, not from the one ahead, and only WP3 changes
        // the throttle.
        const glm::vec3 next = in_world(destination_point(c.n - 1));
        EXPECT_NEAR(gm->nextWP.x, next.x, 1e-2);
        EXPECT_NEAR(gm->nextWP.y, next.z, 1e-2);
        EXPECT_NEAR(gm->nextWP_Alt, next.y * 25.0, 1e-2);
        EXPECT_DOUBLE_EQ(gm->nexWPSpeed, point(c.n)->speedTarget);
        EXPECT_DOUBLE_EQ(player->push, c.throttle ? 0.4 : 0.9);
    }
    const glm::vec2 before = gm->nextWP;
    point(0)->on_body_entered(player);
    EXPECT_EQ(gm->nextWP, before) << "WP0 has no next point";
}

// --- the co-pilot ----------------------------------------------------------------------------

class RouteAirCoPilot : public RouteAir {
protected:
    // Puts the flags the co-pilot tests rely on into a known state, since the re-aim test opens
    // the rig once per row and switches free flight on in one of them.
    void open_rig() {
        ASSERT_TRUE(tree.change_scene_now("Scenes/GamesScenes/CoPilotRig"));
        plane = dynamic_cast<orv::Node3D*>(tree.current_scene()->find_node("player"));
        copilot = dynamic_cast<CoPilot*>(tree.current_scene()->find_node("CoPilot"));
        ASSERT_TRUE(plane && copilot);
        gm->currentSCN = 2;
        gm->RadioCompassMode = true;
        // The beacon never enters the tree; the co-pilot only needs a handle that still resolves
        // to a live node.
        gm->adf = beacon.handle();
        gm->freeFlightMode = false;
        gm->arrivePause = false;
    }
    // A frame need not run exactly one physics tick, so this runs frames until the tick counter
    // has moved on by n. The guard caps the wait at 4n + 10 frames, 14 for a single tick, so a
    // clock that stands still fails the assertion instead of looping for ever.
    void ticks(uint64_t n) {
        const uint64_t end = tree.clock().physics_ticks + n;
        for (uint64_t guard = 0; tree.clock().physics_ticks < end && guard < 4 * n + 10; ++guard)
            ui.frames(1);
        ASSERT_GE(tree.clock().physics_ticks, end);
    }
    orv::Node beacon;
    orv::Node3D* plane = nullptr;
    CoPilot* copilot = nullptr;
};

TEST_F(RouteAirCoPilot, HoldsAltitudeAndTurnsTowardsTheSetHeading) {
    open_rig();
    // 5000 ft set; the plane at 5000 ft, on a heading of 90 (yaw 90), course 120.
    plane->set_position({0.0f, static_cast<float>(5000.0 / (3.28 / 2 * 15)), 0.0f});
    plane->set_rotation_degrees({0.0f, 90.0f, 0.0f});
    // The setting counts in steps of 25 ft, so 200 is 5000 ft. The plane's height uses 24.6 ft per
    // unit, which puts 5000 ft at y of about 203.25.
    gm->setAlt = 200;
    gm->setHDG = 120;
    ticks(1);  // off for a tick: the hold starts from the plane's own attitude
    gm->CoPilot_Mode = true;
    ticks(180);
    EXPECT_TRUE(gm->CoPilot_Mode);
    EXPECT_DOUBLE_EQ(copilot->pitchTarget, 0.0);
    // Heading is 180 minus yaw, so yaw 90 is heading 90 and the course lies 30 degrees to the
    // right. The target stays at 30 although the nose has begun to turn.
    EXPECT_DOUBLE_EQ(copilot->bnkTarget, 30.0);
    const glm::vec3 r = plane->rotation_degrees();
    EXPECT_GT(r.z, 0.0f) << "right bank";
    EXPECT_LT(r.y, 90.0f) << "the bank turns the nose right";
    EXPECT_NEAR(r.x, 0.0f, 1e-3);

    // Below the set altitude by more than 100 ft it noses up.
    plane->set_position({0.0f, 100.0f, 0.0f});
    // y = 100 is about 2460 ft, far more than 100 ft under the setting. A negative pitch is nose
    // up here, hence the -8 target.
    ticks(60);
    EXPECT_DOUBLE_EQ(copilot->pitchTarget, -8.0);
    EXPECT_LT(plane->rotation_degrees().x, 0.0f);
}

TEST_F(RouteAirCoPilot, OffItFollowsThePlaneAndWithoutABeaconItHandsBack) {
    open_rig();
    plane->set_rotation_degrees({3.0f, 40.0f, -7.0f});
    gm->CoPilot_Mode = false;
    ticks(2);
    EXPECT_NEAR(copilot->rotX, 3.0, 1e-3);
    EXPECT_NEAR(copilot->ry, 40.0, 1e-3);
    EXPECT_NEAR(copilot->rotZ, -7.0, 1e-3);

    // An empty handle stands for a lost beacon: in radio compass mode one tick is enough for the
    // co-pilot to switch itself off.
    gm->adf = orv::Handle<orv::Node>();
    gm->CoPilot_Mode = true;
    ticks(1);
    EXPECT_FALSE(gm->CoPilot_Mode);

    // In plain navigation mode the flag stays on but nothing flies the plane.
    gm->RadioCompassMode = false;
    gm->CoPilot_Mode = true;
    plane->set_rotation_degrees({3.0f, 40.0f, -7.0f});
    // The beacon handle is still empty, so the mode staying on shows that the beacon is checked
    // only in radio compass mode.
    ticks(30);
    EXPECT_TRUE(gm->CoPilot_Mode);
    EXPECT_NEAR(plane->rotation_degrees().z, -7.0f, 1e-3);
}

TEST_F(RouteAirCoPilot, ReaimsEveryTwelveSecondsOnlyWhenAllowed) {
    const struct {
        const char* name;
        bool ajusteON, free_flight, copilot_on;
        int heading_after;
    } cases[] = {
        {"route, instruction entered", true, false, true, 90},
        {"instruction not entered yet", false, false, true, 0},
        {"free flight", true, true, true, 0},
        {"co-pilot off", true, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_rig();
        // 203 units at 24.6 ft are about 4994 ft, inside the 100 ft band around the set 5000, so
        // the altitude hold stays out of the way.
        plane->set_position({0.0f, 203.0f, 0.0f});
        plane->set_rotation_degrees({0.0f, 180.0f, 0.0f});  // heading 0, on the set heading
        gm->setHDG = 0;
        gm->setAlt = 200;
        gm->nextWP = {1000.0f, 0.0f};  // due east
        gm->ajusteON = c.ajusteON;
        gm->freeFlightMode = c.free_flight;
        gm->CoPilot_Mode = c.copilot_on;
        // The count restarts in each row. At 60 ticks a second the two runs end at 11.5 s and
        // about 12.5 s, one on each side of a single 12-s re-aim.
        copilot->timer = 0;
        const double dt = tree.physics_delta();
        ticks(static_cast<uint64_t>(11.5 / dt));  // under 12 s
        EXPECT_EQ(gm->setHDG, 0);
        ticks(static_cast<uint64_t>(1.0 / dt));
        EXPECT_EQ(gm->setHDG, c.heading_after);
    }
}

}  // namespace
