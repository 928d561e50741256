// The phone tilt curves shipped with the game: each maps 0..1 (a tilt
// magnitude or a bank difference) to 0..1, starts at 0 with a dead zone so a
// phone held nearly level does nothing, never falls as the input grows, and
// reaches a useful output at full input without jumps on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "orv/animation/curve.h"
#include "orv/content.h"
#include "test_support.h"

namespace {

struct TiltCurveCase {
    const char* name;
    float dead_zone;  // output stays below kDeadOutput up to this input
    float full_min;   // output at input 1 is at least this
    float full_max;   // and at most this
};

constexpr float kDeadOutput = 0.01f;

void PrintTo(const TiltCurveCase& c, std::ostream* os) { *os << c.name; }

// What each curve is for sets how far it reaches: the press strengths and the
// roll damping reach 1; the bank target stays below 80 degrees, where the
// tilt handler stops aiming for a bank and only steers back.
const TiltCurveCase kCases[] = {
    {"pitchAccelCurve", 0.07f, 1.0f, 1.0f},
    {"bnkAccel_Roll", 0.07f, 0.4f, 80.0f / 90.0f},
    {"bnkInput_Roll", 0.03f, 1.0f, 1.0f},
    {"bnkDIF_Roll", 0.04f, 1.0f, 1.0f},
};

class FlightTiltCurves : public ::testing::TestWithParam<TiltCurveCase> {
protected:
    std::shared_ptr<orv::Curve> load() const {
        const std::string rel = std::string("Scripts/Data/") + GetParam().name;
        const auto full = orv::content().resolve(rel, orv::Curve::extensions());
        if (!full) return nullptr;
        return orv::Curve::load_file(*full, rel);
    }
    void SetUp() override { orvtest::use_real_content(); }
};

TEST_P(FlightTiltCurves, StartsAtZeroWithADeadZone) {
    const auto c = load();
    ASSERT_NE(c, nullptr) << GetParam().name << " is missing or does not parse";
    EXPECT_FLOAT_EQ(c->sample(0.0f), 0.0f);
    EXPECT_LT(c->sample(GetParam().dead_zone), kDeadOutput);
    // Past the dead zone the curve does answer.
    EXPECT_GT(c->sample(0.3f), 0.05f);
}

TEST_P(FlightTiltCurves, RisesSmoothlyWithinRange) {
    const auto c = load();
    ASSERT_NE(c, nullptr);
    constexpr int kSteps = 2000;
    float prev = c->sample(0.0f);
    float steepest = 0.0f;
    for (int i = 1; i <= kSteps; ++i) {
        const float x = static_cast<float>(i) / kSteps;
        const float y = c->sample(x);
        ASSERT_GE(y, prev - 1e-6f) << GetParam().name << " falls at x = " << x;
        ASSERT_GE(y, -1e-6f) << "at x = " << x;
        ASSERT_LE(y, 1.0f + 1e-6f) << "at x = " << x;
        steepest = std::max(steepest, (y - prev) * kSteps);
        prev = y;
    }
    // No step: the slope stays that of a gentle curve (a jump would show as
    // a slope in the thousands at this sampling).
    EXPECT_LT(steepest, 4.0f) << GetParam().name;
    EXPECT_GE(prev, GetParam().full_min);
    EXPECT_LE(prev, GetParam().full_max);
    // Beyond full input it holds.
    EXPECT_FLOAT_EQ(c->sample(1.5f), prev);
}

INSTANTIATE_TEST_SUITE_P(Flight, FlightTiltCurves, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TiltCurveCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
