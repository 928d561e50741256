// The pixelation rule (render scale by option, platform and screen density)
// and the low-frame-rate watch of the first 30 s of a flight.
#include <gtest/gtest.h>

#include "game/fx/pixelation.h"

namespace {

using orv::Platform;
using orvanta::FpsWatch;

struct ScaleCase {
    double option;
    Platform platform;
    int dpi;
    double scale;
};

class Scene3DPixelationScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scene3DPixelationScale, FollowsOptionPlatformAndDensity) {
    const auto& c = GetParam();
    EXPECT_NEAR(orvanta::render_scale(c.option, c.platform, c.dpi), c.scale, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Scene3D, Scene3DPixelationScale,
    ::testing::Values(ScaleCase{0.85, Platform::Desktop, 96, 0.85},  // a desktop keeps the option
                      ScaleCase{0.7, Platform::Desktop, 200, 0.7},   // 200 dpi is not above 200
                      ScaleCase{0.7, Platform::Desktop, 220, 0.35},  // a dense desktop screen is halved too
                      ScaleCase{0.5, Platform::IOS, 96, 0.25},       // iOS counts as 264 ppi whatever it says
                      ScaleCase{0.7, Platform::Android, 160, 0.49},  // Android at low density: times 0.7
                      ScaleCase{0.7, Platform::Android, 400, 0.35},  // Android above 200: halved only
                      ScaleCase{0.85, Platform::Android, 200, 0.595}));

// Steps the watch at 60 Hz for `seconds` with a reading per step; returns
// how many times it fired and sets `fired_at` to the time of the first.
int run(FpsWatch& w, double seconds, double (*fps)(double t), double* fired_at = nullptr) {
    int fired = 0;
    const int steps = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < steps; ++i) {
        const double t = i / 60.0;
        if (w.step(1.0 / 60, fps(t))) {
            if (fired == 0 && fired_at) *fired_at = t;
            ++fired;
        }
    }
    return fired;
}

TEST(Scene3DPixelationWatch, ElevenFpsFromTheStartFiresOnceAboutFiveSecondsIn) {
    FpsWatch w;
    double at = 0;
    EXPECT_EQ(run(
                  w, 40, [](double) { return 11.0; }, &at),
              1);
    EXPECT_NEAR(at, 5.0, 0.1);
    EXPECT_EQ(w.media, 11);
    EXPECT_FALSE(w.canCheck);
    EXPECT_FALSE(w.watching());
}

TEST(Scene3DPixelationWatch, MeansOfTwelveOrMoreAndLateSlowdownsNeverFire) {
    struct Case {
        const char* what;
        double (*fps)(double);
    } cases[] = {
        {"exactly 12", [](double) { return 12.0; }},
        {"rounds up to 12", [](double) { return 11.6; }},
        {"fast", [](double) { return 60.0; }},
        {"slow only after 30 s", [](double t) { return t < 30 ? 60.0 : 3.0; }},
    };
    for (const auto& c : cases) {
        FpsWatch w;
        EXPECT_EQ(run(w, 60, c.fps), 0) << c.what;
        EXPECT_TRUE(w.canCheck) << c.what;
        EXPECT_GE(w.counterTimer, FpsWatch::kWatchSeconds) << c.what;
        EXPECT_FALSE(w.watching()) << c.what;  // no mean is formed after 30 s
    }
}

TEST(Scene3DPixelationWatch, MeansFormEveryFiveSecondsOrSo) {
    FpsWatch w;
    // A rate that drops below 12 for the third window only: the mean of the
    // readings of that window fires it.
    double at = 0;
    EXPECT_EQ(run(
                  w, 30, [](double t) { return t < 10.2 ? 40.0 : 8.0; }, &at),
              1);
    EXPECT_NEAR(at, 15.1, 0.2);
    EXPECT_EQ(w.media, 8);
    // Until then the mean of 40 stood.
    FpsWatch v;
    run(v, 9, [](double) { return 40.0; });
    EXPECT_EQ(v.media, 40);
}

}  // namespace
