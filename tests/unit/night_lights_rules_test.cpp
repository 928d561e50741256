// Where a runway's night lights stand.
#include "game/gplay/scenery/rules/night_lights_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sc = orvanta::scenery;

TEST(NightLightsRules, EdgeRowsAlongBothSidesAndColouredRowsAcrossTheEnds) {
    // The airports' strip: 8 wide, 520 long, centred 100 ahead of the airport.
    const auto lights = sc::runway_lights({0, -100}, 8, 520, 26, 6);
    int edge = 0, green = 0, red = 0;
    for (const sc::LightPoint& p : lights) {
        if (p.color == sc::kEdgeLight) {
            ++edge;
            EXPECT_NEAR(std::abs(p.at.x), 4.4f, 1e-4f) << "just off the asphalt";
            EXPECT_GE(p.at.y, -360.0f - 1e-3f);
            EXPECT_LE(p.at.y, 160.0f + 1e-3f);
        } else if (p.color == sc::kThresholdLight) {
            ++green;
            EXPECT_LT(p.at.y, -360.0f) << "across the approach end";
        } else if (p.color == sc::kEndLight) {
            ++red;
            EXPECT_GT(p.at.y, 160.0f) << "across the far end";
        }
        EXPECT_LE(std::abs(p.at.x), 4.4f + 1e-4f);
    }
    EXPECT_EQ(edge, 2 * 21);  // 20 gaps of 26: 21 lights a side, both ends included
    EXPECT_EQ(green, 6);
    EXPECT_EQ(red, 6);
    // Both corners of each end carry a light, so the rows meet the edges.
    const auto at = [&](float x, float y) {
        return std::any_of(lights.begin(), lights.end(), [&](const sc::LightPoint& p) {
            return std::abs(p.at.x - x) < 1e-3f && std::abs(p.at.y - y) < 0.6f;
        });
    };
    EXPECT_TRUE(at(-4.4f, -360.5f) && at(4.4f, -360.5f) && at(-4.4f, 160.5f) && at(4.4f, 160.5f));
}

TEST(NightLightsRules, ShortAndEmptyStrips) {
    struct Case {
        float width, length, spacing;
        int end_count;
        size_t expected;
    };
    const Case cases[] = {
        {8, 10, 26, 0, 4},   // shorter than the spacing: a light at each corner
        {8, 52, 26, 1, 8},   // two gaps a side, one light mid-way across each end
        {0, 520, 26, 6, 0},  // nothing to light
        {8, 520, 0, 6, 0},   // no spacing: nothing rather than endless lights
    };
    for (const Case& c : cases)
        EXPECT_EQ(sc::runway_lights({0, 0}, c.width, c.length, c.spacing, c.end_count).size(), c.expected)
            << c.width << " x " << c.length;
    const auto one = sc::runway_lights({3, 0}, 8, 52, 26, 1);
    EXPECT_FLOAT_EQ(one.back().at.x, 3.0f) << "a single end light sits on the centreline";
}
