// Passenger cards kept on the screen: how far a card must move to lie inside it.
#include "game/panels/passenger_view.h"

#include <gtest/gtest.h>

namespace {

TEST(PassengerCard, ShiftIntoTheScreen) {
    const orv::Rect screen(0, 0, 1920, 1080);
    struct Case {
        const char* name;
        orv::Rect card;
        glm::vec2 shift;
    };
    // Rectangles are x, y, width, height. Off the right, the card ends at 1800 + 250 = 2050, so it
    // moves 1920 - 2050 = -130; at the bottom, 1080 - 1112 = -32. A card ending exactly at 968 +
    // 112 = 1080 stays put.
    const Case cases[] = {
        {"inside", {100, 100, 250, 112}, {0, 0}},
        {"touching the edges", {0, 968, 250, 112}, {0, 0}},
        {"off the left", {-26, 700, 250, 112}, {26, 0}},
        {"off the right", {1800, 700, 250, 112}, {-130, 0}},
        {"off the top", {300, -40, 250, 112}, {0, 40}},
        {"off the bottom and the left", {-5, 1000, 250, 112}, {5, -32}},
        {"wider than the screen keeps its left edge in", {-100, 10, 2000, 112}, {100, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec2 d = orvanta::shift_into(c.card, screen);
        EXPECT_FLOAT_EQ(d.x, c.shift.x) << c.name;
        EXPECT_FLOAT_EQ(d.y, c.shift.y) << c.name;
    }
}

}  // namespace
