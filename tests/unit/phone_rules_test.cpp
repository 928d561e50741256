// The phone controls' rules without a tree: the touch pad's bands, the
// calibration hold's clock, the input indicator's arithmetic, the controller
// switch's looks and the sensitivity's label.
#include "game/gplay/phone/rules/phone_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace orvanta::phone;

// --- the pad's bands ------------------------------------------------------------------------

struct BandCase {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    float x, y;  // on a pad at (100, 200), 400 x 300
    std::optional<PadBand> band;
};

class PadBands : public ::testing::TestWithParam<BandCase> {};

// The upper and lower bands span the pad's full width and include their edges; only the part
// between them is split at the centre line. So a touch at (300, 500), on the centre line, is Down
// and not Left.
TEST_P(PadBands, TouchFallsInItsBand) {
    const orv::Rect pad(100, 200, 400, 300);
    EXPECT_EQ(pad_band(pad, {GetParam().x, GetParam().y}), GetParam().band);
}

// Band edges: top 200 + 0.33 x 300 = 299, bottom 200 + 0.66 x 300 = 398; centre line x = 300.
INSTANTIATE_TEST_SUITE_P(Phone, PadBands,
                         ::testing::Values(BandCase{"TopEdge", 250, 200, PadBand::Up},
                                           BandCase{"UpperBandEdge", 450, 299, PadBand::Up},
                                           BandCase{"JustBelowUpperBand", 120, 299.5f, PadBand::Left},
                                           BandCase{"HalfHeightLeft", 200, 350, PadBand::Left},
                                           BandCase{"CentreLineIsLeft", 300, 350, PadBand::Left},
                                           BandCase{"JustRightOfCentre", 300.5f, 350, PadBand::Right},
                                           BandCase{"RightEdge", 500, 350, PadBand::Right},
                                           BandCase{"JustAboveLowerBand", 480, 397.5f, PadBand::Right},
                                           BandCase{"LowerBandEdge", 110, 398, PadBand::Down},
                                           BandCase{"BottomEdge", 300, 500, PadBand::Down},
                                           BandCase{"AboveThePad", 300, 199, std::nullopt},
                                           BandCase{"LeftOfThePad", 99, 350, std::nullopt},
                                           BandCase{"RightOfThePad", 501, 350, std::nullopt},
                                           BandCase{"BelowThePad", 300, 501, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both points lie on the collapsed pad's own line, where a check with inclusive edges alone would
// accept them.
TEST(PadBandsEdge, PadWithoutAreaTakesNothing) {
    EXPECT_FALSE(pad_contains(orv::Rect(10, 10, 0, 50), {10, 20}));
    EXPECT_EQ(pad_band(orv::Rect(10, 10, 50, 0), {20, 10}), std::nullopt);
}

// --- the calibration hold ---------------------------------------------------------------------

TEST(CalibrationHold, CountsWholeSecondsAndEndsOnlyPastFiveSeconds) {
    // The clock carries the time and the count from step to step, while each HoldTick tells only
    // what its own step did.
    HoldClock clock;
    int counted_frames = 0;
    int last_count = 0;
    // Quarter-second frames hit the whole seconds exactly: 1.0 is not past 1.
    for (int frame = 1; frame <= 20; ++frame) {
        const HoldTick t = hold_step(clock, 0.25);
        counted_frames += t.counted;
        EXPECT_GE(clock.counter, last_count);
        last_count = clock.counter;
        EXPECT_FALSE(t.done) << "at " << clock.timer << " s";
        if (frame == 4) {
            EXPECT_EQ(clock.counter, 0) << "at exactly 1 s";
        }
        if (frame == 5) {
            EXPECT_EQ(clock.counter, 1) << "past 1 s";
        }
    }
    // A quarter is exact in binary, so twenty steps sum to exactly 5.0. That isn't past 5, so the
    // count is still 4 and the hold goes on; the step to 5.25 gives the fifth count and ends it.
    EXPECT_DOUBLE_EQ(clock.timer, 5.0);
    EXPECT_EQ(clock.counter, 4);
    const HoldTick past = hold_step(clock, 0.25);
    EXPECT_TRUE(past.done);
    EXPECT_TRUE(past.counted);
    EXPECT_EQ(clock.counter, 5);
    // The loop's total leaves out the final step, hence the 1 added: 4 + 1 = 5.
    EXPECT_EQ(counted_frames + 1, 5) << "one count a second";
}

TEST(CalibrationHold, LongFrameCatchesTheCountUpAndNeverGoesPastFive) {
    HoldClock clock;
    // One step may pass several whole seconds. The count jumps from 0 to 2 at 2.5 s, with a single
    // counted flag for both, and at 12.5 s it is held at 5.
    HoldTick t = hold_step(clock, 2.5);
    EXPECT_TRUE(t.counted);
    EXPECT_EQ(clock.counter, 2);
    t = hold_step(clock, 10.0);
    EXPECT_TRUE(t.done);
    EXPECT_EQ(clock.counter, 5);
    HoldClock still;
    EXPECT_FALSE(hold_step(still, -1.0).counted) << "time never runs backwards";
    EXPECT_EQ(still.timer, 0.0);
}

// --- the input indicator ----------------------------------------------------------------------

struct TargetCase {
    double roll, pitch;
    float x, y;
};

class IndicatorTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(IndicatorTarget, TiltMapsIntoTheSquare) {
    const glm::vec2 t = indicator_target(GetParam().roll, GetParam().pitch);
    EXPECT_FLOAT_EQ(t.x, GetParam().x);
    EXPECT_FLOAT_EQ(t.y, GetParam().y);
}

// Each axis is limited to -0.5..0.5 and multiplied by 230: 0.25 gives 57.5, while 0.9 is cut to
// 0.5 and gives 115. A NaN counts as 0 on its own axis only, so the pitch of 0.1 beside it still
// gives 23.
INSTANTIATE_TEST_SUITE_P(Phone, IndicatorTarget,
                         ::testing::Values(TargetCase{0, 0, 0, 0}, TargetCase{0.25, -0.25, 57.5f, -57.5f},
                                           TargetCase{0.5, 0.5, 115, 115}, TargetCase{-0.5, 0.9, -115, 115},
                                           TargetCase{1.0, -1.0, 115, -115},
                                           TargetCase{std::numeric_limits<double>::quiet_NaN(), 0.1, 0, 23}));

TEST(IndicatorStep, GlidesByFrameTimeTimesFiveAndNeverOvershoots) {
    const glm::vec2 target(115, -115);
    glm::vec2 at(0, 0);
    at = indicator_step(at, target, 0.1);  // weight 0.5
    EXPECT_FLOAT_EQ(at.x, 57.5f);
    EXPECT_FLOAT_EQ(at.y, -57.5f);
    // Settles at the target.
    for (int i = 0; i < 200; ++i) at = indicator_step(at, target, 1.0 / 60);
    // At 60 frames a second the weight is 5 / 60, so each step leaves 11/12 of the distance. The
    // glide approaches the target gradually, hence the tolerance.
    EXPECT_NEAR(at.x, 115.0f, 1e-3);
    // A frame longer than 0.2 s lands on the target instead of past it.
    const glm::vec2 long_frame = indicator_step({0, 0}, target, 1.0);
    // The weight would be 1.0 x 5 = 5 and is held at 1.
    EXPECT_FLOAT_EQ(long_frame.x, 115.0f);
    EXPECT_FLOAT_EQ(long_frame.y, -115.0f);
    EXPECT_EQ(indicator_step({3, 4}, target, 0.0), glm::vec2(3, 4));
}

// The scale is 0.7 at a height of 1080 and grows in proportion, so 2160 doubles it to 1.4.
TEST(IndicatorScale, FollowsTheWindowHeight) {
    EXPECT_FLOAT_EQ(indicator_scale(1080), 0.7f);
    EXPECT_FLOAT_EQ(indicator_scale(2160), 1.4f);
    EXPECT_FLOAT_EQ(indicator_scale(720), 720 * 0.7f / 1080);
}

// The three lowest bits of the number run through all eight combinations. Only 1, orbit alone,
// shows the indicator; a failure prints the number, so 3 means orbit with traffic.
TEST(IndicatorShown, OnlyOnTheOrbitCameraWithoutTrafficOrStick) {
    for (int bits = 0; bits < 8; ++bits) {
        const bool orbit = bits & 1, traffic = bits & 2, stick = bits & 4;
        EXPECT_EQ(indicator_shown(orbit, traffic, stick), bits == 1) << bits;
    }
}

// --- the controller switch and the sensitivity ------------------------------------------------

TEST(SwitchLook, HighlightedAndDimmedLooks) {
    // The looks hold C strings, so they are compared by their text and not by address.
    const SwitchLook on = switch_look(true), off = switch_look(false);
    EXPECT_STREQ(on.normal_style, "Assets/UI/Styles/btn_normalE");
    EXPECT_STREQ(on.hover_style, "Assets/UI/Styles/btn_hoverE");
    EXPECT_STREQ(on.label_colour, "#ebdbb2");
    EXPECT_FLOAT_EQ(on.opacity, 1.0f);
    EXPECT_STREQ(off.normal_style, "Assets/UI/Styles/btn_normal");
    EXPECT_STREQ(off.hover_style, "Assets/UI/Styles/btn_hover");
    EXPECT_STREQ(off.label_colour, "#41361e");
    EXPECT_FLOAT_EQ(off.opacity, 0.6f);
}

TEST(SenseText, AtMostTwoDecimalsWithoutTrailingZeros) {
    struct Case {
        double v;
        const char* text;
    };
    // Rounding comes before the trimming of zeros: 0.7000000001 becomes "0.7", and -0.001 becomes
    // "0" without a minus sign. Only zeros after the decimal point are dropped, so 10 keeps its
    // own, and an infinite value reads "0".
    for (const Case& c : {Case{1.0, "1"}, Case{1.5, "1.5"}, Case{1.25, "1.25"}, Case{0.7000000001, "0.7"},
                          Case{2.0, "2"}, Case{0.0, "0"}, Case{-0.001, "0"}, Case{10.0, "10"},
                          Case{std::numeric_limits<double>::infinity(), "0"}})
        EXPECT_EQ(sense_text(c.v), c.text) << c.v;
}

}  // namespace
