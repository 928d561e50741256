// The scenery's distance, size and lean rules and the screenshot mode's pause.
#include "game/gplay/scenery/rules/scenery_rules.h"

#include <gtest/gtest.h>

namespace sc = orvanta::scenery;

// The window is open at the near bound and closed at the far one: with proximity 100, a distance
// of 100 is hidden and 100.01 is shown, while 3000 still shows at a limit of 3000.
TEST(SceneryRules, DistanceWindowAndPhones) {
    struct Case {
        double d, proximity, limit;
        bool shown;
    };
    const Case cases[] = {
        {0, 0, 3000, false},  // on the camera: the proximity bound is open
        {0.5, 0, 3000, true},    {3000, 0, 3000, true},     {3000.01, 0, 3000, false},
        {100, 100, 1000, false}, {100.01, 100, 1000, true},
    };
    for (const Case& c : cases) EXPECT_EQ(sc::within_distance(c.d, c.proximity, c.limit), c.shown) << c.d;
    EXPECT_DOUBLE_EQ(sc::phone_distance(3000, true), 1500);
    EXPECT_DOUBLE_EQ(sc::phone_distance(3000, false), 3000);
}

TEST(SceneryRules, LightPointsGrowWithDistanceWithinLimits) {
    struct Case {
        double d, scale;
    };
    // The middle points lie on one line, about 0.000994 per unit plus 0.0101, which gives 1.0041
    // at 1000. It is held at 0.1 below, where distance 0 would give 0.0101, and at 10 above, where
    // 20000 would give about 19.9.
    const Case cases[] = {{0, 0.1}, {100, 0.1095}, {1000, 1.0041}, {5000, 4.98006}, {20000, 10}};
    for (const Case& c : cases) EXPECT_NEAR(sc::light_point_scale(c.d), c.scale, 1e-4) << c.d;
    // Beyond the group's distance the light points hide (shown only up to 5000).
    EXPECT_TRUE(sc::within_distance(5000, 0, 5000));
    EXPECT_FALSE(sc::within_distance(5000.5, 0, 5000));
}

TEST(SceneryRules, DetailLevelsByDistanceOnComputersAndPhones) {
    struct Case {
        double d;
        bool mobile, culling;
        sc::LodView view;
    };
    // A distance equal to a limit still belongs to the nearer level, so 50 is level 0 and 100
    // level 1. Past the last limit, culling decides between -1 and staying at level 2. The flag is
    // true for levels 0 and 1 only.
    const Case cases[] = {
        {10, false, true, {0, true}},   {50, false, true, {0, true}},    {100, false, true, {1, true}},
        {150, false, true, {2, false}}, {151, false, true, {-1, false}}, {151, false, false, {2, false}},
        {100, true, true, {-1, false}}, {100, true, false, {2, false}},  {50, true, true, {1, true}},
    };
    for (const Case& c : cases) {
        // Phones halve the limits to 25, 50 and 75 before the lookup, as lod_view takes no phone
        // flag. So 100 is already past the last limit on a phone, and 50 is level 1.
        const double l0 = sc::phone_distance(50, c.mobile), l1 = sc::phone_distance(100, c.mobile),
                     l2 = sc::phone_distance(150, c.mobile);
        EXPECT_EQ(sc::lod_view(c.d, l0, l1, l2, c.culling), c.view) << c.d << " mobile " << c.mobile;
    }
}

TEST(SceneryRules, RandomCloudsAndRainCone) {
    EXPECT_TRUE(sc::cloud_stays(0));
    EXPECT_TRUE(sc::cloud_stays(50));
    EXPECT_FALSE(sc::cloud_stays(51));
    EXPECT_FALSE(sc::cloud_stays(100));

    // Internal speed is km/h x 100 / 3.6, so knots = speed / 100 x 3.6 x 0.539.
    auto speed_for_knots = [](double knots) { return knots / 0.539 / 3.6 * 100.0; };
    struct Case {
        double knots, tilt;
    };
    // Tilt is 20 plus 1.42 per knot, held within 20 and 70: 10 knots give 34.2, 35.22 would give
    // 70.01 and is cut, and a negative speed stays at 20.
    const Case cases[] = {{0, 20}, {10, 34.2}, {35.0, 69.7}, {35.22, 70}, {200, 70}, {-50, 20}};
    for (const Case& c : cases)
        EXPECT_NEAR(sc::rain_cone_tilt(speed_for_knots(c.knots)), c.tilt, 1e-6) << c.knots;
}

TEST(SceneryRules, TerrainLayerFollowsTheRigBelowTheCeiling) {
    EXPECT_TRUE(sc::terrain_follows(1999.9));
    EXPECT_FALSE(sc::terrain_follows(2000));
    EXPECT_FALSE(sc::terrain_follows(5000));
    // Rig 100 above the sea: 100 x 3.28 / 2 x 15 = 2460 ft; altLevel 50 high, factor 500.
    EXPECT_NEAR(sc::terrain_offset(110, 10, 50, 500), 2460.0 / 10000.0 * 500.0, 1e-9);
    EXPECT_DOUBLE_EQ(sc::terrain_offset(10, 10, 50, 500), 0.0);
}

TEST(SceneryRules, FlickerAlternatesWithoutAnExactCompare) {
    double a = 1.0;
    const double expected[] = {0.65, 0.85, 0.65, 0.85};
    for (double e : expected) {
        a = sc::flicker_next(a);
        EXPECT_DOUBLE_EQ(a, e);
    }
    // An alpha that went through 8-bit colour storage still counts as 0.65.
    EXPECT_DOUBLE_EQ(sc::flicker_next(166.0 / 255.0), 0.85);
    // The float nearest to 0.65 differs from the double 0.65, so a compare with == would miss it.
    EXPECT_DOUBLE_EQ(sc::flicker_next(static_cast<float>(0.65)), 0.85);
}

TEST(SceneryRules, ScreenshotModeLiftsOnlyItsOwnPause) {
    struct Press {
        bool hud_visible, tree_paused;
        bool show_hud, set_paused, paused;
    };
    struct Case {
        const char* what;
        std::vector<Press> presses;
    };
    const Case cases[] = {
        {"hide then show: pause made and lifted",
         {{true, false, false, true, true}, {false, true, true, true, false}}},
        {"game already paused: hidden without a new pause, shown without lifting it",
         {{true, true, false, false, true}, {false, true, true, false, false}}},
        {"HUD hidden by someone else: shown, pause untouched", {{false, true, true, false, false}}},
    };
    for (const Case& c : cases) {
        // The object remembers between presses whether the pause is its own, so each case starts a
        // fresh one and the presses of a case share it.
        sc::ScreenshotPause mode;
        for (const Press& p : c.presses) {
            const auto step = mode.release(p.hud_visible, p.tree_paused);
            EXPECT_EQ(step.show_hud, p.show_hud) << c.what;
            EXPECT_EQ(step.set_paused, p.set_paused) << c.what;
            // The paused value counts only when set_paused is true; in the other rows it is a
            // filler.
            if (step.set_paused) {
                EXPECT_EQ(step.paused, p.paused) << c.what;
            }
        }
    }
}
