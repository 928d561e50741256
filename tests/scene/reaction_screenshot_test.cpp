// The passengers' speech bubbles drawn offscreen over a plain sky: three
// bubbles, one per mood, with the passengers' portraits, their phrases and
// the mood icons. The picture is written to the build folder
// (hud-screens/reactions.png); the test checks that the balloons and their
// texts draw where the HUD keeps its bubbles.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/boot.h"
#include "game/data/crew_generators.h"
#include "game/data/game_manager.h"
#include "game/gplay/hud/react_char.h"
#include "game/managers/rules/passenger_reactions.h"
#include "offscreen_game.h"
#include "orv/content.h"
#include "orv/render/color.h"
#include "orv/render/image.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Written to a temporary content folder and opened like a shipped scene. The sky is a flat colour
// far from the sand and ink shades counted below, so background pixels cannot pass for a balloon.
const char* kScene = R"({
  "name": "Scena", "type": "Control", "props": {"full_rect": true},
  "children": [
    {"name": "Sky", "type": "ColorRect", "props": {"full_rect": true, "color": "#5f8fb4"}},
    {"name": "HUD", "instance": "Scenes/UI/FlightHUD"}
  ]})";

// Counts over a half-open rectangle, so x1 and y1 are left out. A pixel matches when its red,
// green and blue each differ by at most 15, which leaves room for rounding: a wanted red of 235
// accepts 220 to 250. Alpha is not compared.
size_t pixels_near(const orv::Image& img, glm::vec4 color, int x0, int y0, int x1, int y1) {
    const orv::Rgba8 c = orv::Color::to_rgba8(color);
    size_t n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const orv::Rgba8 p = img.pixel(x, y);
            if (std::abs(p.r - c.r) < 16 && std::abs(p.g - c.g) < 16 && std::abs(p.b - c.b) < 16) ++n;
        }
    return n;
}

TEST(ReactionScreenshot, BubblesShowPortraitsPhrasesAndMoods) {
    orvtest::TempDir dir, user;
    orvtest::use_real_content();
    dir.write("Scenes/ReactShot.scene.json", kScene);
    // The folder is added in front of the real roots, not put in their place, because the scene
    // instances the real FlightHUD.
    auto roots = orv::content().roots();
    roots.insert(roots.begin(), dir.str());
    orv::content().set_roots(roots);
    auto engine = orvtest::offscreen_game(user.str());
    ASSERT_NE(engine, nullptr);
    if (!engine->renders()) GTEST_SKIP() << "no offscreen GL on this machine";
    auto& tree = engine->tree();
    auto* gm = orvtest::game_manager(*engine);
    gm->reset_data();
    // Seeded before the passengers are drawn, so the six come from the same generator state on
    // each run.
    gm->rng.seed(23);
    orv::TranslationServer::get().set_locale("en");
    gm->pssgrs_array = orvanta::generate_passagers(gm->rng, 6);
    ASSERT_TRUE(tree.change_scene_now("Scenes/ReactShot"));
    orv::Node* root = tree.current_scene();
    // Queued for removal ahead of the 60 steps, so that the curtain is not in the capture.
    if (orv::Node* curtain = root->find_node("readyscreen")) curtain->queue_free();
    orv::Node* holder = root->find_node("React_Instancer");
    ASSERT_NE(holder, nullptr);
    const int moods[] = {orvanta::reactions::kGood, orvanta::reactions::kNeutral, orvanta::reactions::kBad};
    for (int i = 0; i < 3; ++i) {
        auto node = orv::instantiate_scene(orvanta::react_char::kScene);
        auto* bubble = dynamic_cast<orvanta::react_char*>(node.get());
        ASSERT_NE(bubble, nullptr);
        // Mood and place are set before add_child, while the bubble is still outside the live
        // tree. The offsets stack the three upwards: 0, -112 and -224.
        bubble->content_Idx = moods[i];
        bubble->set_position({0.0f, -112.0f * static_cast<float>(i)});
        holder->add_child(std::move(node));
    }
    engine->step(60);  // popped up, not yet fading

    for (const auto& c : holder->children()) {
        auto* b = dynamic_cast<orvanta::react_char*>(c.get());
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->filled);
        EXPECT_FALSE(b->phrase.empty());
        EXPECT_GE(b->passenger, 0);
        auto* label = dynamic_cast<orv::Label*>(b->get_node("Baloon/Label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), b->phrase);
    }

    const fs::path out = fs::path(ORV_TEST_BINARY_DIR) / "hud-screens";
    fs::create_directories(out);
    const orv::Image shot = engine->capture();
    ASSERT_FALSE(shot.empty());
    // Saved before the pixel counts, so a failed count still leaves a picture to look at.
    EXPECT_TRUE(shot.save_png((out / "reactions.png").string()));
    // The balloons (sand) stand where the HUD holds its bubbles, one per mood,
    // and their dark text shows inside them.
    auto* at = dynamic_cast<orv::Control*>(holder);
    const glm::vec2 p = at->global_position();
    const int x0 = static_cast<int>(p.x) + 104, x1 = static_cast<int>(p.x) + 360;
    for (int i = 0; i < 3; ++i) {
        // The same 112-pixel step as above finds each balloon. The window is 256 by 76, or 19456
        // pixels, so the sand limit asks for about a quarter of it and the ink limit for about
        // half a percent.
        const int y0 = static_cast<int>(p.y) - 112 * i + 14, y1 = y0 + 76;
        const size_t sand = pixels_near(shot, orv::Color::from_hex("#ebdbb2"), x0, y0, x1, y1);
        const size_t ink = pixels_near(shot, orv::Color::from_hex("#282828"), x0, y0, x1, y1);
        EXPECT_GT(sand, 5000u) << "bubble " << i;
        EXPECT_GT(ink, 100u) << "bubble " << i;
    }
}

}  // namespace
