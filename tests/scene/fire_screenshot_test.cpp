// Pictures of a fire-fighting flight drawn offscreen: the water bomber over
// the burning fires with the fire panel and the radar, then a load of water
// falling from it. The pictures are checked for the fires' and the water's
// colours where they must show.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/trigonometric.hpp>

#include "game/data/game_manager.h"
#include "game/gplay/circuits/TotheGround.h"
#include "game/gplay/fire/WildFireMaster.h"
#include "game/gplay/fire/waterLoad2.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/gplay/scene/rules/flight_scene_rules.h"
#include "game/plane/model/flight_attitude.h"
#include "game/plane/parts/FS.h"
#include "offscreen_game.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "test_support.h"
#include "ui_driver.h"

namespace fs = std::filesystem;

namespace {

using namespace orvanta;

// Pixels in a box of the picture (design coordinates) whose colour `is` accepts.
template <class F>
int count_pixels(const orv::Image& img, int x0, int y0, int x1, int y1, F is) {
    const float sx = img.width() / 1920.0f, sy = img.height() / 1080.0f;
    int n = 0;
    for (int y = int(y0 * sy); y < int(y1 * sy); ++y)
        for (int x = int(x0 * sx); x < int(x1 * sx); ++x) {
            const auto c = img.pixel(x, y);
            n += is(c.r, c.g, c.b);
        }
    return n;
}

TEST(FireScreenshot, FiresWithTheirPanelAndAWaterDrop) {
    orvtest::TempDir user;
    orvtest::use_real_content();
    auto engine = orvtest::offscreen_game(user.str(), 1280, 720);
    ASSERT_NE(engine, nullptr);
    if (!engine->renders()) GTEST_SKIP() << "no offscreen GL on this machine";
    auto& tree = engine->tree();
    auto* gm = orvtest::game_manager(*engine);
    orv::TranslationServer::get().set_locale("en");
    ASSERT_TRUE(tree.input().load_map_file(*orv::content().resolve("input_map.json")));
    gm->rng.seed(7);
    gm->load_game();
    gm->data["player"]["fireflights"] = 8;  // a harder flight: more fires
    FlightLaunch launch;
    launch.map = "Scena_SEA";
    launch.mode = "fire";
    launch.plane = "A-26C";
    std::string error;
    ASSERT_TRUE(prepare_flight(*gm, launch, &error)) << error;
    ASSERT_TRUE(tree.change_scene_now(flight_scene_path(launch.map)));
    auto* scn = dynamic_cast<Scn_Scene*>(tree.current_scene());
    ASSERT_NE(scn, nullptr);
    orvtest::UiDriver ui{tree};
    // The intro card, dismissed; then the fires come down.
    engine->step(60 * 10);
    ASSERT_TRUE(ui.click("CanvasTop/AchievePanel/btn_goTraining"));
    auto* mission = dynamic_cast<WildFireMaster*>(scn->world_node()->find_child("WildFireMaster"));
    ASSERT_NE(mission, nullptr);
    std::vector<TotheGround*> fires;
    for (int i = 0; i < 60 * 60 && fires.empty(); ++i) {
        engine->step(1);
        if (mission->extraFires > 0 || mission->fires_placed() == 0) continue;
        bool down = true;
        for (const auto& c : mission->children())
            if (auto* f = dynamic_cast<TotheGround*>(c.get())) down = down && f->visible() && !f->canGo;
        if (!down) continue;
        for (const auto& c : mission->children())
            if (auto* f = dynamic_cast<TotheGround*>(c.get())) fires.push_back(f);
    }
    ASSERT_GE(fires.size(), 2u);
    // The plane held in the air 300 units short of the first fire, heading for it.
    auto* plane = dynamic_cast<FS*>(scn->player_node());
    ASSERT_NE(plane, nullptr);
    plane->set_physics_process(false);
    orv::Node3D* world = scn->world_node();
    const glm::vec3 fire = world->to_local(fires.front()->global_position());
    glm::vec3 centre{0.0f};
    for (TotheGround* f : fires) centre += world->to_local(f->global_position());
    centre /= static_cast<float>(fires.size());
    const glm::vec3 from = centre + glm::vec3(-220.0f, 45.0f, -220.0f);
    plane->xform.origin = from;
    set_attitude_degrees(plane->xform,
                         {8.0f, glm::degrees(std::atan2(centre.x - from.x, centre.z - from.z)), 0.0f});
    plane->set_transform(plane->xform);
    plane->timer_onAir = 30;
    plane->grounded = false;
    for (int i = 0; i < 3 && scn->current_view() != CamView::Cockpit; ++i) scn->camera_cycle();
    engine->step(60 * 7);  // the checks count the fires, the radar shows its dots

    const fs::path out = fs::path(ORV_TEST_BINARY_DIR) / "fire-screens";
    fs::create_directories(out);
    const orv::Image burning = engine->capture();
    ASSERT_FALSE(burning.empty());
    EXPECT_TRUE(burning.save_png((out / "fires_and_panel.png").string()));
    auto flame = [](int r, int g, int b) { return r > 200 && g > 60 && g < 200 && b < 90; };
    EXPECT_GT(count_pixels(burning, 300, 250, 1620, 1000, flame), 100) << "the fires ahead";
    EXPECT_GT(count_pixels(burning, 500, 40, 1400, 140, flame), 20) << "the countdown in the fire panel";

    // A load let go, seen by the fly-by camera beside the plane's path.
    (void)fire;
    for (int i = 0; i < 3 && scn->current_view() != CamView::FlyBy; ++i) scn->camera_cycle();
    scn->set_passBYCam();
    plane->speed = 8000;  // about 290 km/h: the load keeps that motion as it falls
    engine->step(30);
    tree.input().action_press("water");
    engine->step(1);
    tree.input().action_release("water");
    engine->step(30);
    ASSERT_NE(world->find_child("waterLoad2"), nullptr) << "a load dropped";
    const orv::Image drop = engine->capture();
    EXPECT_TRUE(drop.save_png((out / "water_drop.png").string()));
    auto water = [](int r, int g, int b) { return r > 170 && g > 195 && b > 215 && b >= r; };
    EXPECT_GT(count_pixels(drop, 200, 150, 1720, 1000, water), 50) << "the falling water";
}

}  // namespace
