#pragma once
// The pre-flight briefing's arithmetic: how many passengers book a route
// flight at the ticket price with this crew, the occupancy of the plane, how
// many of the cabin chart's 40 seats that fills (the passport count), and the
// expected figures of the flight. Pure functions; the briefing feeds them the
// save's values and the game's random draws.
#include <functional>

namespace orvanta {

// A uniformly random real in [from, to).
using UniformDraw = std::function<double(double from, double to)>;

// The cabin chart and the passport parade show at most this many passengers.
inline constexpr int kCabinSeats = 40;
// Never fewer passengers than this, whatever the price and the crew.
inline constexpr int kMinPassengers = 2;

// Passengers who book whatever the crew: capacity x the share of the ticket
// price, truncated; 1 at the top price of 2000. The shop's prices are steps of
// 200 from 400 to 2000; a price between two steps books as the step below it
// (a hand-edited save), one above 2000 as 2000 and one below 400 as 400.
int base_passengers(int capacity, int ticket_price);

// The random part's draw range: a real in [1, capacity / 2 + 4), the
// division whole-numbered, so that its truncation is 1 to capacity / 2 + 3.
struct DrawRange {
    double from;
    double to;
};
DrawRange random_part_range(int capacity);

// The random part after the crew factor: the draw truncated, times
// crewAtt / 100 (formed first, as a real), truncated again.
int random_part(double draw, double crew_att);

// base + random part, lowered to the capacity and raised to kMinPassengers.
int passenger_count(int capacity, int ticket_price, double crew_att, double draw);

// Percent of the seats taken, whole-number division.
int occupancy_rate(int passengers, int capacity);
// Seats of the 40-seat cabin chart that the occupancy fills.
int passport_count(int occupancy);

// The expected figures of the flight, every rounding to the nearest whole
// number with halves away from zero (contentment is not rounded).
struct ExpectedFigures {
    double earnings = 0;
    double crewCost = 0;
    double cost = 0;
    double net = 0;
    double contentment = 0;
    double xpoints = 0;
};
// `crew_cost` is the crew cost per flight of the flown slot (every crew
// member's score x 25, summed): the amount the end of the flight charges and
// the plane shop and fleet card show, so the briefing expects the same.
// `uniform` draws the cost (a real in [0.4, 0.6) x earnings) and then the
// contentment factor (a real in [0.8, 1.2)), in that order.
ExpectedFigures expected_figures(double ticket_price, double passengers, double crew_att, double crew_cost,
                                 double distancia, const UniformDraw& uniform);
// A changed crew: its crew cost per flight and the net that follows from it.
void change_result(ExpectedFigures& f, double crew_cost);

// The route length in km from the length of the line the map drew (map units).
double distance_from_map(double map_length);

}  // namespace orvanta
