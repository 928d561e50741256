// The older thumb stick's arithmetic where it differs from the live stick's:
// its scale, its pilot inputs, the pitch actions it presses in the air too,
// the steering it picks by the bank, the steep-bank roll and its roll back
// toward level, the direct attitude and turns, and the readout; every
// strength it hands the input map held within 0..1; and its pitch curve.
#include "game/joystick/rules/older_stick_rules.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "game/joystick/rules/stick_rules.h"
#include "orv/animation/curve.h"
#include "orv/content.h"
#include "orv/resource.h"
#include "test_support.h"

namespace {

using namespace orvanta::stick;
namespace older = orvanta::stick::older;

TEST(OlderStickRules, ScaleFollowsTheWidthAloneWithoutLimits) {
    const struct {
        float w, h;
        float older, live;
    } cases[] = {
        {1920, 1080, 0.8f, 1.0f},   {2400, 1080, 1.0f, 1.125f},      {3840, 2160, 1.6f, 2.0f},
        {960, 540, 0.4f, 0.85f},    {1280, 720, 0.53333336f, 0.85f}, {5760, 1080, 2.4f, 2.0f},
        {2400, 2160, 1.0f, 1.625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_FLOAT_EQ(older::scale_for_width(c.w), c.older);
        EXPECT_FLOAT_EQ(size_factor(c.w, c.h), c.live) << "the live stick's, for comparison";
    }
}

TEST(OlderStickRules, KnobAtTheOlderDefaultZones) {
    // 10 and 75 pixels, never scaled: 42.5 pixels right of the centre is half way.
    const Zones z{10.0f, 75.0f};
    // The output grows from the edge of the inner zone, not from the centre: (42.5 - 10) / (75 -
    // 10) = 0.5.
    EXPECT_NEAR(knob_at({42.5f, 0.0f}, z).output.x, 0.5f, 1e-6f);
    // 400 pixels lies far past the outer zone, so the output is held at length 1.
    EXPECT_FLOAT_EQ(glm::length(knob_at({0.0f, -400.0f}, z).output), 1.0f);
    // The offset (6, 8) is exactly 10 long, so a touch right on the edge of the inner zone does
    // not yet count as pressed.
    EXPECT_FALSE(knob_at({6.0f, 8.0f}, z).pressed);
}

struct InputCase {
    const char* name;
    glm::vec2 output;
    PilotInputs older, live;
};

TEST(OlderStickRules, PilotInputsAreTheOutputItself) {
    // Screen y points down, so both sticks flip its sign to get the pitch. The live stick limits
    // 2.5 times y to -1..1 before it takes off half the size of the roll: for (0.6, -0.8), 2.0
    // becomes 1, and less 0.3 leaves 0.7. Limiting after the subtraction would give 1.
    const InputCase cases[] = {
        // The live stick pulls the pitch down by half the roll and multiplies y by 2.5.
        {"full right, level", {1, 0}, {0, 1, 0}, {-0.5, 1, 0}},
        {"full left, level", {-1, 0}, {0, -1, 0}, {-0.5, -1, 0}},
        {"a little up", {0, -0.3f}, {0.3, 0, 0.3}, {0.75, 0, 0.3}},
        {"half down", {0, 0.5f}, {-0.5, 0, -0.5}, {-1, 0, -0.5}},
        {"up and right", {0.6f, -0.8f}, {0.8, 0.6, 0.8}, {0.7, 0.6, 0.8}},
        {"centre", {0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PilotInputs o = older::pilot_inputs(c.output), l = pilot_inputs(c.output);
        EXPECT_NEAR(o.pitch, c.older.pitch, 1e-6);
        EXPECT_NEAR(o.roll, c.older.roll, 1e-6);
        EXPECT_NEAR(o.pitch_target, c.older.pitch_target, 1e-6);
        EXPECT_NEAR(l.pitch, c.live.pitch, 1e-6);
        EXPECT_NEAR(l.pitch_target, c.live.pitch_target, 1e-6);
    }
}

// One expected press or release.
struct Step {
    // The order of the steps is part of what is checked: the opposite action is let go before the
    // new one is pressed.
    Action action;
    bool press;
    float strength;
};

void expect_steps(const std::vector<ActionStep>& got, const std::vector<Step>& want) {
    // Stops this helper before it indexes past the shorter list. It returns only from the helper,
    // so the calling test carries on with its next case.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        EXPECT_EQ(got[i].action, want[i].action);
        EXPECT_EQ(got[i].press, want[i].press);
        EXPECT_FLOAT_EQ(got[i].strength, want[i].strength);
        EXPECT_GE(got[i].strength, 0.0f);
        EXPECT_LE(got[i].strength, 1.0f) << "the input map takes 0..1";
    }
}

TEST(OlderStickRules, PitchActionsAtTheCurvesStrengthHeldWithinZeroToOne) {
    const struct {
        const char* name;
        double pitch;
        double strength;  // the pitch curve's value
        std::vector<Step> want;
    } cases[] = {
        {"push", 0.5, 0.4, {{Action::Down, false, 0}, {Action::Up, true, 0.4f}}},
        {"pull", -0.7, 0.6, {{Action::Up, false, 0}, {Action::Down, true, 0.6f}}},
        {"exactly 0.1", 0.1, 0.2, {{Action::Up, false, 0}, {Action::Down, false, 0}}},
        {"exactly -0.1", -0.1, 0.2, {{Action::Up, false, 0}, {Action::Down, false, 0}}},
        {"a curve above 1", 1.0, 1.4, {{Action::Down, false, 0}, {Action::Up, true, 1.0f}}},
        {"a curve below 0", -0.3, -0.2, {{Action::Up, false, 0}, {Action::Down, true, 0.0f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PilotInputs in;
        in.pitch = c.pitch;
        const auto steps = older::pitch_steps(in, c.strength);
        // Copied into a vector so that one helper can check step lists of different kinds.
        expect_steps({steps.begin(), steps.end()}, c.want);
    }
    // The live stick lets go of all four in the air; the older one keeps pitching there.
    for (const ActionStep& s : air_steps()) EXPECT_FALSE(s.press);
}

TEST(OlderStickRules, GroundRollAsTheLiveStick) {
    const struct {
        double roll;
        std::vector<Step> want;
    } cases[] = {
        {1.0, {{Action::Left, false, 0}, {Action::Right, true, 1.0f}}},
        {-0.4, {{Action::Right, false, 0}, {Action::Left, true, 0.4f}}},
        {0.1, {{Action::Left, false, 0}, {Action::Right, false, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        PilotInputs in;
        in.roll = c.roll;
        const auto steps = older::ground_roll_steps(in);
        expect_steps({steps.begin(), steps.end()}, c.want);
    }
}

TEST(OlderStickRules, SteeringByGroundAndBank) {
    const struct {
        bool grounded;
        double bank;
        older::Steering want;
    } cases[] = {
        {true, 0, older::Steering::Ground},       {true, 95, older::Steering::Ground},
        {false, 0, older::Steering::Direct},      {false, 80, older::Steering::Direct},
        {false, -80, older::Steering::Direct},    {false, 80.01, older::Steering::SteepBank},
        {false, -95, older::Steering::SteepBank}, {false, 179, older::Steering::SteepBank},
    };
    for (const auto& c : cases)
        EXPECT_EQ(older::steering_for(c.grounded, c.bank), c.want) << c.grounded << " " << c.bank;
}

TEST(OlderStickRules, BankGapIsAShareOf45Degrees) {
    // The difference of 85 degrees would be 1.89 shares, so the result is capped at 1; 9 degrees
    // in the last line give 9 / 45 = 0.2.
    EXPECT_DOUBLE_EQ(older::bank_gap(0, 85), 1.0);
    EXPECT_DOUBLE_EQ(older::bank_gap(45, 22.5), 0.5);
    EXPECT_DOUBLE_EQ(older::bank_gap(-30, -30), 0.0);
    EXPECT_DOUBLE_EQ(older::bank_gap(-20, -29), 0.2);
}

TEST(OlderStickRules, SteepBankRollAndRollBackTowardLevel) {
    const struct {
        const char* name;
        double roll, bank, gap;
        std::vector<Step> want;
    } cases[] = {
        {"pushed left", -0.5, 85, 1, {{Action::Right, false, 0}, {Action::Left, true, 0.5f}}},
        {"pushed right", 0.75, -85, 1, {{Action::Left, false, 0}, {Action::Right, true, 0.75f}}},
        {"exactly 0.1: no roll, no roll back",
         0.1,
         85,
         1,
         {{Action::Left, false, 0}, {Action::Right, false, 0}}},
        {"exactly -0.1", -0.1, -85, 1, {{Action::Left, false, 0}, {Action::Right, false, 0}}},
        // Twice the gap would be 2; the input map gets 1.
        {"centred, banked right",
         0,
         85,
         1,
         {{Action::Left, false, 0},
          {Action::Right, false, 0},
          {Action::Right, false, 0},
          {Action::Left, true, 1.0f}}},
        {"centred, banked left, small gap",
         0.05,
         -85,
         0.3,
         {{Action::Left, false, 0},
          {Action::Right, false, 0},
          {Action::Left, false, 0},
          {Action::Right, true, 0.6f}}},
        {"centred within 5 degrees", -0.05, 4, 1, {{Action::Left, false, 0}, {Action::Right, false, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_steps(older::steep_bank_steps(c.roll, c.bank, c.gap), c.want);
    }
}

TEST(OlderStickRules, DirectAttitudeKeepsTheHeadingAndTurnsByTheBankTurnRate) {
    const Targets t{30.0, 10.0};
    const double dt = 1.0 / 60.0;
    // The fields run pitch, heading, bank, whereas the targets above put the bank first.
    const Attitude now{2.0, 90.0, -6.0};
    const Attitude next = older::direct_attitude(now, t, dt);
    // The bank is 36 degrees short of its target of 30 and closes that gap at rate 0.5 over one
    // frame: 36 / 60 x 0.5 = 0.3, so -6 becomes -5.7. The pitch closes its 8 degrees at half that
    // rate.
    EXPECT_DOUBLE_EQ(next.bank, -6.0 + 36.0 * dt * 0.5);
    EXPECT_DOUBLE_EQ(next.pitch, 2.0 + 8.0 * dt * 0.25);
    EXPECT_DOUBLE_EQ(next.heading, 90.0);
    // The live stick eases at the wing-span rates and turns the heading itself.
    const Attitude live = air_attitude(now, t, {0.5, 0.25}, 30.0, dt);
    EXPECT_DOUBLE_EQ(live.bank, next.bank);
    EXPECT_NE(live.heading, 90.0);

    // The turning left out of the attitude comes from here as two separate yaws of opposite sign,
    // one about the world's axis and one about the plane's own.
    const older::Turns turn = older::direct_turns(0.3, 0.5);
    EXPECT_DOUBLE_EQ(turn.world_yaw, 0.09);
    EXPECT_DOUBLE_EQ(turn.own_yaw, -0.12);
}

TEST(OlderStickRules, ReadoutRoundsToHundredths) {
    const struct {
        glm::vec2 output;
        const char* text;
    } cases[] = {
        {{0.5f, -0.25f}, "X: 0.5 | Y: -0.25"},
        {{0, 0}, "X: 0 | Y: 0"},
        {{1, -1}, "X: 1 | Y: -1"},
        {{0.004f, -0.004f}, "X: 0 | Y: 0"},
        {{0.125f, 0.333f}, "X: 0.13 | Y: 0.33"},
        {{-0.996f, 0.7071f}, "X: -1 | Y: 0.71"},
        {{-0.125f, 0.1f}, "X: -0.13 | Y: 0.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(older::readout(c.output), c.text);
}

TEST(OlderStickRules, TheShippedPitchCurveGivesStrengthsWithinZeroToOne) {
    // The shipped content has to be in place before the cache is emptied and the curve loaded;
    // otherwise the load could return something an earlier test left behind.
    orvtest::use_real_content();
    orv::resources().clear();
    // Checked apart from the load, so a missing file and a file that fails to load give different
    // failures.
    ASSERT_TRUE(orv::content().resolve("Scripts/Data/pitchAccelTHUMB", orv::Curve::extensions()));
    const auto curve = orv::resources().load<orv::Curve>("Scripts/Data/pitchAccelTHUMB");
    ASSERT_NE(curve, nullptr);
    EXPECT_FLOAT_EQ(curve->sample(0.0f), 0.0f) << "a centred stick presses nothing";
    EXPECT_FLOAT_EQ(curve->sample(1.0f), 1.0f) << "full deflection, full strength";
    // Carries the previous sample through the loop. Equal neighbours pass, so flat stretches are
    // allowed, but a drop of more than the small tolerance fails.
    float last = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        const float y = curve->sample(static_cast<float>(i) / 100.0f);
        EXPECT_GE(y, last - 1e-6f) << "rises with the deflection, at " << i;
        EXPECT_GE(y, 0.0f);
        EXPECT_LE(y, 1.0f);
        last = y;
    }
}

}  // namespace
