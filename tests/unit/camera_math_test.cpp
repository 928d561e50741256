// The camera rigs' arithmetic: easing an angle the short way round, the
// outside camera's drag acceleration, the wheel zoom limits, and the
// cockpit camera's look limits.
#include "game/gplay/cameras/rules/camera_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace orvanta::cam;
constexpr double kPi = 3.14159265358979323846;

struct AngleCase {
    double from, to, weight, expected;
};

TEST(CameraMath, LerpAngleTakesTheShorterWay) {
    const AngleCase cases[] = {
        {0.0, kPi / 2, 0.5, kPi / 4},                  // plain ease
        {0.0, 1.5 * kPi, 1.0, -kPi / 2},               // 270 degrees left is 90 right
        {0.9 * kPi, -0.9 * kPi, 0.5, kPi},             // across the +-180 seam, not through 0
        {-0.9 * kPi, 0.9 * kPi, 1.0, -1.1 * kPi},      // the other way over the seam
        {5 * kPi, 5 * kPi + 0.2, 0.5, 5 * kPi + 0.1},  // wound-up angles stay wound up
        {1.0, 2.0, 0.0, 1.0},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " by " << c.weight);
        EXPECT_NEAR(lerp_angle(c.from, c.to, c.weight), c.expected, 1e-9);
    }
}

TEST(CameraMath, WrapDegrees) {
    const double cases[][2] = {{0, 0}, {190, -170}, {-190, 170}, {540, -180}, {179.5, 179.5}, {-720, 0}};
    for (const auto& c : cases) EXPECT_NEAR(wrap_degrees(c[0]), c[1], 1e-9) << c[0];
}

TEST(CameraMath, DragSensitivityRampsToTwentyTimesItsStart) {
    double s = kDragSensitivityStart;
    int steps = 0;
    while (s < kDragSensitivityTop - 1e-12 && steps < 100) {
        s = next_drag_sensitivity(s);
        ++steps;
    }
    EXPECT_EQ(steps, 19);  // 0.0001 -> 0.002 in steps of 0.0001
    EXPECT_DOUBLE_EQ(next_drag_sensitivity(s), kDragSensitivityTop);
    EXPECT_DOUBLE_EQ(next_drag_sensitivity(0.0), kDragSensitivityStart);
    EXPECT_DOUBLE_EQ(next_drag_sensitivity(-1.0), kDragSensitivityStart);
}

struct ZoomCase {
    double fov;
    bool up;
    double lo, hi, expected;
};

TEST(CameraMath, WheelZoomStaysInItsRange) {
    const ZoomCase
        cases[] =
            {
                {40, true, 20, 80, 39},  {40, false, 20, 80, 41}, {20, true, 20, 80, 20},
                {80, false, 20, 80, 80}, {30, true, 30, 90, 30},  {90, false, 30, 90, 90},
                {95, true, 30, 90, 90},  // a field of view set from outside is brought back in range
            };
    for (const ZoomCase& c : cases)
        EXPECT_DOUBLE_EQ(wheel_fov(c.fov, c.up, c.lo, c.hi), c.expected) << c.fov << (c.up ? " up" : " down");
}

TEST(CameraMath, CockpitCannotLookBackwards) {
    const double yaw[][2] = {
        {30, 80},   {-30, -80}, {0, 80},     {-0.5, -80},  {79.9, 80},  {-79.9, -80}, {80, 80},
        {-80, -80}, {120, 120}, {180, -180}, {-100, -100}, {200, -160}, {390, 80},
    };
    for (const auto& c : yaw) {
        EXPECT_NEAR(cockpit_yaw(c[0]), c[1], 1e-9) << c[0];
        EXPECT_TRUE(cockpit_yaw_free(cockpit_yaw(c[0]))) << c[0];
    }
    EXPECT_FALSE(cockpit_yaw_free(30));
    EXPECT_FALSE(cockpit_yaw_free(-79));
    const double pitch[][2] = {{70, 60}, {-70, -60}, {60, 60}, {10, 10}, {-59, -59}};
    for (const auto& c : pitch) EXPECT_DOUBLE_EQ(cockpit_pitch(c[0]), c[1]) << c[0];
}

}  // namespace
