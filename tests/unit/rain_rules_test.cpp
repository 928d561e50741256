// The rain streaks' box, lean, length and the camera velocity they lean by.
#include "game/gplay/scenery/rules/rain_rules.h"

#include <gtest/gtest.h>

namespace sc = orvanta::scenery;

TEST(RainRules, DropsWrapIntoTheBoxRoundTheCamera) {
    const glm::vec3 centre(100, 50, -300), half(10, 5, 10);
    struct Case {
        glm::vec3 p, expected;
    };
    const Case cases[] = {
        {{100, 50, -300}, {100, 50, -300}},  // inside: unchanged
        {{111, 50, -300}, {91, 50, -300}},   // out on +x: back in on -x
        {{89, 50, -300}, {109, 50, -300}},   // out on -x
        {{100, 56, -300}, {100, 46, -300}},  // above the top: from the bottom
        {{100, 50, -351}, {100, 50, -291}},  // several boxes away
        {{100, 50, 1e5f}, {100, 50, -300}},  // far off, still lands in the box
    };
    for (const Case& c : cases) {
        const glm::vec3 w = sc::wrap_into_box(c.p, centre, half);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(w[i], c.expected[i], 1e-2f)
                << "axis " << i << " of (" << c.p.x << "," << c.p.y << "," << c.p.z << ")";
            EXPECT_GE(w[i], centre[i] - half[i] - 1e-3f);
            EXPECT_LE(w[i], centre[i] + half[i] + 1e-3f);
        }
    }
    // A flat box keeps every drop on its middle.
    EXPECT_FLOAT_EQ(sc::wrap_into_box({3, 7, 9}, {0, 1, 0}, {5, 0, 5}).y, 1.0f);
}

TEST(RainRules, TheStreaksLeanWithWindAndTheCamerasMotion) {
    // At rest, no wind: straight down.
    EXPECT_EQ(sc::rain_relative_velocity(20, {0, 0, 0}, {0, 0, 0}), glm::vec3(0, -20, 0));
    // The wind carries it sideways; its vertical part is ignored.
    EXPECT_EQ(sc::rain_relative_velocity(20, {4, 9, -3}, {0, 0, 0}), glm::vec3(4, -20, -3));
    // A camera flying ahead (-z) sees the rain come towards it (+z).
    EXPECT_EQ(sc::rain_relative_velocity(20, {0, 0, 0}, {0, 0, -100}), glm::vec3(0, -20, 100));
    // A climbing camera sees it fall faster.
    EXPECT_EQ(sc::rain_relative_velocity(20, {0, 0, 0}, {0, 10, 0}), glm::vec3(0, -30, 0));
}

TEST(RainRules, StreakLengthIsThePathOverTheExposureWithinLimits) {
    struct Case {
        glm::vec3 v;
        float expected;
    };
    const Case cases[] = {
        {{0, -20, 0}, 1.0f},    // 20 u/s over 0.05 s
        {{0, -2, 0}, 0.6f},     // slow: never shorter than the shortest
        {{0, -20, 500}, 6.0f},  // fast: never longer than the longest
        {{30, -40, 0}, 2.5f},   // the whole speed, not its vertical part
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(sc::streak_length(c.v, 0.05f, 0.6f, 6.0f), c.expected);
}

TEST(RainRules, CameraVelocityEasesAndForgetsJumps) {
    const glm::vec3 v = sc::eased_camera_velocity({0, 0, 0}, {0, 0, -1}, 0.1, 60);
    EXPECT_NEAR(v.z, -3.5f, 1e-4f);  // 35 % of the way to -10 u/s
    glm::vec3 steady(0.0f);
    for (int i = 0; i < 60; ++i) steady = sc::eased_camera_velocity(steady, {2, 0, 0}, 0.1, 60);
    EXPECT_NEAR(steady.x, 20.0f, 1e-3f);
    // A camera switch: the velocity starts again from rest.
    EXPECT_EQ(sc::eased_camera_velocity({50, 0, 0}, {0, 0, 500}, 1.0 / 60, 60), glm::vec3(0.0f));
    // No time passed: nothing to measure.
    EXPECT_EQ(sc::eased_camera_velocity({5, 0, 0}, {1, 0, 0}, 0.0, 60), glm::vec3(0.0f));
}
