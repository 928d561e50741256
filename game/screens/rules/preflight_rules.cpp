/*
 * Turns seats, ticket price, crew and random draws into a passenger count, and that count into the
 * flight's expected money and XP. Randomness comes in as arguments, so the same draws give the
 * same figures. A later crew change goes through change_result, which reworks the figures already
 * drawn instead of drawing again.
 */
#include "game/screens/rules/preflight_rules.h"

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

// Share of the seats that book at each price step (the top price books one passenger).
struct PriceShare {
    int price;
    double share;
};
// Must stay in descending price order: the lookup takes the first step that the ticket price
// reaches.
constexpr PriceShare kShares[] = {
    {1800, 0.1}, {1600, 0.15}, {1400, 0.2}, {1200, 0.25}, {1000, 0.3}, {800, 0.35}, {600, 0.4}, {400, 0.5},
};
constexpr int kTopPrice = 2000;

// std::round rounds halves away from zero.
double round_away(double v) { return std::round(v); }

}  // namespace

int base_passengers(int capacity, int ticket_price) {
    if (ticket_price >= kTopPrice) return 1;
    // With 100 seats and a price of 1300, the 1200 step is the first one reached, so 100 x 0.25
    // gives 25.
    for (const PriceShare& s : kShares)
        if (ticket_price >= s.price) return static_cast<int>(capacity * s.share);
    return static_cast<int>(capacity * kShares[std::size(kShares) - 1].share);
}

DrawRange random_part_range(int capacity) { return {1.0, static_cast<double>(capacity / 2 + 4)}; }

// Truncates twice: a draw of 37.8 with a crew at 80 gives 37 x 0.8 = 29.6, hence 29.
int random_part(double draw, double crew_att) {
    const int r = static_cast<int>(draw);
    const double factor = crew_att / 100.0;
    return static_cast<int>(r * factor);
}

int passenger_count(int capacity, int ticket_price, double crew_att, double draw) {
    int n = base_passengers(capacity, ticket_price) + random_part(draw, crew_att);
    if (n > capacity) n = capacity;
    // The minimum is applied after the cap, so it wins when the two disagree.
    if (n < kMinPassengers) n = kMinPassengers;
    return n;
}

int occupancy_rate(int passengers, int capacity) { return capacity > 0 ? passengers * 100 / capacity : 0; }

// Multiplies before dividing to keep the whole-number result: 55 percent gives 2200 / 100 = 22
// seats.
int passport_count(int occupancy) { return kCabinSeats * occupancy / 100; }

ExpectedFigures expected_figures(double ticket_price, double passengers, double crew_att, double crew_cost,
                                 double distancia, const UniformDraw& uniform) {
    ExpectedFigures f;
    f.earnings = round_away(ticket_price * passengers * 1.4);
    f.crewCost = round_away(crew_cost);
    f.cost = round_away(uniform(f.earnings * 0.4, f.earnings * 0.6));
    // Uses the rounded amounts, so the net agrees with the figures shown beside it.
    f.net = round_away(f.earnings - f.crewCost - f.cost);
    f.contentment = crew_att / 100 * uniform(0.8, 1.2);
    f.xpoints = round_away(distancia * f.contentment);
    return f;
}

// The drawn cost, contentment and XP stay as they were; only the crew cost and the net move.
void change_result(ExpectedFigures& f, double crew_cost) {
    f.crewCost = round_away(crew_cost);
    f.net = round_away(f.earnings - f.crewCost - f.cost);
}

double distance_from_map(double map_length) { return map_length * 1.5; }

}  // namespace orvanta
