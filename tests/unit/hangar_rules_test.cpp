// The hangar's formulas: the engineer's factor and the repair price, the
// mean condition and when a repair is offered, the strict cash test, the
// engineer's hire price, and the pieces of work tied to their slot.
#include "game/screens/rules/hangar_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace orvanta;

TEST(HangarRules, EngineerFactorFollowsTheMeanWithinTwoAndEight) {
    const struct {
        double mean;
        double factor;
    } rows[] = {{85, 2},
                {80, 2},
                {79, 2.1},
                {55.5, 4.45},
                {50, 5},
                {20, 8},
                {15, 8},
                {0, 8},
                {100, 2},
                {-10, 8},
                {std::numeric_limits<double>::quiet_NaN(), 8}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mean);
        EXPECT_NEAR(engineer_factor(r.mean), r.factor, 1e-12);
    }
}

// The cost is the sum of the points missing to 100, times 60, times the engineer's factor. For 80,
// 90 and 85 that is 20 + 10 + 15 = 45, and 45 x 60 x 5 = 13500.
TEST(HangarRules, RepairPriceFromTheMissingPointsAndTheEngineer) {
    const struct {
        Conditions c;
        double engineer_mean;
        double cost;
        int price;
    } rows[] = {
        {{80, 90, 85}, 50, 13500, 13500},                    // 45 points x 60 x 5
        {{80, 90, 85}, 85, 5400, 5400},                      // the best engineer: factor 2
        {{80, 90, 85}, 15, 21600, 21600},                    // the worst: factor 8
        {{80, 90, 85}, 55.5, 45 * 60 * 4.45, 12015},         // the factor is not rounded
        {{99.4, 99.4, 99.4}, 50, 1.8 * 300, 540},            // mean 99.4: a small offer
        {{-5, 100, 100}, 50, 105 * 300, 31500},              // below 0 counts the whole way to 300
        {{100, 100, 100}, 50, 0, 0},                         //
        {{90.1234, 90, 90}, 50, 29.8766 * 300, 8963},        // 8962.98 rounds up
        {{99.9975, 100, 100}, 80, 0.0025 * 120, 0},          // 0.3 rounds down
        {{100, 100, 99.99583333}, 80, 0.00416667 * 120, 1},  // 0.5 rounds away from zero
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.c.engine << "/" << r.c.avionics << "/" << r.c.hydraulics
                                        << " eng " << r.engineer_mean);
        // The cost is compared with a tolerance because it keeps its fraction; the price is the
        // whole number charged and must match exactly.
        EXPECT_NEAR(repair_cost(r.c, r.engineer_mean), r.cost, 1e-3);
        EXPECT_EQ(repair_price(r.c, r.engineer_mean), r.price);
    }
}

TEST(HangarRules, ARepairIsOfferedWhileTheRoundedMeanIsBelowAHundred) {
    const struct {
        Conditions c;
        int mean;
        bool offered;
    } rows[] = {
        {{99.4, 99.4, 99.4}, 99, true}, {{99.5, 99.5, 99.5}, 100, false},
        {{99, 100, 99.5}, 100, false},  {{100, 100, 100}, 100, false},
        {{120, 100, 100}, 107, false},  {{80, 90, 85}, 85, true},
        {{-0.5, -0.5, -0.5}, -1, true}, {{0, 0, 0}, 0, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mean);
        EXPECT_EQ(mean_condition(r.c), r.mean);
        EXPECT_EQ(repair_offered(r.c), r.offered);
    }
}

TEST(HangarRules, CashEqualToThePriceIsRefused) {
    EXPECT_FALSE(cash_covers(13500, 13500));
    EXPECT_TRUE(cash_covers(13501, 13500));
    EXPECT_TRUE(cash_covers(13500.01, 13500));
    EXPECT_FALSE(cash_covers(13499.99, 13500));
    EXPECT_TRUE(cash_covers(1, 0));
    // The strict test holds for a price of 0 too: an empty purse does not cover it.
    EXPECT_FALSE(cash_covers(0, 0));
}

// The rows fit (2568 x score - 57140) x f, rounded to the nearest multiple of 4 and never below
// 2400. Score 24 at 0.8 gives 4492 x 0.8 = 3593.6, so 3592. Score 23 at 1.2 gives only 2308.8 and
// costs the floor.
TEST(HangarRules, EngineerHirePrices) {
    const struct {
        int score;
        double f;
        int price;
    } rows[] = {
        {50, 1.0, 71260}, {50, 0.8, 57008}, {50, 1.2, 85512}, {100, 0.8, 159728}, {100, 1.2, 239592},
        {1, 1.2, 2400},   {23, 1.2, 2400},  {23, 0.8, 2400},  {22, 1.0, 2400},    {24, 0.8, 3592},
        {24, 1.2, 5392},  {25, 1.0, 7060},  {0, 1.0, 2400},   {75, 1.0, 135460},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "score " << r.score << " f " << r.f);
        const int price = engineer_hire_price(r.score, r.f);
        EXPECT_EQ(price, r.price);
        EXPECT_EQ(price % 4, 0);
    }
    // Every score up to 23 costs the floor, whatever the draw.
    for (int score = 1; score <= 23; ++score)
        for (double f : {kHireFactorMin, 1.0, 1.1999999})
            EXPECT_EQ(engineer_hire_price(score, f), kHireFloor) << score << " " << f;
}

TEST(HangarRules, ConditionTextKeepsTheFraction) {
    EXPECT_EQ(condition_text(91.5), "91.5");
    EXPECT_EQ(condition_text(100), "100");
    EXPECT_EQ(condition_text(-3.25), "-3.25");
    // At most six decimals are kept, the last one rounded, and trailing zeros are dropped, so 100
    // shows no point.
    EXPECT_EQ(condition_text(97.1234567), "97.123457");
}

TEST(HangarRules, BarsFillToTheirTargetAndATargetAtOrBelowZeroIsFullAtOnce) {
    FillBar bar{0, 30, 10};
    EXPECT_FALSE(bar.reached());
    int steps = 0;
    while (bar.advance(0.5)) ++steps;
    // The sixth advance reaches 30 and still returns true, because it moved the bar; the seventh
    // returns false and ends the loop.
    EXPECT_EQ(steps, 6);  // 5 units a step: 30 after six
    EXPECT_TRUE(bar.reached());
    for (double target : {0.0, -12.5}) {
        FillBar flat{0, target, 10};
        EXPECT_TRUE(flat.reached());
        EXPECT_FALSE(flat.advance(1));
        // The value must stay at 0 and not run back to -12.5.
        EXPECT_EQ(flat.value, 0);
    }
}

TEST(HangarRules, AnAnalysisResultBelongsToItsSlot) {
    Analysis a;
    a.slot = 2;
    EXPECT_TRUE(a.result_for(2));
    EXPECT_FALSE(a.result_for(1));
    // A fresh Analysis holds no result, so even a slot of -1 must not match it.
    EXPECT_FALSE(Analysis().result_for(-1));
}

TEST(HangarRules, TheRepairBarIsFullAfterAboutEightSeconds) {
    RepairJob job;
    int frames = 0;
    while (!job.advance(1.0 / 60)) ++frames;
    // Here advance returns true on the step that fills the bar, the reverse of FillBar. The loop
    // leaves that last step uncounted, hence the 1 added.
    EXPECT_EQ(frames + 1, 500);  // 100 / 12 s at 60 frames a second
    // Compared exactly: the sum of 500 small steps may not overshoot or stop just short of the
    // full mark.
    EXPECT_EQ(job.bar, kRepairFull);
}

TEST(HangarRules, ARepairCompletesOnlyOnItsPlaneAndWithFreshCash) {
    RepairJob job;
    job.slot = 1;
    job.plane_id = 8;
    job.price = 13500;
    // Cash and plane are those found when the work ends, not when it began. Cash equal to the
    // price is refused, as in cash_covers, and another plane or none in the slot gives PlaneGone
    // however much cash there is.
    const struct {
        double cash;
        std::optional<long long> plane;
        RepairOutcome outcome;
    } rows[] = {
        {20000, 8, RepairOutcome::Done},      {13501, 8, RepairOutcome::Done},
        {13500, 8, RepairOutcome::NotEnough}, {0, 8, RepairOutcome::NotEnough},
        {20000, 3, RepairOutcome::PlaneGone}, {20000, std::nullopt, RepairOutcome::PlaneGone},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.cash);
        EXPECT_EQ(repair_outcome(job, r.cash, r.plane), r.outcome);
    }
    // A job that was never set up must not complete, even with ample cash and a plane id of -1.
    EXPECT_EQ(repair_outcome(RepairJob(), 1e9, -1), RepairOutcome::PlaneGone);
}

}  // namespace
