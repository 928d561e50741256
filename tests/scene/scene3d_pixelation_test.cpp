// The flight scene's render target script in a tree: it sizes the target to
// the window times the render scale (again after every window change), and a
// flight running too slowly loses its clouds and vegetation once, with lowFPS.
#include <gtest/gtest.h>

#include "game/data/game_manager.h"
#include "game/fx/ViewportPixelation.h"
#include "game/register_game.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "test_support.h"

namespace {

using orvanta::GameManager;
using orvanta::ViewportPixelation;

// The script sits on the viewport itself. Under World it finds the clouds, and source mixes two
// multi-copy groups, which go in a slow flight, with a particle node, which stays.
constexpr const char* kFlight = R"({"name": "Scena", "type": "Control", "children": [
  {"name": "ViewportContainer", "type": "SubViewportContainer", "props": {"full_rect": true}, "children": [
    {"name": "Viewport", "type": "SubViewport", "script": "ViewportPixelation", "children": [
      {"name": "World", "type": "Node3D", "children": [
        {"name": "CloudsScene", "type": "Node3D"},
        {"name": "source", "type": "Node3D", "children": [
          {"name": "Trees", "type": "MultiMeshInstance3D"},
          {"name": "Bushes", "type": "MultiMeshInstance3D"},
          {"name": "Fire", "type": "CPUParticles3D"}
        ]}
      ]}
    ]}
  ]}
]})";

class Scene3DPixelationScript : public ::testing::Test {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        orvanta::register_game_classes();
        // The profile belongs to the process-wide OS object and open() replaces it, so it is kept
        // here and put back in TearDown for the tests that follow.
        saved_profile = orv::OS::get().profile();
        orv::OS::get().set_user_data_dir(dir.str());
        orvtest::use_real_content();
        orv::resources().clear();
        auto g = std::make_unique<GameManager>();
        g->set_save_path((dir / "save.json").string());
        gm = static_cast<GameManager*>(tree.add_global(std::move(g)));
        gm->data = orv::Value::parse(R"({"options": {"pixelation": 0.7}})");
        gm->currentSCN = 2;
    }
    void TearDown() override { orv::OS::get().set_profile(saved_profile); }

    // Options and platform profile are set before the scene is built, and the hooks before it
    // enters the tree, so the script's first look already sees them. Opening again replaces the
    // scene, after which an earlier result must not be used.
    ViewportPixelation* open(double pixelation, orv::Platform platform = orv::Platform::Desktop,
                             int dpi = 96) {
        gm->data["options"]["pixelation"] = pixelation;
        orv::OS::get().set_profile({platform, dpi, {}});
        auto packed = orv::PackedScene::from_text(kFlight, "flight.scene.json");
        auto scene = packed ? packed->instantiate() : nullptr;
        if (!scene) return nullptr;
        auto* vp = scene->get_node_as<ViewportPixelation>("ViewportContainer/Viewport");
        if (!vp) return nullptr;
        // Both sources read the fixture's members at each call, so a test can change fps or window
        // between two runs.
        vp->fps_source = [this] { return fps; };
        vp->window_source = [this] { return window; };
        vp->lowFPS.connect([this] { ++low; });
        tree.change_scene_to_now(std::move(scene));
        return vp;
    }
    // Physics ticks at 60 Hz for this long.
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest tick: 4.5 s gives 270 ticks, and 1.0 / 60 gives exactly
        // one.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) tree.iteration(1.0 / 60);
    }

    orvtest::TempDir dir;
    orv::SceneTree tree;
    GameManager* gm = nullptr;
    orv::PlatformProfile saved_profile;
    double fps = 60;
    glm::ivec2 window{1920, 1080};
    int low = 0;
};

TEST_F(Scene3DPixelationScript, SizesTheTargetToTheWindowTimesTheScaleAndFollowsResizes) {
    auto* vp = open(0.85);
    ASSERT_NE(vp, nullptr);
    EXPECT_DOUBLE_EQ(vp->s, 0.85);
    run(1.0 / 60);
    EXPECT_EQ(vp->size(), glm::ivec2(1632, 918));
    window = {1280, 720};
    run(1.0 / 60);
    EXPECT_EQ(vp->size(), glm::ivec2(1088, 612));  // the same s
}

TEST_F(Scene3DPixelationScript, PhonesAndDenseScreensDrawSmaller) {
    auto* vp = open(0.5, orv::Platform::IOS, 96);
    ASSERT_NE(vp, nullptr);
    // The scale is multiplied by itself: 0.5 x 0.5 = 0.25, and below 0.7 x 0.7 = 0.49. iOS gets
    // this at an ordinary 96 dpi, so density is not needed for it.
    EXPECT_DOUBLE_EQ(vp->s, 0.25);
    run(1.0 / 60);
    EXPECT_EQ(vp->size(), glm::ivec2(480, 270));
    vp = open(0.7, orv::Platform::Android, 160);
    EXPECT_NEAR(vp->s, 0.49, 1e-12);
}

TEST_F(Scene3DPixelationScript, ASlowFlightLosesCloudsAndVegetationOnce) {
    auto* vp = open(0.7);
    ASSERT_NE(vp, nullptr);
    fps = 11;
    // Stops short of the first mean, so a low rate alone has not yet triggered anything.
    run(4.5);
    EXPECT_EQ(low, 0);
    orv::Node* world = tree.current_scene()->get_node("ViewportContainer/Viewport/World");
    run(1.0);  // the first mean, about 5 s in
    EXPECT_EQ(low, 1);
    EXPECT_EQ(vp->media(), 11);
    EXPECT_FALSE(vp->canCheck());
    EXPECT_FALSE(world->get_node_as<orv::Node3D>("CloudsScene")->visible());
    orv::Node* source = world->get_node("source");
    EXPECT_EQ(source->find_child("Trees"), nullptr);
    EXPECT_EQ(source->find_child("Bushes"), nullptr);
    EXPECT_NE(source->find_child("Fire"), nullptr);  // only the multi-copy groups go
    // The rate is still 11, but canCheck has gone false, so the signal is not sent a second time.
    run(20);
    EXPECT_EQ(low, 1);
}

TEST_F(Scene3DPixelationScript, NoWatchOutsideAFlightOrAfterThirtySeconds) {
    gm->currentSCN = 3;  // the hangar
    auto* vp = open(0.7);
    fps = 5;
    run(10);
    EXPECT_EQ(low, 0);
    // The timer does not even start outside a flight scene.
    EXPECT_DOUBLE_EQ(vp->counterTimer(), 0.0);

    gm->currentSCN = 2;
    vp = open(0.7);
    fps = 60;
    // 31 good seconds outlast the watch, so the drop to 5 fps comes too late. canCheck stays true
    // because no slow mean was ever found.
    run(31);
    fps = 5;
    run(10);
    EXPECT_EQ(low, 0);
    EXPECT_TRUE(vp->canCheck());
    EXPECT_TRUE(tree.current_scene()
                    ->get_node_as<orv::Node3D>("ViewportContainer/Viewport/World/CloudsScene")
                    ->visible());
}

TEST_F(Scene3DPixelationScript, AFlightWithoutSourceStillDropsItsClouds) {
    auto* vp = open(0.7);
    tree.current_scene()->get_node("ViewportContainer/Viewport/World/source")->queue_free();
    fps = 8;
    // 6 s takes in the first mean at about 5 s, with source gone well before it; the clouds must
    // go although there is no vegetation to remove.
    run(6);
    EXPECT_EQ(low, 1);
    EXPECT_FALSE(tree.current_scene()
                     ->get_node_as<orv::Node3D>("ViewportContainer/Viewport/World/CloudsScene")
                     ->visible());
    EXPECT_FALSE(vp->canCheck());
}

}  // namespace
