// The early test flyer's frame: it only falls with no action held, drives
// ahead at its speed on "acel" and again on "desacel" (which never
// reverses), keeps its vertical motion whatever the throttle and the nose,
// and turns about its parent's axes.
#include "game/bkp/rules/test_flyer_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace {

using namespace orvanta;

constexpr double kFrame = 1.0 / 60.0;

float horizontal(glm::vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

TEST(TestFlyer, WithNoActionItOnlyFalls) {
    orv::Transform3D t;
    glm::vec3 v(0.0f);
    for (int i = 0; i < 60; ++i) v = test_flyer_frame(t, v, {}, {}, kFrame);
    EXPECT_NEAR(v.y, -10.0f, 1e-4);
    EXPECT_EQ(horizontal(v), 0.0f);
    EXPECT_EQ(t.basis, glm::mat3(1.0f));
}

TEST(TestFlyer, ThrottleByKeysAndNose) {
    const struct {
        bool acel, desacel;
        float nose_down_deg;
        float horizontal_speed;
    } cases[] = {
        {true, false, 0, 400}, {false, true, 0, 400},  // "desacel" drives forward as well
        {true, true, 0, 800},  {true, false, 45, 282.84f}, {false, false, 30, 0},
    };
    for (const auto& c : cases) {
        orv::Transform3D t;
        t.basis = orv::basis_from_axis_angle({1, 0, 0}, glm::radians(c.nose_down_deg));
        TestFlyerKeys keys;
        keys.acel = c.acel;
        keys.desacel = c.desacel;
        const glm::vec3 falling(0.0f, -3.0f, 0.0f);
        const glm::vec3 v = test_flyer_frame(t, falling, keys, {}, kFrame);
        EXPECT_NEAR(horizontal(v), c.horizontal_speed, 0.01f)
            << c.acel << c.desacel << " " << c.nose_down_deg;
        EXPECT_NEAR(v.y, -3.0f - 10.0f * kFrame, 1e-5) << "the throttle never moves it up or down";
        if (c.horizontal_speed > 0) {
            EXPECT_GT(v.z, 0.0f) << "along the nose";
        }
    }
}

TEST(TestFlyer, TurnsAboutItsParentsAxes) {
    TestFlyerSettings set;
    set.rot_speed = 0.6;
    orv::Transform3D t;
    TestFlyerKeys right;
    right.right = true;
    test_flyer_frame(t, {}, right, set, 1.0);
    TestFlyerKeys up;
    up.up = true;
    test_flyer_frame(t, {}, up, set, 1.0);
    const glm::mat3 expected =
        orv::basis_from_axis_angle({1, 0, 0}, 0.6f) * orv::basis_from_axis_angle({0, 0, 1}, 0.6f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(t.basis[i][j], expected[i][j], 1e-5) << i << j;
    // "up" tips the nose down; "left" and "down" turn back.
    orv::Transform3D nose;
    test_flyer_frame(nose, {}, up, set, 0.5);
    EXPECT_LT(nose.basis[2].y, 0.0f);
    TestFlyerKeys back;
    back.down = true;
    test_flyer_frame(nose, {}, back, set, 0.5);
    EXPECT_NEAR(nose.basis[2].y, 0.0f, 1e-6);
}

}  // namespace
