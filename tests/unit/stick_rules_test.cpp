// The phone thumb stick's arithmetic without a tree: the knob's output from
// the finger's offset (dead zone, clamp edge, zones that leave no room), the
// size factor, the pilot inputs, the attitude targets and follow rates, one
// tick in the air at several game speeds, and the presses on the ground; and
// the two curves the stick ships with.
#include "game/joystick/rules/stick_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <memory>
#include <string>

#include "orv/animation/curve.h"
#include "orv/content.h"
#include "test_support.h"

namespace {

using namespace orvanta::stick;

// --- knob ------------------------------------------------------------------------------------

struct KnobCase {
    const char* name;
    glm::vec2 v;  // finger from the base centre
    Zones zones;
    bool pressed;
    // Y grows downward as on the screen, so an upward push is negative.
    glm::vec2 output;
    // Where the knob is drawn from the base centre: the finger's own offset, shortened to the
    // clamp length when it lies farther out. It follows the finger even inside the dead zone,
    // where the output stays zero.
    glm::vec2 offset;
};

TEST(StickRules, KnobOutputFromTheFingersOffset) {
    // The output grows from 0 at the dead zone's edge to 1 at the clamp edge. With 10 and 180, a
    // finger at 95 gives (95 - 10) / 170 = 0.5, and one at 27 gives 17 / 170 = 0.1. The far
    // diagonal is cut to length 180, which is 127.279 on each axis.
    const Zones z{10.0f, 180.0f};
    const KnobCase cases[] = {
        {"centre", {0, 0}, z, false, {0, 0}, {0, 0}},
        {"inside the dead zone", {6, -7}, z, false, {0, 0}, {6, -7}},
        {"on the dead zone's edge", {10, 0}, z, false, {0, 0}, {10, 0}},
        {"half way right", {95, 0}, z, true, {0.5f, 0}, {95, 0}},
        {"just past the dead zone, up", {0, -27}, z, true, {0, -0.1f}, {0, -27}},
        {"on the clamp edge", {0, 180}, z, true, {0, 1}, {0, 180}},
        {"far outside, diagonal",
         {1000, -1000},
         z,
         true,
         {0.70710677f, -0.70710677f},
         {127.27922f, -127.27922f}},
        {"scaled zones", {0, 100}, {20, 360}, true, {0, 80.0f / 340.0f}, {0, 100}},
        // No room between the zones: the plain direction once beyond the dead zone.
        {"clamp equal to dead, beyond", {30, 40}, {10, 10}, true, {0.6f, 0.8f}, {6, 8}},
        {"clamp equal to dead, inside", {3, 4}, {10, 10}, false, {0, 0}, {3, 4}},
        {"clamp below dead, beyond", {0, -50}, {20, 5}, true, {0, -1}, {0, -5}},
        {"both zones zero", {-2, 0}, {0, 0}, true, {-1, 0}, {0, 0}},
    };
    for (const KnobCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Knob k = knob_at(c.v, c.zones);
        EXPECT_EQ(k.pressed, c.pressed);
        EXPECT_NEAR(k.output.x, c.output.x, 1e-5f);
        EXPECT_NEAR(k.output.y, c.output.y, 1e-5f);
        EXPECT_NEAR(k.offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(k.offset.y, c.offset.y, 1e-3f);
        // Equal zones make the range between them zero, so a plain division by it would give
        // infinity or NaN here.
        EXPECT_TRUE(std::isfinite(k.output.x) && std::isfinite(k.output.y));
        // No tolerance on purpose: rounding must not carry the length even slightly above 1.
        EXPECT_LE(glm::length(k.output), 1.0f);
    }
}

TEST(StickRules, OutputLengthIsOneAtAndBeyondTheClampEdgeInEveryDirection) {
    // Uneven zone sizes and directions 7 degrees apart bring out rounding that round numbers on
    // the axes would hide.
    const Zones z{13.5f, 171.3f};
    for (int deg = 0; deg < 360; deg += 7) {
        const float a = glm::radians(static_cast<float>(deg));
        const glm::vec2 dir{std::cos(a), std::sin(a)};
        // The first reach is the clamp edge itself, where the computed length may land a hair to
        // either side of it.
        for (float reach : {171.3f, 200.0f, 5000.0f}) {
            const Knob k = knob_at(dir * reach, z);
            EXPECT_FLOAT_EQ(glm::length(k.output), 1.0f) << deg << " degrees at " << reach;
            EXPECT_NEAR(glm::length(k.offset), z.clamp, 1e-3f);
        }
    }
}

TEST(StickRules, BaseCircle) {
    // The edge belongs to the circle, so even a radius of zero contains its own centre.
    EXPECT_TRUE(in_circle({100, 100}, {100, 100}, 0.0f));
    EXPECT_TRUE(in_circle({280, 100}, {100, 100}, 180.0f));
    // 128 on both axes is about 181.02 from the centre, just outside 180, while 127 on both is
    // about 179.6 and inside. A test on the bounding square would accept both.
    EXPECT_FALSE(in_circle({228, 228}, {100, 100}, 180.0f));  // the square's corner
    EXPECT_TRUE(in_circle({227, 227}, {100, 100}, 180.0f));
}

// --- size ------------------------------------------------------------------------------------

TEST(StickRules, SizeFactorFromTheWindow) {
    // The factors agree with the mean of width / 1920 and height / 1080, held between 0.85 and 2.
    // For 2400 x 1080 that is (1.25 + 1) / 2 = 1.125; 1600 x 900 gives 0.833 and is raised to
    // 0.85; 7680 x 4320 gives 4 and is cut to 2.
    const struct {
        float w, h, factor;
    } cases[] = {
        {1920, 1080, 1.0f}, {2400, 1080, 1.125f}, {3840, 2160, 2.0f},        {7680, 4320, 2.0f},
        {1280, 720, 0.85f}, {1600, 900, 0.85f},   {1920, 1440, 7.0f / 6.0f}, {2560, 1080, 7.0f / 6.0f},
        {0, 0, 0.85f},  // a window that reports no size yet
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(size_factor(c.w, c.h), c.factor) << c.w << " x " << c.h;
    const Zones z = scaled_zones(10.0f, 180.0f, 1.125f);
    EXPECT_FLOAT_EQ(z.dead, 11.25f);
    EXPECT_FLOAT_EQ(z.clamp, 202.5f);
}

// --- pilot inputs ----------------------------------------------------------------------------

TEST(StickRules, PilotInputsFromTheOutput) {
    // The pitch input loses half of the sideways push: full right and level gives 0 - 0.5, and up
    // and right gives 1 - 0.6 / 2 = 0.7. A small push already counts for more than its size, as
    // 0.2 up gives 0.5. The target is simply the output's y with its sign turned, free of the
    // sideways loss.
    const struct {
        const char* name;
        glm::vec2 out;
        double pitch, roll, target;
    } cases[] = {
        {"centred", {0, 0}, 0, 0, 0},
        {"full right, level", {1, 0}, -0.5, 1, 0},
        {"full left, level", {-1, 0}, -0.5, -1, 0},
        {"a little up", {0, -0.2f}, 0.5, 0, 0.2},
        {"pushed up", {0, -1}, 1, 0, 1},
        {"pulled down", {0, 1}, -1, 0, -1},
        {"up and right", {0.6f, -0.8f}, 0.7, 0.6, 0.8},
        {"down and left", {-0.6f, 0.8f}, -1.3, -0.6, -0.8},
        {"lowest pitch", {0.70710677f, 0.70710677f}, -1.0 - 0.70710677 / 2, 0.70710677, -0.70710677},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PilotInputs in = pilot_inputs(c.out);
        EXPECT_NEAR(in.pitch, c.pitch, 1e-6);
        EXPECT_NEAR(in.roll, c.roll, 1e-6);
        EXPECT_NEAR(in.pitch_target, c.target, 1e-6);
        EXPECT_GE(in.pitch, -1.5);
        EXPECT_LE(in.pitch, 1.0);
    }
}

TEST(StickRules, TargetsReadOneCurveForBankAndPitch) {
    // The curve is read at the size of the input and the sign is put back after. A roll of -0.4
    // reads 0.2 and banks 90 x 0.2 = 18 degrees to the left; a target of 0.6 reads 0.3 and pitches
    // 50 x 0.3 = 15. Without a curve the input is used as it is, so 0.25 banks 22.5.
    orv::Curve half;  // 0 -> 0, 1 -> 0.5, straight
    half.add_linear_point(0.0f, 0.0f);
    half.add_linear_point(1.0f, 0.5f);
    const struct {
        double roll, target;
        const orv::Curve* curve;
        double bank, pitch;
    } cases[] = {
        {0, 0, &half, 0, 0},       {1, 0, &half, 45, 0},           {-1, 0, &half, -45, 0},
        {0, 1, &half, 0, 25},      {0, -0.5, &half, 0, -12.5},     {-0.4, 0.6, &half, -18, 15},
        {1, -1, nullptr, 90, -50}, {0.25, 0.5, nullptr, 22.5, 25},
    };
    for (const auto& c : cases) {
        PilotInputs in;
        in.roll = c.roll;
        in.pitch_target = c.target;
        const Targets t = attitude_targets(in, c.curve);
        EXPECT_NEAR(t.bank, c.bank, 1e-5) << c.roll << ", " << c.target;
        EXPECT_NEAR(t.pitch, c.pitch, 1e-5) << c.roll << ", " << c.target;
    }
}

TEST(StickRules, FollowRatesByWingSpan) {
    // Only the roll rate comes from the curve, held between 0.1 and 1.2: a span of 70 reads 1.4
    // and is cut to 1.2. The pitch rates fit 0.8 - span / 100, held between 0.1 and 0.6, so 34
    // gives 0.46 with no help from the curve. A null curve makes the roll rate span / 100.
    orv::Curve line;  // the curve's value is wingSpan / 100 x 2
    line.add_linear_point(0.0f, 0.0f);
    line.add_linear_point(1.0f, 2.0f);
    const struct {
        double span;
        const orv::Curve* curve;
        double roll, pitch;
    } cases[] = {
        {34, &line, 0.68, 0.46}, {3, &line, 0.1, 0.6},   // short wings: roll floor, pitch cap
        {70, &line, 1.2, 0.1},   {20, &line, 0.4, 0.6},  // long wings: roll cap, pitch floor
        {50, nullptr, 0.5, 0.3}, {0, nullptr, 0.1, 0.6},
    };
    for (const auto& c : cases) {
        const FollowRates r = follow_rates(c.span, c.curve);
        EXPECT_NEAR(r.roll, c.roll, 1e-6) << c.span;
        EXPECT_NEAR(r.pitch, c.pitch, 1e-6) << c.span;
    }
}

// --- air -------------------------------------------------------------------------------------

TEST(StickRules, OneTickInTheAirAtEveryGameSpeed) {
    const FollowRates rates{0.6, 0.4};
    // Filled as bank, then pitch, whereas Attitude below is filled as pitch, heading, bank.
    const Targets targets{40.0, -10.0};
    const double span = 34.0;  // 150 + 3 x 34 = 252
    const Attitude now{2.0, 120.0, 10.0};
    for (double speed : {0.5, 1.0, 2.0, 3.0}) {
        SCOPED_TRACE(testing::Message() << "game speed " << speed);
        // The game speed is already inside dt, so the expected values for bank and pitch do not
        // multiply by it again.
        const double dt = speed / 60.0;
        const Attitude next = air_attitude(now, targets, rates, span, dt);
        // The heading must turn by this new bank, not by the 10 degrees the tick began with. At
        // speed 1 the bank becomes 10 + 30 x 0.6 / 60 = 10.3 and the heading drops by 10.3 / 252,
        // about 0.041 degrees.
        const double bank = 10.0 + (40.0 - 10.0) * dt * 0.6;
        EXPECT_NEAR(next.bank, bank, 1e-9);
        EXPECT_NEAR(next.pitch, 2.0 + (-10.0 - 2.0) * dt * 0.4, 1e-9);
        // At 60 Hz and speed 1 the turn is bank / 252 degrees a tick, and it
        // grows with the game speed.
        EXPECT_NEAR(next.heading, 120.0 - bank / 252.0 * speed, 1e-9);
    }
    // A left bank turns the other way; a level plane holds its heading.
    EXPECT_GT(air_attitude({0, 0, -20}, {-20, 0}, rates, span, 1 / 60.0).heading, 0.0);
    // Exact equality: with no bank and no bank target, not even a tiny drift is allowed.
    EXPECT_DOUBLE_EQ(air_attitude({0, 33, 0}, {0, 0}, rates, span, 1 / 60.0).heading, 33.0);
}

// --- actions ---------------------------------------------------------------------------------

struct Expect {
    Action action;
    bool press;
    float strength;
};

TEST(StickRules, PressesOnTheGround) {
    const struct {
        const char* name;
        double roll, pitch, curve;
        // Order counts, since the steps are compared by index. Each axis releases the opposite
        // action before it presses its own: a roll of -0.4 releases Right, then presses Left at
        // 0.4. A centred axis releases both.
        Expect steps[4];
    } cases[] = {
        {"centred",
         0,
         0,
         0,
         {{Action::Left, false, 0},
          {Action::Right, false, 0},
          {Action::Up, false, 0},
          {Action::Down, false, 0}}},
        {"full right",
         1,
         0,
         0,
         {{Action::Left, false, 0},
          {Action::Right, true, 1},
          {Action::Up, false, 0},
          {Action::Down, false, 0}}},
        {"left",
         -0.4,
         0,
         0,
         {{Action::Right, false, 0},
          {Action::Left, true, 0.4f},
          {Action::Up, false, 0},
          {Action::Down, false, 0}}},
        {"roll of exactly 0.1 presses nothing",
         0.1,
         -0.1,
         0.3,
         {{Action::Left, false, 0},
          {Action::Right, false, 0},
          {Action::Up, false, 0},
          {Action::Down, false, 0}}},
        {"full sideways, level: the pitch input -0.5 pulls",
         1,
         -0.5,
         0.45,
         {{Action::Left, false, 0},
          {Action::Right, true, 1},
          {Action::Up, false, 0},
          {Action::Down, true, 0.45f}}},
        {"pushed",
         0,
         0.8,
         0.7,
         {{Action::Left, false, 0},
          {Action::Right, false, 0},
          {Action::Down, false, 0},
          {Action::Up, true, 0.7f}}},
        // A curve value past 1 (or below 0) is held to the input map's range.
        {"curve above 1",
         0,
         1,
         1.6,
         {{Action::Left, false, 0},
          {Action::Right, false, 0},
          {Action::Down, false, 0},
          {Action::Up, true, 1}}},
        {"curve below 0",
         0,
         -1.3,
         -0.2,
         {{Action::Left, false, 0},
          {Action::Right, false, 0},
          {Action::Up, false, 0},
          {Action::Down, true, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PilotInputs in;
        in.roll = c.roll;
        in.pitch = c.pitch;
        // The sign of the pitch input picks Up or Down, but the strength is the curve value passed
        // in beside it. A pitch of -0.5 with a curve value of 0.45 presses Down at 0.45. Roll
        // needs no curve and presses with its own size.
        const auto steps = ground_steps(in, c.curve);
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].action, c.steps[i].action) << i;
            EXPECT_EQ(steps[i].press, c.steps[i].press) << i;
            EXPECT_FLOAT_EQ(steps[i].strength, c.steps[i].strength) << i;
            EXPECT_GE(steps[i].strength, 0.0f);
            EXPECT_LE(steps[i].strength, 1.0f);
        }
    }
}

TEST(StickRules, TheAirReleasesAllFour) {
    // The stick steers the attitude directly in the air, so a press left over from the ground must
    // not stay held after take-off.
    const auto steps = air_steps();
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].action, kActions[i]);
        EXPECT_FALSE(steps[i].press);
    }
    EXPECT_STREQ(action_name(Action::Left), "left");
    EXPECT_STREQ(action_name(Action::Right), "right");
    EXPECT_STREQ(action_name(Action::Up), "up");
    EXPECT_STREQ(action_name(Action::Down), "down");
}

TEST(StickRules, ShownOnlyOnAPhoneFlownByTheStick) {
    // Goes through all eight combinations of the three flags. Only 7, with every bit set, shows
    // the stick; 5, a phone with the stick chosen but ctrl off, does not.
    for (int bits = 0; bits < 8; ++bits) {
        const bool phone = bits & 1, ctrl = bits & 2, vstick = bits & 4;
        EXPECT_EQ(stick_shown(phone, ctrl, vstick), bits == 7) << bits;
    }
}

// --- the shipped curves ----------------------------------------------------------------------

std::shared_ptr<orv::Curve> shipped(const std::string& name) {
    // The real content has to be in use before the lookup below, which searches it.
    orvtest::use_real_content();
    const std::string rel = "Scripts/Data/" + name;
    const auto full = orv::content().resolve(rel, orv::Curve::extensions());
    // A curve that cannot be found comes back as null, so callers must check before sampling it.
    return full ? orv::Curve::load_file(*full, rel) : nullptr;
}

TEST(StickCurves, TheBankCurveStartsLevelAndRisesToAFirmBank) {
    const auto c = shipped("bnkAccel_RollTHUMB");
    ASSERT_NE(c, nullptr);
    // A centred stick steers toward level flight.
    EXPECT_FLOAT_EQ(c->sample(0.0f), 0.0f);
    float prev = 0.0f;
    for (int i = 1; i <= 1000; ++i) {
        const float y = c->sample(i / 1000.0f);
        // Stops at the first fall instead of reporting up to a thousand; the small slack only
        // absorbs float rounding.
        ASSERT_GE(y, prev - 1e-6f) << "falls at " << i / 1000.0f;
        // After the last step this is the curve's value at full deflection, which the bounds below
        // turn into degrees.
        prev = y;
    }
    // Full deflection banks 40 to 70 degrees (and pitches 22 to 39).
    EXPECT_GE(prev * kMaxBank, 40.0f);
    EXPECT_LE(prev * kMaxBank, 70.0f);
}

TEST(StickCurves, LongWingsFollowMoreSlowly) {
    const auto c = shipped("wingSpanRollCurve");
    ASSERT_NE(c, nullptr);
    // The game's aircraft span about 10 to 65 m.
    double prev = 10.0;
    for (double span = 10.0; span <= 65.0; span += 1.0) {
        const double roll = follow_rates(span, c.get()).roll;
        // The starting value of 10 is far above the roll cap of 1.2, so the first span always
        // passes and the comparison really begins with the second.
        EXPECT_LE(roll, prev + 1e-9) << span;
        // At the floor, longer wings would no longer roll any slower, so the shipped curve must
        // stay above it over the whole range.
        EXPECT_GT(roll, 0.1) << span << " m is still above the floor";
        prev = roll;
    }
    // A flat curve would pass the loop above, which only forbids a rise. This asks for a real
    // difference: 11 m must roll more than twice as fast as 60 m.
    EXPECT_GT(follow_rates(11, c.get()).roll, 2 * follow_rates(60, c.get()).roll);
}

}  // namespace
