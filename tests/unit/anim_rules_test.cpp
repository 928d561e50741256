// The plane animation managers' rules on their own: the touchdown bounce,
// flap easing and the stick-driven surface angles.
#include "game/plane/model/anim_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace orvanta;

// Feeds the bounce, flap and control surface functions plain numbers and checks what they return,
// with no scene behind them. The bounce tests pass one BounceState through many steps of 1/60 s in
// the air and then switch the inputs to grounded, so the state carries the air time and the flag
// from step to step. The flap swing test hands each angle from flap_step back to it until
// flap_moving says the target is reached. The remaining tests are tables of single calls.
constexpr double kDt = 1.0 / 60.0;

// A touchdown after some time in the air: how many bounces the touchdown
// update plays. The plane bounced at its last touchdown (flag set).
struct TouchdownCase {
    const char* what;
    double air_seconds;
    double speed_kmh;
    double throttle;
    double bank_deg;
    double pitch_deg;
    int bounces;
};

class AnimRulesBounceTouchdown : public ::testing::TestWithParam<TouchdownCase> {};

TEST_P(AnimRulesBounceTouchdown, BouncesOnTouchdown) {
    const TouchdownCase& c = GetParam();
    BounceState s;
    // A set flag means the last touchdown has used up rule B. Only enough time in the air clears
    // it, which is why the 1.5 s hop ends with no bounce.
    s.flag = 1;
    BounceInputs air{false, c.speed_kmh, c.throttle, c.bank_deg, c.pitch_deg};
    // Rounded rather than cut off, since a quotient a hair under a whole number would lose a step:
    // 2.5 s gives 150 steps and 10 s gives 600.
    const int steps = static_cast<int>(std::lround(c.air_seconds / kDt));
    for (int i = 0; i < steps; ++i) ASSERT_EQ(bounce_step(s, air, kDt), 0) << "no bounce in the air";
    BounceInputs ground = air;
    ground.grounded = true;
    EXPECT_EQ(bounce_step(s, ground, kDt), c.bounces);
}

// Two bounces mean that rules A and B both fired. The 2.5 s hop is long enough for B but not for
// A, while a bank or pitch of 3 degrees rules out B and leaves A.
INSTANTIATE_TEST_SUITE_P(AnimRules, AnimRulesBounceTouchdown,
                         ::testing::Values(TouchdownCase{"level_after_10s_both_rules", 10, 60, 0.5, 0, 0, 2},
                                           TouchdownCase{"throttle_0_6_never", 10, 60, 0.6, 0, 0, 0},
                                           TouchdownCase{"banked_3deg_rule_A_only", 10, 60, 0.5, 3, 0, 1},
                                           TouchdownCase{"nose_up_3deg_rule_A_only", 10, 60, 0.5, 0, -3, 1},
                                           TouchdownCase{"below_50kmh_never", 10, 45, 0.5, 0, 0, 0},
                                           TouchdownCase{"short_hop_2_5s_rule_B_only", 2.5, 60, 0.5, 0, 0, 1},
                                           TouchdownCase{"hop_under_2s_keeps_the_flag", 1.5, 60, 0.5, 0, 0,
                                                         0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(AnimRulesBounce, BankedTouchdownBouncesAgainOnceWhenRollingLevel) {
    BounceState s;
    const BounceInputs air{false, 60, 0.5, 3, 0};
    for (int i = 0; i < 600; ++i) bounce_step(s, air, kDt);
    BounceInputs roll = air;
    roll.grounded = true;
    EXPECT_EQ(bounce_step(s, roll, kDt), 1) << "rule A at the banked touchdown";
    EXPECT_EQ(bounce_step(s, roll, kDt), 0) << "still banked: nothing more";
    // Rule B is still open here, because the banked touchdown fired rule A alone and left B
    // waiting for level wings.
    roll.bank_deg = 0.5;
    EXPECT_EQ(bounce_step(s, roll, kDt), 1) << "rule B as the wings come level";
    int more = 0;
    for (int i = 0; i < 300; ++i) more += bounce_step(s, roll, kDt);
    EXPECT_EQ(more, 0) << "once per touchdown";
    roll.speed_kmh = 40;
    roll.grounded = false;
    for (int i = 0; i < 300; ++i) bounce_step(s, roll, kDt);
    EXPECT_EQ(s.flag, 0) << "cleared after 2 s in the air";
}

// Frames for the flap meshes to swing from 0 to -45 at a given step.
int frames_to_full_flap(double dt) {
    double angle = 0;
    int frames = 0;
    // The frame limit ends the loop even if the angle never settles, so a broken step shows up as
    // a wrong count and not as a hang.
    while (flap_moving(angle, -45) && frames < 10000) {
        const double next = flap_step(angle, -45, dt);
        EXPECT_GE(next, -45.0) << "never past the target";
        EXPECT_LT(next, angle);
        angle = next;
        ++frames;
    }
    EXPECT_NEAR(angle, -45.0, 0.01);
    return frames;
}

// 45 degrees in 270 frames of 1/60 s is 10 degrees a second, or 1/6 degree a frame. Game speed
// scales the time step, so at double speed a frame moves 1/3 degree and 135 frames are enough.
TEST(AnimRulesFlaps, FullFlapTakesFourAndAHalfSecondsAndHalfAtDoubleSpeed) {
    const struct {
        double game_speed;
        int frames;
    } cases[] = {{1, 270}, {2, 135}, {0.5, 540}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game_speed);
        EXPECT_NEAR(frames_to_full_flap(kDt * c.game_speed), c.frames, 1);
    }
}

// The setting counts degrees down as positive and the target as negative, so 15 becomes -15. With
// the hydraulics failed the previous target comes back, whatever the setting.
TEST(AnimRulesFlaps, TargetFollowsTheSettingUnlessTheHydraulicsFailed) {
    const struct {
        double previous, currentFlap;
        bool hydroFail;
        double target;
    } cases[] = {
        {0, 15, false, -15}, {-15, 45, false, -45}, {-45, 0, false, 0}, {-15, 45, true, -15},
        {0, 30, true, 0},    {0, 60, false, -45},   {0, -10, false, 0},  // out-of-range settings are limited
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.previous << " " << c.currentFlap << " " << c.hydroFail);
        EXPECT_EQ(player_flap_target(c.previous, c.currentFlap, c.hydroFail), c.target);
    }
    EXPECT_EQ(ai_flap_target(-45), -45);
    EXPECT_EQ(ai_flap_target(45), 0) << "the AI's sign: down is negative";
}

TEST(AnimRulesSurfaces, StickAndThumbStickAngles) {
    const struct {
        double right, left, up, down;
        double aileron, elevator;
    } stick[] = {
        {0, 0, 0, 0, 0, 0},        {1, 0, 0, 0, -40, 0}, {0, 1, 0, 0, 40, 0},
        {0.5, 0.25, 0, 0, -10, 0}, {0, 0, 1, 0, 0, -40}, {0, 0, 0, 1, 0, 40},
    };
    // Opposite inputs subtract before the scaling by 40: right 0.5 and left 0.25 give (0.25 - 0.5)
    // * 40 = -10.
    for (const auto& c : stick) {
        const SurfaceAngles a = surfaces_from_stick(c.right, c.left, c.up, c.down);
        EXPECT_DOUBLE_EQ(a.aileron, c.aileron);
        EXPECT_DOUBLE_EQ(a.elevator_L, c.elevator);
    }
    // One signed number per axis replaces the pairs, with the same 40 degree range: 0.5 * -40 =
    // -20 and -0.25 * -40 = 10.
    const SurfaceAngles t = surfaces_from_thumb_stick(0.5, -0.25);
    EXPECT_DOUBLE_EQ(t.aileron, -20);
    EXPECT_DOUBLE_EQ(t.elevator_L, 10);
}

}  // namespace
