// The in-flight map's rules: map points, the route length, the drawing scale,
// the drag limits, re-centring and what the route layer shows.
#include "game/gplay/map/rules/map_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace orvanta;

struct LengthCase {
    const char* what;
    std::vector<glm::dvec3> points;
    double length;  // map units
};

TEST(MapRules, RouteLengthSumsTheLegsInMapUnits) {
    const LengthCase cases[] = {
        {"no points", {}, 0.0},
        {"one point", {{500, 0, 500}}, 0.0},
        {"two legs of a 3-4-5 triangle", {{0, 0, 0}, {3000, 0, 4000}, {3000, 0, 10000}}, 110.0},
        {"height does not count", {{0, 0, 0}, {0, 9000, 2500}}, 25.0},
        {"back and forth", {{-1000, 0, 0}, {1000, 0, 0}, {-1000, 0, 0}}, 40.0},
        {"standing still", {{700, 10, 700}, {700, 10, 700}}, 0.0},
    };
    for (const LengthCase& c : cases) EXPECT_NEAR(route_map_length(c.points), c.length, 1e-9) << c.what;
}

TEST(MapRules, WorldPointsLieAHundredthFromThePictureCentre) {
    EXPECT_EQ(map_point({0, 0, 0}), glm::vec2(0.0f));
    EXPECT_EQ(map_point({-2500, 900, 12000}), glm::vec2(-25.0f, 120.0f));
}

struct FitCase {
    bool mobile;
    float view_height, scale, picture_width, limit;
};

TEST(MapRules, ScaleAndDragLimitFollowTheDevice) {
    const FitCase cases[] = {
        {false, 1080.0f, 4.0f, 512.0f, 512.0f},  // a quarter of 2048
        {true, 1080.0f, 8.0f, 512.0f, 2048.0f},  // half of 4096
        {false, 540.0f, 2.0f, 400.0f, 200.0f},
        {true, 720.0f, 16.0f / 3.0f, 300.0f, 800.0f},
    };
    for (const FitCase& c : cases) {
        const float s = map_scale(c.view_height, c.mobile);
        EXPECT_FLOAT_EQ(s, c.scale);
        EXPECT_FLOAT_EQ(drag_limit(c.picture_width * s, c.mobile), c.limit);
    }
}

TEST(MapRules, PicturePositionIsHeldInsideTheLimitOnEachAxis) {
    struct Case {
        glm::vec2 in, out;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},       {{511, -511}, {511, -511}},   {{600, 0}, {512, 0}},
        {{0, -900}, {0, -512}}, {{-2000, 2000}, {-512, 512}},
    };
    for (const Case& c : cases) EXPECT_EQ(clamp_picture(c.in, 512.0f), c.out);
    // A map of no size cannot move at all.
    EXPECT_EQ(clamp_picture({30, -40}, 0.0f), glm::vec2(0.0f));
}

TEST(MapRules, RecentringMovesThePictureAgainstTheScaledIcon) {
    EXPECT_EQ(recentred_picture({10, -20}, 4.0f), glm::vec2(-40.0f, 80.0f));
    EXPECT_EQ(recentred_picture({0, 0}, 8.0f), glm::vec2(0.0f));
}

TEST(MapRules, RouteLayerShowsWhatTheModeAndAtcAllow) {
    struct Case {
        bool free_flight, atc, layer, line;
    };
    const Case cases[] = {
        {false, true, true, true},    // a route flight under ATC: markers and line
        {false, false, true, false},  // without ATC: the markers only
        {true, true, false, true},    // a free flight: nothing
        {true, false, false, false},
    };
    for (const Case& c : cases) {
        const RouteLayerView v = route_layer_view(c.free_flight, c.atc);
        EXPECT_EQ(v.layer, c.layer) << c.free_flight << c.atc;
        EXPECT_EQ(v.line, c.line) << c.free_flight << c.atc;
    }
}

}  // namespace
