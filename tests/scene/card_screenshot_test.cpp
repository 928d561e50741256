// The achievement card of a career's first promotion drawn offscreen: the
// card names the new rank and shows the first-promotion badge. The picture is
// written to the build folder (card-screens/) for a look; the test checks
// that the badge's ribbon and star are drawn where the card puts the badge.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/boot.h"
#include "game/data/game_manager.h"
#include "game/gplay/arrival/AchievePanel.h"
#include "image_checks.h"
#include "offscreen_game.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/os.h"
#include "orv/render/color.h"
#include "orv/resource.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// The AchievePanel must stay directly under CanvasTop, since the test fetches it by that path. The
// Sky colour matters too: it differs by more than 40 in every channel from the three colours
// counted below, so background showing through the badge's rectangle is not counted.
const char* kScene = R"({
  "name": "Scena", "type": "Control", "props": {"full_rect": true},
  "children": [
    {"name": "Sky", "type": "ColorRect", "props": {"full_rect": true, "color": "#5f8fb4"}},
    {"name": "World", "type": "Node", "children": [
      {"name": "ArrivingManager", "type": "Node", "script": "ArrivingManager"},
      {"name": "AIManager", "type": "Node"}]},
    {"name": "CanvasTop", "type": "CanvasLayer", "children": [
      {"name": "AchievePanel", "instance": "Scenes/UI/AchievePanel"},
      {"name": "XP_Instancer", "type": "Control"},
      {"name": "BtnNada", "type": "Button", "props": {"size": [4, 4]}}]},
    {"name": "AudioKeyboard", "type": "AudioStreamPlayer"},
    {"name": "AudioType", "type": "AudioStreamPlayer"}
  ]})";

// Passes the rectangle on as two corners, not as a corner and a size. Each edge is summed before
// it is cut to a whole pixel: a position of 10.6 with a size of 20.5 ends at 31, not at 10 + 20.
size_t pixels_near(const orv::Image& img, const char* hex, orv::Rect area) {
    return orvtest::pixels_near(img, orv::Color::from_hex(hex), static_cast<int>(area.pos.x),
                                static_cast<int>(area.pos.y), static_cast<int>(area.pos.x + area.size.x),
                                static_cast<int>(area.pos.y + area.size.y), 20);
}

TEST(CardScreenshot, FirstPromotionShowsTheCadetBadge) {
    orvtest::TempDir dir, user;
    orvtest::use_real_content();
    dir.write("Scenes/CardShot.scene.json", kScene);
    // The temporary folder goes in front of the content roots, so Scenes/CardShot can be loaded by
    // name while the panel's own scene still comes from the real content.
    auto roots = orv::content().roots();
    roots.insert(roots.begin(), dir.str());
    orv::content().set_roots(roots);
    auto engine = orvtest::offscreen_game(user.str());
    ASSERT_NE(engine, nullptr);
    if (!engine->renders()) GTEST_SKIP() << "no offscreen GL on this machine";
    auto& tree = engine->tree();
    auto* gm = orvtest::game_manager(*engine);
    gm->reset_data();
    orv::TranslationServer::get().set_locale("en");
    gm->data["player"]["xpPoints"] = 0;  // a new career: no rank yet
    gm->freeFlightMode = false;
    gm->trainingSession = false;
    gm->xpoints = 75;
    ASSERT_TRUE(tree.change_scene_now("Scenes/CardShot"));
    auto* card =
        dynamic_cast<orvanta::AchievePanel*>(tree.current_scene()->get_node("CanvasTop/AchievePanel"));
    ASSERT_NE(card, nullptr);
    // Set before show(), so that whatever showing starts already finds the ending stage.
    card->stage = "ending";
    card->show();
    engine->step(240);  // the result types itself out
    ASSERT_TRUE(card->promotedK);
    ASSERT_EQ(card->badge_path(), "Assets/UI/Icons/Rnk0");

    const orv::Image shot = engine->capture();
    ASSERT_FALSE(shot.empty());
    // The picture is saved before the colours are counted, so it is there to look at when a count
    // fails.
    const fs::path out = fs::path(ORV_TEST_BINARY_DIR) / "card-screens";
    fs::create_directories(out);
    EXPECT_TRUE(shot.save_png((out / "first_promotion.png").string()));

    auto* badge = dynamic_cast<orv::TextureRect*>(card->get_node(orvanta::AchievePanel::kBadge));
    ASSERT_NE(badge, nullptr);
    // The badge's rectangle is in the 1920 x 1080 layout, the picture in its own pixels. In a 960
    // x 540 picture both factors are 0.5, and a badge at (800, 400) is looked for at (400, 200).
    const float sx = shot.width() / 1920.0f, sy = shot.height() / 1080.0f;
    const orv::Rect r = badge->global_rect();
    const orv::Rect area({r.pos.x * sx, r.pos.y * sy}, {r.size.x * sx, r.size.y * sy});
    // The limits are shares of the badge's area, so they hold at any picture size: of 10000 pixels
    // more than 200 must be ribbon, 100 star and 500 gold.
    const size_t whole = static_cast<size_t>(area.size.x * area.size.y);
    EXPECT_GT(pixels_near(shot, "#8ec07c", area), whole / 50) << "the ribbon";
    EXPECT_GT(pixels_near(shot, "#1f2d4f", area), whole / 100) << "the star on the medal";
    EXPECT_GT(pixels_near(shot, "#e0b84a", area), whole / 20) << "the gold medal";
}

}  // namespace
