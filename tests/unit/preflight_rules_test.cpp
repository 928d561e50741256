// The briefing's passenger, occupancy and passport formulas and its expected
// figures, checked against the booking table of every airliner capacity and
// the edge cases where truncation and the clamps decide.
#include "game/screens/rules/preflight_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace orvanta;

constexpr std::array<int, 9> kPrices = {2000, 1800, 1600, 1400, 1200, 1000, 800, 600, 400};

struct BookingRow {
    int capacity;
    std::array<int, 9> base;  // by kPrices
    int draw_max;             // largest random part before the crew factor
};

const BookingRow kBooking[] = {
    {30, {1, 3, 4, 6, 7, 9, 10, 12, 15}, 18},     {32, {1, 3, 4, 6, 8, 9, 11, 12, 16}, 19},
    {37, {1, 3, 5, 7, 9, 11, 12, 14, 18}, 21},    {40, {1, 4, 6, 8, 10, 12, 14, 16, 20}, 23},
    {72, {1, 7, 10, 14, 18, 21, 25, 28, 36}, 39}, {80, {1, 8, 12, 16, 20, 24, 28, 32, 40}, 43},
    {90, {1, 9, 13, 18, 22, 27, 31, 36, 45}, 48}, {107, {1, 10, 16, 21, 26, 32, 37, 42, 53}, 56},
};

TEST(PreflightRules, BasePassengersFollowTheBookingTableOfEveryCapacity) {
    for (const BookingRow& row : kBooking) {
        for (size_t i = 0; i < kPrices.size(); ++i)
            EXPECT_EQ(base_passengers(row.capacity, kPrices[i]), row.base[i])
                << "capacity " << row.capacity << ", ticket " << kPrices[i];
        // The draw range truncates to 1 .. capacity / 2 + 3.
        const DrawRange range = random_part_range(row.capacity);
        EXPECT_EQ(range.from, 1.0);
        EXPECT_EQ(static_cast<int>(std::nextafter(range.to, 0.0)), row.draw_max) << row.capacity;
    }
}

TEST(PreflightRules, PricesOffTheStepsBookAsTheStepBelow) {
    const struct {
        int price;
        int base;  // in 40 seats
    } cases[] = {{2500, 1}, {1999, 4}, {1300, 10}, {401, 20}, {399, 20}, {0, 20}};
    for (const auto& c : cases) EXPECT_EQ(base_passengers(40, c.price), c.base) << c.price;
}

TEST(PreflightRules, PassengerCountAppliesTheCrewFactorThenTheClamps) {
    const struct {
        int capacity, ticket;
        double crew_att, draw;
        int passengers, occupancy, passports;
    } cases[] = {
        // 40 seats at 1200 with an average crew: 10 to 21 passengers.
        {40, 1200, 50, 1.0, 10, 25, 10},
        {40, 1200, 50, 23.99, 21, 52, 20},
        {40, 1200, 50, 11.7, 15, 37, 14},
        // Top price and a weak crew: raised to two; 1 % fills no seat of the chart.
        {107, 2000, 5, 30.0, 2, 1, 0},
        {107, 2000, 1, 56.9, 2, 1, 0},
        // Cheap tickets and the best crew overflow the cabin: lowered to the capacity.
        {40, 400, 100, 23.5, 40, 100, 40},
        // 50 x 0.58 is just below 29 in double precision: the part is 28.
        {107, 1200, 58, 50.0, 26 + 28, 50, 20},
        // The placeholder crew (attribute 1) adds nothing below a draw of 100.
        {72, 1000, 1, 39.0, 21, 29, 11},
    };
    for (const auto& c : cases) {
        const int n = passenger_count(c.capacity, c.ticket, c.crew_att, c.draw);
        EXPECT_EQ(n, c.passengers) << c.capacity << " seats, " << c.ticket << ", crew " << c.crew_att;
        const int occ = occupancy_rate(n, c.capacity);
        EXPECT_EQ(occ, c.occupancy) << n << " in " << c.capacity;
        EXPECT_EQ(passport_count(occ), c.passports) << occ;
    }
    EXPECT_EQ(random_part(50.0, 58), 28);
    EXPECT_EQ(random_part(50.9, 58), 28);  // the draw is truncated first
}

TEST(PreflightRules, OccupancyOfAnEmptyCapacityIsZero) { EXPECT_EQ(occupancy_rate(2, 0), 0); }

// A draw that hands out queued values and records the ranges asked for.
struct QueuedDraw {
    std::deque<double> values;
    std::vector<std::pair<double, double>> asked;
    double operator()(double from, double to) {
        asked.emplace_back(from, to);
        const double v = values.front();
        values.pop_front();
        return v;
    }
};

TEST(PreflightRules, ExpectedFiguresRoundHalvesAwayFromZero) {
    QueuedDraw draw{{12600.0, 1.0}, {}};
    UniformDraw fn = std::ref(draw);
    // 1200 x 15 x 1.4 = 25200; cost drawn in [10080, 15120); contentment 0.5 x 1.0.
    ExpectedFigures f = expected_figures(1200, 15, 50, 5000, 99.0, fn);
    ASSERT_EQ(draw.asked.size(), 2u);
    EXPECT_DOUBLE_EQ(draw.asked[0].first, 25200 * 0.4);
    EXPECT_DOUBLE_EQ(draw.asked[0].second, 25200 * 0.6);
    EXPECT_DOUBLE_EQ(draw.asked[1].first, 0.8);
    EXPECT_DOUBLE_EQ(draw.asked[1].second, 1.2);
    EXPECT_EQ(f.earnings, 25200);
    EXPECT_EQ(f.crewCost, 5000);
    EXPECT_EQ(f.cost, 12600);
    EXPECT_EQ(f.net, 25200 - 5000 - 12600);
    EXPECT_DOUBLE_EQ(f.contentment, 0.5);
    EXPECT_EQ(f.xpoints, 50);  // 49.5 rounds up

    // A cost draw landing on a half rounds away from zero.
    QueuedDraw half{{1575.5, 0.8}, {}};
    fn = std::ref(half);
    f = expected_figures(1000, 2.5, 1, 100, 10.0, fn);
    EXPECT_EQ(f.earnings, 3500);
    EXPECT_EQ(f.cost, 1576);
    EXPECT_EQ(f.crewCost, 100);
    EXPECT_EQ(f.net, 3500 - 100 - 1576);
    EXPECT_DOUBLE_EQ(f.contentment, 0.008);
    EXPECT_EQ(f.xpoints, 0);
}

TEST(PreflightRules, ChangeResultRecomputesCrewCostAndNet) {
    ExpectedFigures f;
    f.earnings = 30000;
    f.cost = 14000;
    f.crewCost = 5000;
    f.net = 11000;
    change_result(f, 7240);
    EXPECT_EQ(f.crewCost, 7240);
    EXPECT_EQ(f.net, 30000 - 7240 - 14000);
    change_result(f, 0.5);  // rounds to 1
    EXPECT_EQ(f.crewCost, 1);
}

TEST(PreflightRules, MapLengthBecomesKilometres) {
    EXPECT_DOUBLE_EQ(distance_from_map(100.0), 150.0);
    EXPECT_DOUBLE_EQ(distance_from_map(0.0), 0.0);
}

}  // namespace
