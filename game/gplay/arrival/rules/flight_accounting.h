#pragma once
// The end-of-flight book-keeping as pure functions over plain values and the
// save dictionary: what a route flight earns and costs for the flown plane
// and for every other airliner of the fleet, how the planes wear, the tax by
// fleet size, the booking into the career, the rivals' XP, the promotion test
// and what the achievement card grants and shows per flight mode.
//
// Random draws come through a `Draw` (a uniform real in [from, to)) so that
// tests can script them; the arrival manager passes the game's random service.
// The draws happen in a fixed order: per row its operating cost, then the
// engine, avionics and hydraulics wear; the rival gains come with the booking.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "orv/value.h"

namespace orvanta {

// A uniformly random real in [from, to).
using Draw = std::function<double(double from, double to)>;

// --- single figures -----------------------------------------------------------------

// The sheet's earnings of the flown plane from the pre-flight estimate (which
// was ticket x passengers x 1.4): the sheet books 2.5 times the estimate.
double player_earnings(double preflight_estimate);
// Earnings of another airliner of the fleet: round(passengers x ticket) x 2.
double fleet_earnings(int passengers, double ticket);
// Operating cost: round(ticket x capacity x r), r in [0.1, 0.3).
double operating_cost(double ticket, double capacity, double r);
inline constexpr double kCostDrawMin = 0.1;
inline constexpr double kCostDrawMax = 0.3;
// Net of one flight: earnings - (cost + crew cost).
inline double flight_net(double earnings, double cost, double crew_cost) {
    return earnings - (cost + crew_cost);
}
// Crew cost per flight of one airliner: every crew member's score x 25, summed.
int crew_cost(std::string_view pilot, std::string_view copilot, std::string_view steward,
              std::string_view stewardess);

// Wear per unit draw: 3.5 - 0.03 x DEGRADATION (90 gives 0.8, 58 gives 1.76).
double wear_factor(double degradation);
inline constexpr double kWearDrawMin = 0.5;
inline constexpr double kWearDrawMax = 2.0;

// Tax rate in percent by the number of airliners in the fleet: 1 gives 10,
// 2 gives 25, 3 gives 32, 4 or more give 50. An empty fleet is taxed as one plane.
int tax_rate(size_t fleet_size);
struct Tax {
    bool taken = false;  // only a positive total is taxed
    double amount = 0;   // round(total x rate / 100)
    double net = 0;      // the total after the tax
};
Tax apply_tax(double total, size_t fleet_size);

// Passenger contentment in percent: round(crew attribute x r), r in [0.8, 1.2).
int contentment(double crew_att, double r);
inline constexpr double kContentDrawMin = 0.8;
inline constexpr double kContentDrawMax = 1.2;

// The promotion test shared by the result sheet and the achievement card:
// from exactly 0 XP any gain promotes; otherwise the XP after the flight must
// reach the next rank threshold above the XP before it; never from 26000 on.
bool promotion_test(double old_xp, double gain);

// A rival's gain per route flight: round(r), r in [30, 300).
inline constexpr double kRivalDrawMin = 30;
inline constexpr double kRivalDrawMax = 300;
// The rival record with `gain` added to its XP (field 6); the other fields
// stay as they are. A record too short to carry an XP field is returned unchanged.
std::string rival_with_gain(std::string_view record, int64_t gain);

// --- the route flight's sheet -----------------------------------------------------------

// The aircraft record lookup (GameManager's get_airliner_key); null when missing.
using AirlinerKey = std::function<orv::Value(int64_t id, std::string_view key)>;

// One other airliner of the fleet that flew its route with the player.
struct FleetFlight {
    int slot = 0;  // its position in the save's per-plane lists
    int passengers = 0;
    std::string destination;  // CODE of its route's end airport
};

struct RouteFlightInput {
    double preflight_earnings = 0;  // GameManager's `earnings`
    int passengers = 0;             // GameManager's `passagersCount`
    int plane_id = 0;               // `plane_selected`
    int player_slot = 0;            // the fleet slot at `playerinFleet` of `fleetList`
    std::string player_destination;
    std::vector<FleetFlight> others;  // empty when GameManager's fleetList is empty
    size_t fleet_size = 0;            // entries of GameManager's fleetList
};

struct ResultRow {
    std::string name, prefix, destination;
    int passengers = 0;
    double earnings = 0, cost = 0, crew_cost = 0, net = 0;
    bool operator==(const ResultRow&) const = default;
};

struct RouteFlightResult {
    std::vector<ResultRow> rows;  // the flown plane first, then the fleet in order
    int total_passengers = 0;
    double total_before_tax = 0;
    Tax tax;
    double total_net = 0;  // what the booking adds to the cash
};

// Computes every row and the totals, and wears each flown plane in `save`
// (the three condition lists at its slot). Missing records or lists count as
// zeros and empty texts; a slot past a condition list is skipped.
RouteFlightResult settle_route_flight(orv::Value& save, const RouteFlightInput& in,
                                      const AirlinerKey& airliner, const Draw& draw);

// Books a settled route flight into the career: passengers carried, cash,
// XP (never below 0), one more completed route flight ("hours"), and every
// rival's XP gain. Does not save.
void book_route_flight(orv::Value& save, const RouteFlightResult& result, double xpoints, const Draw& draw);

// The sheet's money text: "$ " and the amount with thousands separators.
std::string money_text(double amount);

// --- the achievement card -----------------------------------------------------------------

struct CardXpInput {
    std::string mode;    // "livre", "follow", "firefight", "cargo", "treino" or "rota"
    double xpoints = 0;  // the route flight's XP
    double xp_from_follow = 0;
    bool fire_is_out = false;
    double player_xp = 0;  // the player's XP now
};
// The XP a flight mode earns on the card.
double card_xp(const CardXpInput& in);
// The cash reward of a won fire mission: count x 1000 held to 1600..50000; 0 when lost.
double fire_reward(int64_t fireflights, bool fire_is_out);

struct RankBadge {
    std::string label;
    std::string badge;
    bool operator==(const RankBadge&) const = default;
};
// After a promotion, the rank that follows `prior_rank` and its badge.
// The last rank has no successor and keeps its own.
RankBadge promoted_badge(std::string_view prior_rank);
// A training flight's card: the rank held after the flight and its badge.
RankBadge training_badge(std::string_view rank);

}  // namespace orvanta
