// The screen-fit arithmetic in window pixels and the frame-rate overlay's text.
#include <gtest/gtest.h>

#include "game/fx/Debug.h"
#include "game/fx/screen_fit.h"

namespace {

namespace fit = orvanta::fit;

TEST(TextScreenFit, ThePictureKeepsTheRightEdgeAndFollowsTheAspect) {
    struct Case {
        float w, h, left, width;
    };
    for (const Case& c : {Case{1920, 1080, 0, 1920},
                          // 640 pixels wider: a = 180 (16:9 or wider, left edge a).
                          Case{2560, 1080, 180, 2380},
                          // 480 pixels narrower: a = -135, taller than 16:9 (left edge 2a).
                          Case{1440, 1080, -270, 1710}}) {
        const fit::Span s = fit::fitted_picture(c.w, c.h);
        EXPECT_FLOAT_EQ(s.left, c.left) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(s.width, c.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(s.left + s.width, c.w);
    }
}

TEST(TextScreenFit, ACentredPanelGrowsWithTheWindowButNeverShrinks) {
    const orv::Rect laid_out(300, 200, 800, 400);
    struct Case {
        float w, h;
        orv::Rect want;
    };
    for (const Case& c : {
             Case{1920, 1080, orv::Rect(560, 200, 800, 400)},
             // Twice each way: double size, centred.
             Case{3840, 2160, orv::Rect(1120, 400, 1600, 800)},
             // Smaller than the layout: laid-out size, the top still moves with H / 1080.
             Case{960, 540, orv::Rect(80, 100, 800, 400)},
             // Never more than five times the laid-out size.
             Case{19200, 10800, orv::Rect((19200 - 4000) / 2.0f, 2000, 4000, 2000)},
         }) {
        EXPECT_EQ(fit::centred_panel(laid_out, c.w, c.h), c.want) << c.w << "x" << c.h;
    }
}

TEST(TextScreenFit, SpritesScaleWithTheWindowHeight) {
    EXPECT_FLOAT_EQ(fit::sprite_scale(1080, 4), 4.0f);
    EXPECT_FLOAT_EQ(fit::sprite_scale(1080, 8), 8.0f);
    EXPECT_FLOAT_EQ(fit::sprite_scale(540, 4), 2.0f);
    EXPECT_EQ(fit::sprite_position(1920, 1080, 450, 450), glm::vec2(450 + 108, 450));
    EXPECT_EQ(fit::sprite_position(3840, 2160, 450, 450), glm::vec2(900 + 216, 900));
}

TEST(TextScreenFit, PixelsAndDesignUnitsConvertBothWays) {
    const glm::vec2 px{640, 270};
    const glm::vec2 d = fit::to_design(px, 2560, 1080);
    EXPECT_EQ(d, glm::vec2(480, 270));
    EXPECT_EQ(fit::to_pixels(d, 2560, 1080), px);
}

TEST(TextFrameRateOverlay, ShowsTheThreeCountersOnThreeLines) {
    orv::FrameStats s;
    s.fps = 59.6;
    s.vertices = 1234;
    s.draw_calls = 17;
    EXPECT_EQ(orvanta::Debug::text_for(s), "FPS: 60\nOn-Screen Verts: 1234\nOn-Screen DCALLS: 17");
    EXPECT_EQ(orvanta::Debug::text_for({}), "FPS: 0\nOn-Screen Verts: 0\nOn-Screen DCALLS: 0");
}

}  // namespace
