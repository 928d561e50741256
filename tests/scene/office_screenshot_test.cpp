// The office drawn offscreen: the 3D office room shows behind the terminal
// (its lamp and terminal screen shine in their own colours on the right half),
// and the still room's view is drawn again when the window changes size, so
// it never shows a stale or empty picture. The pictures are written to the
// build folder (office-screens/*.png) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/register_game.h"
#include "game/screens/Office.h"
#include "image_checks.h"
#include "offscreen_game.h"
#include "orv/render/color.h"
#include "orv/scene3d/sub_viewport.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "test_support.h"

namespace {

TEST(OfficeScreenshot, TheRoomShowsBehindTheTerminalAndFollowsTheWindowSize) {
    orvtest::use_real_content();
    orvtest::TempDir dir;
    auto engine = orvtest::offscreen_game(dir.str(), 1280, 720);
    ASSERT_NE(engine, nullptr);
    if (!engine->renders()) GTEST_SKIP() << "no offscreen GL on this machine";
    orvanta::register_game_classes();
    orvanta::GameManager* gm = orvtest::game_manager(*engine);
    gm->reset_data();
    gm->data["company_ID"] = 4;
    orv::TranslationServer::get().set_locale("en");
    ASSERT_TRUE(engine->tree().change_scene_now(orvanta::scenes::kOffice));
    for (int i = 0; i < 10; ++i) engine->frame(1.0 / 60);

    auto* office = dynamic_cast<orvanta::Office*>(engine->tree().current_scene());
    ASSERT_NE(office, nullptr);
    auto* view = dynamic_cast<orv::SubViewport*>(office->get_node(orvanta::Office::kView));
    ASSERT_NE(view, nullptr);
    const std::filesystem::path out = std::filesystem::path(ORV_TEST_BINARY_DIR) / "office-screens";
    std::filesystem::create_directories(out);

    const glm::vec4 lamp = orv::Color::from_hex("#fbe7b5");
    const glm::vec4 screen_green = orv::Color::from_hex("#8ec07c");
    auto check = [&](const char* name, int w, int h) {
        const orv::Image img = engine->capture();
        img.save_png((out / name).string());
        ASSERT_EQ(img.width(), w);
        // The lamp's light and the terminal's text lines shine unshaded in the room's half.
        EXPECT_GT(orvtest::pixels_near(img, lamp, w / 2, 0, w, h / 2, 20), 100u) << name;
        EXPECT_GT(orvtest::pixels_near(img, screen_green, w / 2, h / 4, w, 3 * h / 4, 20), 20u) << name;
        // The view is drawn at the pixelation scale of the window, and no more often than needed.
        EXPECT_EQ(view->drawn_size(), view->effective_size({w, h})) << name;
        EXPECT_EQ(view->update_mode, orv::SubViewport::UpdateMode::Disabled) << name;
    };
    check("main.png", 1280, 720);
    const glm::ivec2 first = view->drawn_size();
    EXPECT_GT(first.x, 0);

    engine->resize_window(1024, 768);
    for (int i = 0; i < 5; ++i) engine->frame(1.0 / 60);
    check("resized.png", 1024, 768);
    EXPECT_NE(view->drawn_size(), first) << "the room was drawn again for the new window";
}

}  // namespace
