// The screen-fit helpers on their elements, the tutorial highlight, the
// Android-only scenery and the frame-rate overlay, on the window sizes and
// platform profiles the tests set.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/fx/Debug.h"
#include "game/fx/PictureFitter.h"
#include "game/fx/ScalePanel.h"
#include "game/fx/UIBlink.h"
#include "game/fx/resizeSprites.h"
#include "orv/render/image.h"
#include "orv/scene3d/node3d.h"
#include "orv/ui/controls.h"
#include "text_fixture.h"

namespace {

class TextScreenFitNodes : public orvtest::TextScene {};

TEST_F(TextScreenFitNodes, ThePictureFitterFollowsTheWindowShape) {
    // Positions are in design units, 1920 across, while the fitter reckons in window pixels. At
    // this width one pixel is 1920 / 2560 = 0.75 units, so 180 pixels become 135 and the picture
    // is 1785 units wide.
    set_window(2560, 1080);
    load(R"({"name": "S", "type": "Control", "props": {"full_rect": true}, "children": [
      {"name": "Pic", "type": "TextureRect", "script": "PictureFitter", "props": {"position": [0, 100], "size": [1920, 800]}}]})");
    auto* pic = at<orvanta::PictureFitter>("Pic");
    frames(1);
    // 180 window pixels from the left of a 2560-pixel window, to its right edge.
    EXPECT_FLOAT_EQ(pic->position().x, 180 * 1920.0f / 2560);
    EXPECT_FLOAT_EQ(pic->position().x + pic->size().x, 1920.0f);
    EXPECT_FLOAT_EQ(pic->position().y, 100.0f);
    EXPECT_FLOAT_EQ(pic->size().y, 800.0f);
    // A narrower window: a = -135, the left edge at 2a.
    set_window(1440, 1080);
    frames(1);
    // The left edge lies at -270 pixels, which is -360 units at this width. The picture is then
    // 2280 units wide and sticks out on the left, while its right edge stays at 1920.
    EXPECT_FLOAT_EQ(pic->position().x, -270 * 1920.0f / 1440);
    EXPECT_FLOAT_EQ(pic->position().x + pic->size().x, 1920.0f);
}

TEST_F(TextScreenFitNodes, ACentredScalePanelKeepsItsPixelSizeOnSmallWindowsAndGrowsOnLargeOnes) {
    // P and Q differ only in scaleCentered, so Q shows that without it the laid-out rectangle
    // stays as it is at both window sizes.
    const std::string scene = R"({"name": "S", "type": "Control", "props": {"full_rect": true}, "children": [
      {"name": "P", "type": "Control", "script": "ScalePanel", "props": {"position": [300, 200], "size": [800, 400],
       "scaleCentered": true}},
      {"name": "Q", "type": "Control", "script": "ScalePanel", "props": {"position": [300, 200], "size": [800, 400]}}]})";
    set_window(3840, 2160);
    load(scene);
    auto* p = at<orvanta::ScalePanel>("P");
    // Twice the window: twice the pixels, which is the laid-out size in design units, centred.
    EXPECT_EQ(p->rect(), orv::Rect(560, 200, 800, 400));
    EXPECT_EQ(at<orvanta::ScalePanel>("Q")->rect(), orv::Rect(300, 200, 800, 400));
    // Half the window: the panel keeps its 800 x 400 pixels (twice its design size).
    set_window(960, 540);
    frames(1);
    // At 960 pixels one pixel is two design units, so 800 x 400 pixels are 1600 x 800 units.
    // Centring gives x = (1920 - 1600) / 2 = 160, and y keeps its laid-out 200.
    EXPECT_EQ(p->rect(), orv::Rect(160, 200, 1600, 800));
    EXPECT_EQ(at<orvanta::ScalePanel>("Q")->rect(), orv::Rect(300, 200, 800, 400));
}

class TextSprites : public orvtest::TextScene {
protected:
    void SetUp() override {
        TextScene::SetUp();
        // The picture has to be on disk before load_map, since the scene names it as its texture.
        ASSERT_TRUE(orv::Image(100, 50, orv::Rgba8(200, 200, 200, 255)).save_png((dir / "map.png").string()));
    }
    // The props text is pasted into the JSON right after size, so it must be empty or begin with a
    // comma. The laid-out centre is (900 + 50, 500 + 25) = (950, 525), which the tests below rely
    // on.
    orvanta::resizeSprites* load_map(const std::string& props) {
        load(R"({"name": "S", "type": "Control", "props": {"full_rect": true}, "children": [
          {"name": "PanelMap", "type": "Panel", "props": {"size": [1920, 1080]}, "children": [
            {"name": "Map", "type": "TextureRect", "script": "resizeSprites",
             "props": {"texture": "map.png", "position": [900, 500], "size": [100, 50])" +
             props + R"(}, "children": [
               {"name": "0", "type": "Control", "children": [
                 {"name": "info", "type": "Label", "props": {"visible": false}}]}]}]}]})");
        return at<orvanta::resizeSprites>("PanelMap/Map");
    }
};

TEST_F(TextSprites, TheScaleFollowsTheWindowHeightAndDoublesForThePhonesMapPicture) {
    struct Case {
        orv::Platform platform;
        bool map;
        float scale;
    };
    for (const Case& c : {Case{orv::Platform::Desktop, false, 4}, Case{orv::Platform::Desktop, true, 4},
                          Case{orv::Platform::Android, false, 4}, Case{orv::Platform::Android, true, 8}}) {
        // Platform, window and manager are in place before the scene loads, because the scale is
        // checked straight after loading with no frame run in between.
        set_platform(c.platform);
        set_window(1920, 1080);
        auto* gm = add_game_manager();
        auto* map = load_map(c.map ? R"(, "mapPicture": true)" : "");
        ASSERT_NE(map, nullptr);
        EXPECT_FLOAT_EQ(map->scale(), c.scale);
        // Drawn at that scale about its laid-out centre.
        EXPECT_EQ(map->size(), glm::vec2(100, 50) * c.scale);
        EXPECT_EQ(map->position() + map->size() * 0.5f, glm::vec2(950, 525));
        // Each round adds its own manager, so this one has to go before the next or two would be
        // in the tree.
        tree.root()->remove_child(gm);
    }
}

TEST_F(TextSprites, RepositionedPicturesFollowTheWindowAndThePointerShowsTheInfo) {
    // Full width but half height, so the axes convert differently: one pixel is one unit across
    // and two units down. That turns (504, 225) pixels into (504, 450) units.
    set_window(1920, 540);
    auto* map = load_map(R"(, "repos": true)");
    EXPECT_FLOAT_EQ(map->scale(), 2.0f);
    // Centre at (W x 450 / 1920 + 0.1 H, H x 450 / 1080) pixels: (504, 225), in design units.
    EXPECT_EQ(map->position() + map->size() * 0.5f, glm::vec2(504, 450));
    auto* info = at<orv::Label>("PanelMap/Map/0/info");
    // The signals come from PanelMap, the picture's parent, while the label shown and hidden sits
    // two levels below the picture's own node.
    at<orv::Panel>("PanelMap")->mouse_entered.emit();
    EXPECT_TRUE(info->visible());
    at<orv::Panel>("PanelMap")->mouse_exited.emit();
    EXPECT_FALSE(info->visible());
}

TEST_F(TextScreenFitNodes, TheHighlightBlinksOnlyAtItsTutorialSteps) {
    // The highlight shows only if instruct_STEP is one of steps and subCounter matches too. The
    // scene starts with the right subCounter but step 2, so just the step keeps it hidden.
    load(R"({"name": "Flight", "type": "Control", "children": [
      {"name": "HUD", "type": "CanvasLayer", "children": [
        {"name": "TuTorialPanel", "type": "Control", "props": {"instruct_STEP": 2, "subCounter": 1}}]},
      {"name": "Blink", "type": "Control", "script": "UIBlink", "props": {"steps": [3, 4], "subCounter": 1}}]})");
    auto* blink = at<orvanta::UIBlink>("Blink");
    auto* tut = at<orv::Node>("HUD/TuTorialPanel");
    frames(10);
    EXPECT_EQ(blink->tutorial(), tut);
    EXPECT_EQ(blink->opacity(), 0.0);
    // Nothing is signalled; the new step takes effect on the next frame.
    tut->set_extra_property("instruct_STEP", 3);
    // A sawtooth from 0.7 down at 1 per second, back to 0.7 each time it reaches 0.
    std::vector<double> seen;
    for (int f = 0; f < 100; ++f) {
        frames(1);
        seen.push_back(blink->opacity());
    }
    EXPECT_NEAR(seen[0], 0.7, 1e-6);
    // At 64 frames per second 32 frames take off 0.5, leaving 0.2.
    EXPECT_NEAR(seen[32], 0.7 - 32.0 / 64, 1e-6);
    // The fall from 0.7 lasts 44.8 frames: sample 44 is 0.0125 and sample 45 is back at 0.7. A
    // hundred samples therefore cover two jumps, and zero itself is not shown.
    for (size_t i = 1; i < seen.size(); ++i) {
        EXPECT_LE(seen[i], 0.7 + 1e-6);
        EXPECT_GT(seen[i], 0.0);
        if (seen[i] > seen[i - 1]) {
            EXPECT_NEAR(seen[i], 0.7, 1e-6);  // only jumps back to the top
        }
    }
    // The step still matches, so this shows that a wrong subCounter alone hides the highlight.
    tut->set_extra_property("subCounter", 0);
    frames(1);
    EXPECT_EQ(blink->opacity(), 0.0);
    tut->set_extra_property("instruct_STEP", 4);
    tut->set_extra_property("subCounter", 1);
    frames(1);
    // Only checked to be visible, so the test does not fix where the sawtooth resumes.
    EXPECT_GT(blink->opacity(), 0.0);
}

TEST_F(TextScreenFitNodes, WithoutATutorialTheHighlightStaysInvisible) {
    // The scene gives the element a full white modulate, so the zero opacity has to come from the
    // script and not from the layout.
    load(R"({"name": "Menu", "type": "Control", "children": [
      {"name": "Blink", "type": "Control", "script": "UIBlink", "props": {"modulate": "#ffffff"}}]})");
    frames(50);
    EXPECT_EQ(at<orvanta::UIBlink>("Blink")->opacity(), 0.0);
    EXPECT_EQ(at<orvanta::UIBlink>("Blink")->tutorial(), nullptr);
}

TEST_F(TextScreenFitNodes, HeavySceneryLeavesOnAndroidOnly) {
    const std::string world = R"({"name": "World", "type": "Node3D", "children": [
      {"name": "Trees", "type": "Node3D", "script": "mob_QFree"}]})";
    for (orv::Platform p : {orv::Platform::Desktop, orv::Platform::IOS, orv::Platform::Android}) {
        set_platform(p);
        auto* gm = add_game_manager();
        load(world);
        EXPECT_NE(at<orv::Node>("Trees"), nullptr);  // freed at the end of the frame, not before
        frames(1);
        // Looks the node up again instead of keeping a pointer, which would dangle once the node
        // is freed. The equality covers both directions: gone on Android, still present on Desktop
        // and iOS.
        EXPECT_EQ(at<orv::Node>("Trees") == nullptr, p == orv::Platform::Android) << static_cast<int>(p);
        tree.root()->remove_child(gm);
    }
}

TEST_F(TextScreenFitNodes, TheFrameRateOverlayShowsTheRenderersCounters) {
    load(R"({"name": "HUD", "type": "Control", "children": [
      {"name": "Debug", "type": "Control", "script": "Debug", "children": [{"name": "Label", "type": "Label"}]}]})");
    auto* debug = at<orvanta::Debug>("Debug");
    int calls = 0;
    // Replaces the source of the counters with one that changes on each call, so the text shows
    // which call it came from.
    debug->stats = [&calls] {
        orv::FrameStats s;
        s.fps = 30;
        // Read before the next line raises calls. On the third frame this gives 4000 + 2 = 4002
        // vertices beside 3 draw calls, so swapping the two lines would change the expected text.
        s.vertices = 4000 + calls;
        s.draw_calls = ++calls;
        return s;
    };
    frames(3);
    // Draw calls of 3 after three frames also show that the counters are fetched once per frame.
    EXPECT_EQ(at<orv::Label>("Debug/Label")->text(), "FPS: 30\nOn-Screen Verts: 4002\nOn-Screen DCALLS: 3");
}

}  // namespace
