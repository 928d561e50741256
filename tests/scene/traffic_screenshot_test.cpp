// Pictures of the traffic, drawn offscreen at 1920 x 1080 into the build
// folder ("traffic-screens"): a fleet airliner on short final seen by the
// traffic camera with its info box, the in-flight map with the AI icons and
// the traffic list, and the result sheet with the fleet's rows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/gplay/arrival/ArrivingManager.h"
#include "game/gplay/map/MAPA.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/gplay/traffic/AIManager.h"
#include "game/plane/ai/AIComander.h"
#include "game/plane/ai/FS_AI.h"
#include "offscreen_game.h"
#include "orv/render/color.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "orv/ui/node2d.h"
#include "test_support.h"

namespace {

using namespace orvanta;
namespace fs = std::filesystem;

// Pixels within 30 of a colour in a rectangle of the picture (design units).
size_t pixels_near(const orv::Image& img, const char* hex, float x0, float y0, float w, float h) {
    const orv::Rgba8 c = orv::Color::to_rgba8(orv::Color::from_hex(hex));
    // Scales design units to the real picture size. In a picture 960 wide sx is 0.5, so x0 = 700
    // starts at pixel 350.
    const float sx = img.width() / 1920.0f, sy = img.height() / 1080.0f;
    size_t n = 0;
    for (int y = static_cast<int>(y0 * sy); y < static_cast<int>((y0 + h) * sy); ++y)
        for (int x = static_cast<int>(x0 * sx); x < static_cast<int>((x0 + w) * sx); ++x) {
            const orv::Rgba8 p = img.pixel(x, y);
            // Each channel is compared on its own and the limit is strict: a difference of 29
            // counts, 30 does not. Alpha is ignored.
            if (std::abs(p.r - c.r) < 30 && std::abs(p.g - c.g) < 30 && std::abs(p.b - c.b) < 30) ++n;
        }
    return n;
}

std::string label(orv::Node* n) {
    auto* l = dynamic_cast<orv::Label*>(n);
    return l ? l->text() : "<none>";
}

// A route of Scena_SEA's VIC approach: point 1 well before WP3, point 2 just before it.
int add_approach_route(GameManager& g, orv::Node3D& world) {
    // The nodes exist only in a loaded world. Returns -1 when either is missing, otherwise the new
    // route's index in the list.
    auto* wp3 = world.get_node_as<orv::Node3D>("VIC/AI_RWY/landing/WP3");
    auto* wp0 = world.get_node_as<orv::Node3D>("VIC/AI_RWY/landing/WP0");
    if (!wp3 || !wp0) return -1;
    const glm::vec3 p3 = world.to_local(wp3->global_position()), p0 = world.to_local(wp0->global_position());
    const glm::vec3 dir = glm::normalize(glm::vec3(p0.x - p3.x, 0, p0.z - p3.z));
    Route r = g.routes().front();
    r.START = "XXX";
    r.END = "VIC";
    r.MAP = "Scena_SEA";
    r.WAYPOINTS = {glm::dvec3(p3 - dir * 3000.0f), glm::dvec3(p3 - dir * 2200.0f),
                   glm::dvec3(p3 - dir * 700.0f), glm::dvec3(p0)};
    // Replaces the heights taken from WP3 with absolute ones: 100, 100 and 95, after which the
    // route drops to WP0's own height.
    r.WAYPOINTS[0].y = r.WAYPOINTS[1].y = 100;
    r.WAYPOINTS[2].y = 95;
    r.SPDTARGET = {1.5, 1.5, 1.4, 1.0};
    g.gmData_routes.push_back(r);
    g._dataRoutes.install(&g.gmData_routes);
    const int index = static_cast<int>(g.gmData_routes.size()) - 1;
    g.gmData_routes.back().ID = index;
    return index;
}

TEST(TrafficScreenshot, ShortFinalMapAndResultSheet) {
    // Declared before the engine, so it is destroyed after it and the folder outlives the game
    // that uses it.
    orvtest::TempDir user;
    orvtest::use_real_content();
    auto engine = orvtest::offscreen_game(user.str());
    ASSERT_NE(engine, nullptr);
    if (!engine->renders()) GTEST_SKIP() << "no offscreen GL on this machine";
    orv::SceneTree& tree = engine->tree();
    GameManager* gm = orvtest::game_manager(*engine);
    orv::TranslationServer::get().set_locale("en");
    // Seeded before the career is reset and the routes are generated, so both draw the same
    // numbers in each run.
    gm->rng.seed(41);
    gm->reset_data();
    gm->data["company_ID"] = 2;
    gm->run_route_generator();
    // Three airliners: the flown A319 and two more flying as traffic.
    Fleet fleet(gm->data);
    for (int id : {8, 0, 3}) {
        FleetSlot s;
        s.id = id;
        s.condition = {100.0, 100.0, 100.0};
        s.crew = {"0/1/2/3/4/5/60/70/80/0", "0/1/2/3/4/5/60/70/80/0", "0/1/2/3/4/5/60/70/80",
                  "0/1/2/3/4/5/60/70/80"};
        s.prefix = "PR-" + std::to_string(id);
        fleet.add(s);
    }
    FlightLaunch launch;
    launch.map = "Scena_SEA";
    launch.mode = "route";
    launch.plane = "A319";
    ASSERT_TRUE(prepare_flight(*gm, launch, nullptr));
    // This first load serves to read the runway's nodes for the approach route. The scene is
    // loaded again below, once the fleet and its routes are set, and scn must then be fetched
    // anew.
    ASSERT_TRUE(tree.change_scene_now(flight_scene_path("Scena_SEA")));
    auto* scn = dynamic_cast<Scn_Scene*>(tree.current_scene());
    ASSERT_NE(scn, nullptr);
    const int approach = add_approach_route(*gm, *scn->world_node());
    ASSERT_GE(approach, 0);
    // Slots of the three airliners added above, in the order A319, CV240, Fokker70. The routes
    // below match them by position, so the CV240 gets the approach.
    gm->fleetList = {3, 4, 5};
    gm->fleetRoutes = {gm->route_selected, approach, gm->route_selected + 1};
    // arrayIDX is the slot of the flown A319, playerinFleet its position in fleetList.
    gm->arrayIDX = 3;
    gm->playerinFleet = 0;
    gm->passagersCount = 60;
    gm->earnings = std::round(980 * 60 * 1.4);
    gm->crewAtt = 70;
    ASSERT_TRUE(tree.change_scene_now(flight_scene_path("Scena_SEA")));
    scn = dynamic_cast<Scn_Scene*>(tree.current_scene());
    ASSERT_NE(scn, nullptr);
    // The traffic joins the scene in a deferred pass, so a few frames must run before the
    // manager's lists are read.
    engine->step(3);
    auto* manager = dynamic_cast<AIManager*>(scn->world_node()->find_child("AIManager"));
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->fleetList, (std::vector<int>{4, 5}));
    FS_AI* cv240 = manager->aiPlanes.front().get();
    ASSERT_NE(cv240, nullptr);
    AIComander* pilot = cv240->get_node_as<AIComander>("AIComander");
    // Fly (without drawing) until the CV240 is past WP1, on short final.
    for (int i = 0; i < 60 * 60 * 10 / 8 && pilot->pilot().nextWpString != "WP0" && !pilot->arrived(); ++i)
        tree.iteration(8.0 / 60.0);
    // The loop gives up after 4500 steps of 8/60 s, which is 600 s, or when the plane has arrived.
    // This check tells those endings from the wanted one.
    ASSERT_EQ(pilot->pilot().nextWpString, "WP0");
    // Single ticks from here on, for at most 3600 / 60 = 60 s: with 8 ticks to a step the plane
    // could sink well past the wanted height between two checks.
    for (int i = 0; i < 60 * 60 && !pilot->arrived() && cv240->flight().timer_onAir > 0.0; ++i) {
        tree.iteration(1.0 / 60.0);
        if (cv240->flight().alt < 320) break;  // about 70 ft above the field
    }
    // The traffic camera on it.
    for (size_t i = 0; i < scn->cycleCam.size() && scn->focus_plane() != cv240; ++i) scn->traffic_cycle();
    // The loop steps at most once per cycle entry, so it ends even if the plane is not found, and
    // the failure shows here.
    ASSERT_EQ(scn->focus_plane(), cv240);
    // The outside camera behind the plane, looking down the approach.
    if (auto* rig = scn->world_node()->get_node_as<orv::Node3D>("orbit")) {
        rig->set_rotation_degrees({0.0f, cv240->rotation_degrees().y - 180.0f, 0.0f});
        if (auto* gear = rig->get_node_as<orv::Node3D>("gear"))
            gear->set_rotation_degrees({-8.0f, 0.0f, 0.0f});
    }
    engine->step(20);
    const fs::path out = fs::path(ORV_TEST_BINARY_DIR) / "traffic-screens";
    fs::create_directories(out);
    const orv::Image final_shot = engine->capture();
    ASSERT_FALSE(final_shot.empty());
    EXPECT_TRUE(final_shot.save_png((out / "short_final.png").string()));
    orv::Node* box = scn->find_node("PanelAI");
    EXPECT_EQ(label(box->get_node("VBox/HBox/VBox/LabelPlane")), "CV240");
    EXPECT_EQ(label(box->get_node("VBox/HBox/VBox/LabelTo")), "to -> VIC");
    // The frame is looked for in x 700 to 1220 and y 886 to 1036, in design units.
    EXPECT_GT(pixels_near(final_shot, "#8ec07c", 700, 886, 520, 150), 500u) << "the info box's frame";

    // The map with the traffic.
    scn->traffic_close();
    scn->map_toggle();
    engine->step(2);
    // The view dragged to the CV240's icon.
    auto* mapa = dynamic_cast<MAPA*>(scn->find_node("MAPA"));
    ASSERT_NE(mapa, nullptr);
    auto* icon = dynamic_cast<orv::Node2D*>(manager->aiIcons.front().get());
    ASSERT_NE(icon, nullptr);
    // Moves the picture against the icon's offset, scaled like the map: an icon at (200, -100) at
    // scale 2 needs (-400, 200).
    mapa->set_picture_position(-icon->position * mapa->scale());
    engine->step(40);
    const orv::Image map_shot = engine->capture();
    EXPECT_TRUE(map_shot.save_png((out / "map_traffic.png").string()));
    EXPECT_GT(pixels_near(map_shot, "#ffb900", 340, 170, 900, 716), 20u) << "AI icons on the map";
    orv::Node* rows = scn->find_node("Lista");
    ASSERT_NE(rows, nullptr);
    // One row for each AI plane and one for the player.
    EXPECT_EQ(rows->child_count(), static_cast<int>(manager->aiPlanes.size()) + 1);

    // The result sheet with the two fleet rows.
    scn->close_map();
    auto* am = dynamic_cast<ArrivingManager*>(scn->world_node()->find_child("ArrivingManager"));
    ASSERT_NE(am, nullptr);
    am->arrived_routeFlight();
    // Gives the sheet 120 frames to appear before the picture is taken.
    engine->step(120);
    const orv::Image sheet_shot = engine->capture();
    EXPECT_TRUE(sheet_shot.save_png((out / "result_fleet_rows.png").string()));
    orv::Node* list = scn->find_node("lista");
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 2; ++i) {
        // Row "1" is the player's, so the fleet's planes start at "2", in the order of
        // my_aiPssgrs.
        orv::Node* row = list->find_child(std::to_string(i + 2));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(label(row->get_node("PssgLBL")),
                  std::to_string(manager->my_aiPssgrs[static_cast<size_t>(i)]));
    }
}

}  // namespace
