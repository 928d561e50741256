// Curves sampled across their points (linear and free tangents, the ends,
// uneven spacing), their file forms, and the blending of property values
// that animation tracks rely on.
#include <gtest/gtest.h>

#include <string>

#include "orv/animation/animation.h"
#include "orv/animation/curve.h"
#include "orv/content.h"
#include "orv/resource.h"
#include "test_support.h"

using namespace orv;

namespace {

// Checks curves and key blending from JSON text to sampled value. A curve case is parsed, sampled,
// written out with to_value and parsed again, so reading, evaluation and writing have to agree on
// the same point. Other tests build a curve in code, feed in malformed JSON, and load a curve by
// path through the shared resource cache. The blend tests call interpolate_value on a pair of
// values, then sample_value on a list of timed keys, which picks the pair and the weight.
struct CurveCase {
    const char* what;
    const char* json;
    float x;
    float y;
};

class AnimationCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurve, SamplesAsItsPointsAndTangentsSay) {
    const auto& c = GetParam();
    // The second argument names the curve in log lines, as the test of bad files relies on.
    auto curve = Curve::from_value(Value::parse(c.json), c.what);
    ASSERT_NE(curve, nullptr) << c.what;
    EXPECT_NEAR(curve->sample(c.x), c.y, 1e-5) << c.what << " at " << c.x;
    // Written out and read back, the curve samples the same.
    auto again = Curve::from_value(curve->to_value());
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->sample(c.x), c.y, 1e-5) << c.what;
}

// A point given as two bare numbers gets linear sides, so a quarter of the way from 0 to 2 is 0.5.
constexpr const char* kRamp = R"({"points": [[0, 0], [1, 2]]})";
// A point given as an object without tangents gets free, flat ones. The result is 3t^2 - 2t^3,
// which at 0.25 is 0.1875 - 0.03125 = 0.15625.
constexpr const char* kEase = R"({"points": [{"x": 0, "y": 0}, {"x": 1, "y": 1}]})";
// Four numbers are x, y, left tangent and right tangent. The order matters: with the tangents
// swapped, the inner sides would be flat and the sample at 0.25 would be 0.15625 instead of 0.25.
constexpr const char* kStraight = R"({"points": [[0, 0, 0, 1], [1, 1, 1, 0]]})";
constexpr const char* kPeak = R"({"points": [[0, 0], [0.5, 1], [1, 0]]})";
// The points are out of order on purpose. Once sorted, 0.4 lies halfway between 0.2 and 0.6, so
// the value is halfway between 1 and 3.
constexpr const char* kUneven = R"({"points": [[0.6, 3], [0.2, 1]]})";
// Only the inner sides of the two points shape this curve: a linear one at the start and a flat
// free one at the end.
constexpr const char* kMixed =
    R"({"points": [{"x": 0, "y": 0, "right_mode": "linear"}, {"x": 1, "y": 3, "left_tangent": 0}]})";

// The edge cases are part of the contract: a curve with no points samples as 0, one point gives
// its y everywhere, and outside the points the nearest end value holds.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationCurve,
                         ::testing::Values(CurveCase{"no points", R"({"points": []})", 0.5f, 0.0f},
                                           CurveCase{"one point", R"({"points": [[0.5, 3]]})", 0.1f, 3.0f},
                                           CurveCase{"ramp at a quarter", kRamp, 0.25f, 0.5f},
                                           CurveCase{"ramp past its end holds", kRamp, 1.6f, 2.0f},
                                           CurveCase{"ramp before its start holds", kRamp, -1.0f, 0.0f},
                                           CurveCase{"flat tangents ease in", kEase, 0.25f, 0.15625f},
                                           CurveCase{"flat tangents meet in the middle", kEase, 0.5f, 0.5f},
                                           CurveCase{"slope-1 tangents are a line", kStraight, 0.25f, 0.25f},
                                           CurveCase{"polyline up", kPeak, 0.25f, 0.5f},
                                           CurveCase{"polyline down", kPeak, 0.75f, 0.5f},
                                           CurveCase{"polyline at its point", kPeak, 0.5f, 1.0f},
                                           CurveCase{"unsorted points are sorted", kUneven, 0.4f, 2.0f},
                                           CurveCase{"before an inner first point", kUneven, 0.1f, 1.0f},
                                           // a = 0 with handle 1/3 * 3 = 1, b = 3 with a flat handle 3:
                                           // bezier(0.5; 0, 1, 3, 3) = (0 + 3 + 9 + 3) / 8
                                           CurveCase{"linear handle meets a free one", kMixed, 0.5f,
                                                     15.0f / 8.0f}));

TEST(AnimationCurve, BuiltInCodeKeepsPointsInOrder) {
    Curve c;
    // The return value is the index at which the point was put, so a later insertion in front of
    // it makes that index stale.
    EXPECT_EQ(c.add_linear_point(1.0f, 10.0f), 0);
    EXPECT_EQ(c.add_linear_point(0.0f, 0.0f), 0);
    EXPECT_EQ(c.add_linear_point(1.0f, 20.0f), 2) << "after the point of the same x";
    EXPECT_EQ(c.add_linear_point(1.6f, 26.0f), 3) << "points may lie beyond 1";
    EXPECT_FLOAT_EQ(c.sample(0.5f), 5.0f);
    // With two points at x = 1, the later one starts the stretch to the right: halfway from (1,
    // 20) to (1.6, 26) is 23. The earlier one ends the stretch to the left, which gives 5 at 0.5.
    EXPECT_FLOAT_EQ(c.sample(1.3f), 23.0f);
    EXPECT_FLOAT_EQ(c.sample(5.0f), 26.0f);
    // Removal goes from the back, because taking out a point shifts the indices of those behind
    // it. What stays is (0, 0) and (1, 10), so the sample at 1 is 10.
    c.remove_point(3);
    c.remove_point(2);
    c.remove_point(7);  // out of range: nothing
    EXPECT_EQ(c.point_count(), 2);
    EXPECT_FLOAT_EQ(c.sample(1.0f), 10.0f);
}

TEST(AnimationCurve, BadFilesAreRefusedWithALogLine) {
    for (const char* bad :
         {R"([])", R"({"points": 3})", R"({"points": [[0]]})", R"({"points": [{"x": 0}]})",
          R"({"points": [{"x": 0, "y": 0, "left_mode": "cubic"}]})", R"({"points": [[0, "a"]]})"}) {
        // A fresh capture for each input keeps the count at one line per bad curve.
        orvtest::LogCapture logs;
        EXPECT_EQ(Curve::from_value(Value::parse(bad), "bad"), nullptr) << bad;
        EXPECT_EQ(logs.count_containing("curve 'bad'"), 1u) << bad;
    }
}

TEST(AnimationCurve, FilesLoadThroughTheResourceCacheOrInline) {
    orvtest::TempDir dir;
    dir.write("Scripts/Data/pitchAccelCurve.curve.json", R"({"points": [[0, 0], [1, 0.5]]})");
    content().set_roots({dir.str()});
    // The cache is shared by the whole process, so it is emptied once the root is set and again at
    // the end, leaving no curve from this directory to later tests.
    resources().clear();
    // A string is taken as a path, with the .curve.json ending left off, while an object is read
    // as the curve itself.
    auto a = Curve::from_value_or_path(Value("Scripts/Data/pitchAccelCurve"));
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->sample(0.5f), 0.25f);
    EXPECT_EQ(resources().load<Curve>("Scripts/Data/pitchAccelCurve"), a) << "shared while held";
    auto inline_curve = Curve::from_value_or_path(Value::parse(R"({"points": [[0, 1]]})"));
    ASSERT_NE(inline_curve, nullptr);
    EXPECT_FLOAT_EQ(inline_curve->sample(0.3f), 1.0f);
    orvtest::LogCapture logs;
    EXPECT_EQ(Curve::from_value_or_path(Value("Scripts/Data/none")), nullptr);
    EXPECT_EQ(logs.lines().size(), 1u);
    resources().clear();
}

// --- property values between two keys ----------------------------------------------------------

struct BlendCase {
    // Values are kept as JSON text so that whole numbers and decimals stay distinct, which decides
    // whether a blend is rounded.
    const char* a;
    const char* b;
    double w;
    const char* expect;
};

class AnimationBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(AnimationBlend, NumbersVectorsAndColoursBlendTheRestSteps) {
    const auto& c = GetParam();
    const Value got = interpolate_value(Value::parse(c.a), Value::parse(c.b), c.w);
    EXPECT_EQ(got, Value::parse(c.expect)) << c.a << " -> " << c.b << " at " << c.w << " gave " << got.dump();
}

// Whole numbers round, so 0 to 10 at 0.26 is 2.6 and gives 3. Colours blend per channel: halfway
// from 00 to ff is 127.5, which becomes 80 in hex, alpha included. Booleans, other text, arrays of
// unequal length and mixed types keep the first value even at a weight of 0.9.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationBlend,
    ::testing::Values(BlendCase{"0.0", "10.0", 0.25, "2.5"}, BlendCase{"0", "10", 0.26, "3"},
                      BlendCase{"[0, 0, 0]", "[2, 4, -8]", 0.5, "[1.0, 2.0, -4.0]"},
                      BlendCase{"\"#000000\"", "\"#ffffff\"", 0.5, "\"#808080\""},
                      BlendCase{"\"#ff000000\"", "\"#ff0000ff\"", 0.5, "\"#ff000080\""},
                      BlendCase{"true", "false", 0.9, "true"},
                      BlendCase{"\"open\"", "\"shut\"", 0.5, "\"open\""},
                      BlendCase{"[0, 0]", "[1, 1, 1]", 0.5, "[0, 0]"}, BlendCase{"1.0", "\"x\"", 0.5, "1.0"},
                      BlendCase{"1.0", "3.0", 1.0, "3.0"}, BlendCase{"1.0", "3.0", 0.0, "1.0"}));

TEST(AnimationBlend, StepTracksHoldUntilTheNextKeyAndEndsHold) {
    std::vector<AnimKey<Value>> keys{{0.0, Value(0.0)}, {1.0, Value(10.0)}, {2.0, Value(20.0)}};
    EXPECT_EQ(sample_value(keys, 0.5, Interpolation::Step), Value(0.0));
    // A key's own time already belongs to that key, so a step track changes exactly at 1.0 and not
    // after it.
    EXPECT_EQ(sample_value(keys, 1.0, Interpolation::Step), Value(10.0));
    EXPECT_EQ(sample_value(keys, 1.5, Interpolation::Linear), Value(15.0));
    EXPECT_EQ(sample_value(keys, -3.0, Interpolation::Linear), Value(0.0));
    EXPECT_EQ(sample_value(keys, 9.0, Interpolation::Linear), Value(20.0));
}

}  // namespace
