// The size the game's window opens at on displays of several sizes.
#include "orv/window_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFit, TheLargestSixteenByNineThatFitsAndNeverAboveTheLayoutSize) {
    struct Case {
        glm::ivec2 usable;
        glm::ivec2 opened;
    };
    const Case cases[] = {
        {{3840, 2160}, {1920, 1080}},  // a large display: the layout size
        {{1920, 1080}, {1920, 1080}},  // exactly the layout size
        {{1920, 1040}, {1840, 1035}},  // a task bar takes 40 pixels: the height decides
        {{1366, 728}, {1280, 720}},    // a small laptop
        {{1280, 800}, {1280, 720}},    // 16:10, the width decides
        {{2560, 1080}, {1920, 1080}},  // ultra-wide: the layout height decides
        {{1024, 1366}, {1024, 576}},   // a portrait display
        {{20, 12}, {16, 9}},           // a tiny room still gets the smallest 16:9 window
        {{0, 0}, {1920, 1080}},        // an unknown display: the layout size
        {{-5, 900}, {1920, 1080}},
    };
    for (const Case& c : cases) {
        const glm::ivec2 got = orv::opening_window_size(c.usable);
        EXPECT_EQ(got, c.opened) << c.usable.x << "x" << c.usable.y << " gave " << got.x << "x" << got.y;
        EXPECT_EQ(got.x * 9, got.y * 16) << "16:9";
        if (c.usable.x > 0 && c.usable.y > 16) {
            EXPECT_LE(got.x, c.usable.x);
            EXPECT_LE(got.y, c.usable.y);
        }
    }
    // A smaller largest size caps the window the same way.
    EXPECT_EQ(orv::opening_window_size({3840, 2160}, {1280, 720}), glm::ivec2(1280, 720));
}

}  // namespace
