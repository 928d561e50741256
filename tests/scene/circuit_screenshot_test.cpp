// A ring ahead in a training circuit, drawn offscreen from the cockpit of a
// follow-path flight: the plane held in the air behind the next ring (on the
// climb-out), the
// ring's orange frame and its yellow screen marker in view. The picture goes
// to the build folder (circuit-screens/) for a look; the test checks that
// the ring and its marker show near the middle of the view.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "game/data/game_manager.h"
#include "game/gplay/circuits/Circuit.h"
#include "game/gplay/circuits/TotheGround.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_launch.h"
#include "game/plane/parts/FS.h"
#include "offscreen_game.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/input.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/transform3d.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace orvanta;

// Pixels of the ring's orange (and of the marker's yellow-green) in a box of the picture.
size_t coloured(const orv::Image& img, bool marker, int x0, int y0, int x1, int y1) {
    size_t n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const orv::Rgba8 p = img.pixel(x, y);
            const bool orange = p.r > 200 && p.g > 90 && p.g < 180 && p.b < 80;
            const bool yellow = p.r > 150 && p.g > 180 && p.b < 90;
            if (marker ? yellow : orange) ++n;
        }
    return n;
}

TEST(CircuitScreenshot, ARingAheadFromTheCockpit) {
    orvtest::TempDir user;
    orvtest::use_real_content();
    auto engine = orvtest::offscreen_game(user.str(), 1280, 720);
    ASSERT_NE(engine, nullptr);
    if (!engine->renders()) GTEST_SKIP() << "no offscreen GL on this machine";
    auto& tree = engine->tree();
    ASSERT_TRUE(tree.input().load_map_file(*orv::content().resolve("input_map.json")));
    auto& tr = orv::TranslationServer::get();
    tr.load_csv_file(*orv::content().resolve("Translations/translations.csv"));
    tr.set_locale("en");
    GameManager* gm = orvtest::game_manager(*engine);
    gm->reset_data();
    FlightLaunch launch;
    launch.map = "Scena_SEA";
    launch.mode = "followpath";
    launch.plane = "A319";
    std::string error;
    ASSERT_TRUE(prepare_flight(*gm, launch, &error)) << error;
    gm->badWeather = false;  // a clear day for the picture
    gm->windy = false;
    ASSERT_TRUE(tree.change_scene_now(flight_scene_path(launch.map)));
    auto* scn = dynamic_cast<Scn_Scene*>(tree.current_scene());
    ASSERT_NE(scn, nullptr);
    engine->step(3);
    orv::Node3D* world = scn->world_node();
    Circuit* circuit = nullptr;
    for (const auto& c : world->children())
        if (auto* each = dynamic_cast<Circuit*>(c.get())) circuit = each;
    ASSERT_NE(circuit, nullptr);
    auto* plane = dynamic_cast<FS*>(world->find_child("player"));
    ASSERT_NE(plane, nullptr);
    // Off the runway through ring 1: ring 2, on the climb-out, is next.
    circuit->ring_passed(circuit->ring(1), plane);
    ASSERT_EQ(circuit->active, 2);
    // Held in the air 220 units before ring 2, a little above it, on the line from ring 1.
    glm::vec3 from = world->to_local(circuit->ring(1)->global_position());
    const glm::vec3 to = world->to_local(circuit->ring(2)->global_position());
    from.y = to.y;
    const glm::vec3 dir = glm::normalize(to - from);
    orv::Transform3D t = plane->transform();
    const float scale = glm::length(t.basis[0]);
    // A plane faces its own +z.
    t.basis = orv::basis_from_euler({0.0f, std::atan2(dir.x, dir.z), 0.0f}) * scale;
    t.origin = to - dir * 220.0f + glm::vec3(0, 6, 0);
    plane->set_transform(t);
    plane->xform = t;
    gm->arrivePause = true;  // frozen where it is put
    if (auto* card = dynamic_cast<orv::CanvasItem*>(scn->get_node("CanvasTop/AchievePanel"))) card->hide();
    if (orv::Node* curtain = scn->find_child("HUD")->find_node("readyscreen")) curtain->queue_free();
    auto* cockpit = dynamic_cast<orv::Camera3D*>(plane->get_node("CG/Camera"));
    ASSERT_NE(cockpit, nullptr);
    cockpit->make_current();
    engine->step(30);

    const orv::Image img = engine->capture();
    ASSERT_FALSE(img.empty());
    const fs::path out = fs::path(ORV_TEST_BINARY_DIR) / "circuit-screens";
    fs::create_directories(out);
    EXPECT_TRUE(img.save_png((out / "ring_ahead.png").string()));
    const int w = img.width(), h = img.height();
    EXPECT_GT(coloured(img, false, w / 4, h / 6, 3 * w / 4, 5 * h / 6), 200u) << "the ring's frame ahead";
    EXPECT_GT(coloured(img, true, w / 4, h / 6, 3 * w / 4, 5 * h / 6), 20u) << "the next ring's marker";
}

}  // namespace
