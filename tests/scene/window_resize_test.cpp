// A window size change in a running engine (the headless window resized as a
// player drags a real one): the OS services report the new size, the resize
// signal fires once, the drawing target follows, and the parts of a screen
// that lay themselves out by the window's size follow at the next frame.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/data/game_manager.h"
#include "game/fx/PictureFitter.h"
#include "game/fx/ScalePanel.h"
#include "game/fx/ViewportPixelation.h"
#include "game/fx/resizeSprites.h"
#include "game/register_game.h"
#include "game/text/ScalePanels.h"
#include "orv/engine.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/ui/controls.h"
#include "test_support.h"

namespace {

constexpr const char* kScreen =
    R"({"name": "S", "type": "Control", "props": {"full_rect": true}, "children": [
  {"name": "ViewportContainer", "type": "SubViewportContainer", "props": {"full_rect": true}, "children": [
    {"name": "Viewport", "type": "SubViewport", "script": "ViewportPixelation", "children": [
      {"name": "World", "type": "Node3D", "children": [{"name": "CloudsScene", "type": "Node3D"}]}]}]},
  {"name": "Pic", "type": "TextureRect", "script": "PictureFitter", "props": {"position": [0, 100], "size": [1920, 800]}},
  {"name": "Panel", "type": "Control", "script": "ScalePanel",
   "props": {"position": [300, 200], "size": [800, 400], "scaleCentered": true}},
  {"name": "Panels", "type": "Control", "script": "ScalePanels", "props": {"size": [400, 300]}},
  {"name": "MapPanel", "type": "Panel", "props": {"size": [600, 600]}, "children": [
    {"name": "Map", "type": "TextureRect", "script": "resizeSprites", "props": {"size": [100, 50]}}]}]})";

TEST(WindowResize, ASizeChangeReachesTheOsTheDrawingAndEveryListeningPart) {
    orvtest::use_real_content();
    orv::resources().clear();
    orvtest::TempDir dir;
    orv::os().set_user_data_dir(dir.str());
    orv::os().set_window_hooks({});
    orv::EngineConfig cfg;
    cfg.backend = orv::EngineConfig::Backend::Headless;
    cfg.width = 1280;
    cfg.height = 720;
    auto engine = std::make_unique<orv::Engine>(cfg);
    ASSERT_TRUE(engine->init(orv::executable_path()));
    orvanta::register_game_classes();
    auto& tree = engine->tree();
    auto gm = std::make_unique<orvanta::GameManager>();
    gm->set_save_path((dir / "save.json").string());
    auto* g = static_cast<orvanta::GameManager*>(tree.add_global(std::move(gm)));
    g->data = orv::Value::parse(R"({"options": {"pixelation": 0.5}})");

    std::vector<std::pair<int, int>> reports;
    const int slot = orv::os().window_resized.connect([&](int w, int h) { reports.emplace_back(w, h); });
    engine->resize_window(1280, 720);  // the window as it opened
    auto packed = orv::PackedScene::from_text(kScreen, "resize.scene.json");
    ASSERT_NE(packed, nullptr);
    tree.change_scene_to_now(packed->instantiate());
    auto* scene = tree.current_scene();
    auto* vp = scene->get_node_as<orvanta::ViewportPixelation>("ViewportContainer/Viewport");
    auto* pic = scene->get_node_as<orvanta::PictureFitter>("Pic");
    auto* panel = scene->get_node_as<orvanta::ScalePanel>("Panel");
    auto* panels = scene->get_node_as<orvanta::ScalePanels>("Panels");
    auto* map = scene->get_node_as<orvanta::resizeSprites>("MapPanel/Map");
    ASSERT_TRUE(vp && pic && panel && panels && map);
    engine->step(2);
    // 1280 x 720 is 16:9: the picture spans the window; the panel keeps its
    // 800 x 400 window pixels, centred, which is more of the smaller design space.
    EXPECT_EQ(vp->size(), glm::ivec2(640, 360));
    EXPECT_FLOAT_EQ(pic->position().x, 0.0f);
    EXPECT_EQ(panel->rect(), orv::Rect(360, 200, 1200, 600));
    EXPECT_EQ(panels->scale(), glm::vec2(1280 / 1920.0f, 720 / 1080.0f));
    EXPECT_FLOAT_EQ(map->scale(), 720 * 4 / 1080.0f);
    const int panel_updates = panels->updates();

    reports.clear();
    engine->resize_window(2560, 1080);
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{2560, 1080}}));
    int w = 0, h = 0;
    orv::os().window_size(w, h);
    EXPECT_EQ(glm::ivec2(w, h), glm::ivec2(2560, 1080));
    EXPECT_EQ(engine->drawable_size(), glm::ivec2(2560, 1080));
    engine->step(2);
    EXPECT_EQ(vp->size(), glm::ivec2(1280, 540));                 // the same render scale
    EXPECT_FLOAT_EQ(pic->position().x, 180 * 1920.0f / 2560);     // a = (0.5625 W - H) / 2 = 180
    EXPECT_FLOAT_EQ(pic->position().x + pic->size().x, 1920.0f);  // still to the right edge
    EXPECT_EQ(panel->rect(), orv::Rect(560, 200, 800, 400));      // grown with W, centred
    EXPECT_EQ(panels->scale(), glm::vec2(2560 / 1920.0f, 1.0f));
    EXPECT_EQ(panels->updates(), panel_updates + 1);  // once per change
    EXPECT_FLOAT_EQ(map->scale(), 4.0f);              // H x 4 / 1080
    if (engine->renders()) {
        const orv::Image img = engine->capture();
        EXPECT_EQ(img.width(), 2560);
        EXPECT_EQ(img.height(), 1080);
    }
    orv::os().window_resized.disconnect(slot);
    engine.reset();
    // With the engine gone the OS services no longer report its window.
    orv::os().window_size(w, h);
    EXPECT_EQ(glm::ivec2(w, h), glm::ivec2(1920, 1080));
}

}  // namespace
