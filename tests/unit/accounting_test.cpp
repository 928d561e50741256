// End-of-flight book-keeping: the single figures, the tax by fleet size, the
// promotion test, the rivals' records, a whole route flight's sheet with
// scripted draws (rows, wear, totals, the order and ranges of the draws), its
// booking into the career, and what the achievement card grants per mode.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <utility>

#include "game/gplay/arrival/rules/flight_accounting.h"

namespace {

using namespace orvanta;

// Hands out scripted draws in order and keeps the range each was asked for.
struct ScriptedDraw {
    // Consumed from the front. Once it is empty, a draw returns the lower bound of its range, so a
    // test with a short script still gets fixed results.
    std::deque<double> values;
    // The range is stored before the queue is checked, so unscripted draws are counted here too.
    std::vector<std::pair<double, double>> ranges;
    Draw fn() {
        // The closure keeps a pointer to this object, so the object must outlive the Draw and stay
        // where it is. Several calls fed from one ScriptedDraw share its queue and continue where
        // the last one stopped.
        return [this](double from, double to) {
            ranges.emplace_back(from, to);
            if (values.empty()) return from;
            const double v = values.front();
            values.pop_front();
            return v;
        };
    }
};

// --- single figures --------------------------------------------------------------

TEST(AccountingFigures, EarningsCostsAndWearFollowTheirFormulas) {
    // The pre-flight estimate of 1.4 x 1200 x 50 becomes 3.5 x 1200 x 50 on the sheet.
    EXPECT_DOUBLE_EQ(player_earnings(1.4 * 1200 * 50), 3.5 * 1200 * 50);
    struct FleetCase {
        int passengers;
        double ticket;
        double earnings;
    };
    // The rounding comes before the doubling, and the last case proves it: 7 x 10.5 is 73.5, which
    // rounds to 74 and doubles to 148, while doubling first would give 147.
    for (const FleetCase& c : {FleetCase{40, 1200, 96000}, FleetCase{3, 10.25, 62}, FleetCase{0, 900, 0},
                               FleetCase{7, 10.5, 148}})  // round(73.5) = 74, x 2
        EXPECT_DOUBLE_EQ(fleet_earnings(c.passengers, c.ticket), c.earnings)
            << c.passengers << " x " << c.ticket;

    // Here r is the drawn share of a full cabin's ticket income, so the cost depends on the
    // plane's capacity and not on the passengers aboard.
    struct CostCase {
        double ticket, capacity, r, cost;
    };
    // The result is a whole amount: 999 x 7 x 0.2999 is about 2097.2 and gives 2097, and 15 x 3 x
    // 0.25 is 11.25 and gives 11.
    for (const CostCase& c : {CostCase{1200, 50, 0.2, 12000}, CostCase{1200, 30, 0.1, 3600},
                              CostCase{999, 7, 0.2999, 2097}, CostCase{15, 3, 0.25, 11}})
        EXPECT_DOUBLE_EQ(operating_cost(c.ticket, c.capacity, c.r), c.cost) << c.ticket << " " << c.r;

    EXPECT_DOUBLE_EQ(flight_net(210000, 12000, 7000), 191000);
    // A loss is not held at zero: 1000 - 12000 - 7000 stays -18000, and the total and the cash
    // rely on that sign.
    EXPECT_DOUBLE_EQ(flight_net(1000, 12000, 7000), -18000);

    // DEGRADATION 90 wears 0.4 to 1.6 per draw range, 58 wears 0.88 to 3.52.
    EXPECT_NEAR(wear_factor(90), 0.8, 1e-12);
    // Dividing by the factor gives the draw limits: 0.4 / 0.8 is 0.5 and 1.6 / 0.8 is 2. A lower
    // DEGRADATION means faster wear, about 0.03 more on the factor per point, so 58 gives 0.8 + 32
    // x 0.03 = 1.76.
    EXPECT_NEAR(wear_factor(90) * kWearDrawMin, 0.4, 1e-12);
    EXPECT_NEAR(wear_factor(90) * kWearDrawMax, 1.6, 1e-12);
    EXPECT_NEAR(wear_factor(58), 1.76, 1e-12);
    EXPECT_NEAR(wear_factor(58) * kWearDrawMax, 3.52, 1e-12);
}

// A score is the mean of the last three fields, rounded before it is multiplied. 50/50/51 averages
// 50.33 and costs 50 x 25 = 1250, where the unrounded mean would cost 1258.25.
TEST(AccountingFigures, CrewCostIsEachScoreTimesTwentyFive) {
    // Scores 70, 50 (50.33), 51 (50.67) and 100.
    EXPECT_EQ(crew_cost("1/1/1/0/2/3/80/70/60", "2/1/4/1/0/0/50/50/51", "1/2/3/0/4/5/50/51/51",
                        "5/1/1/0/1/1/100/100/100"),
              (70 + 50 + 51 + 100) * 25);
    EXPECT_EQ(crew_cost("", "", "", ""), 0);  // no one at the slot costs nothing
}

TEST(AccountingFigures, ContentmentIsTheRoundedCrewAttributeTimesTheDraw) {
    struct Case {
        double att, r;
        int percent;
    };
    // The percentage is not capped at 100: 100 x 1.1999 is 119.99 and gives 120.
    for (const Case& c : {Case{100, 1.1999, 120}, Case{100, 0.8, 80}, Case{50, 1.01, 51}, Case{73, 1.0, 73},
                          Case{45, 1.1, 50}})  // 49.5 rounds away from zero
        EXPECT_EQ(contentment(c.att, c.r), c.percent) << c.att << " x " << c.r;
}

// --- taxes -----------------------------------------------------------------------

TEST(AccountingTax, RateByFleetSizeOnPositiveTotalsOnly) {
    struct Case {
        size_t fleet;
        double total;
        bool taken;
        double tax;
    };
    // The rate steps with the fleet: 10% up to one plane, 25% for two, 32% for three and 50% from
    // four on. A fleet of 0 shares the lowest rate. A total of exactly 0 counts as untaxed, so the
    // test is strictly above zero.
    const Case cases[] = {
        {1, 100000, true, 10000}, {0, 100000, true, 10000}, {2, 100000, true, 25000},
        {3, 100000, true, 32000}, {4, 100000, true, 50000}, {9, 100000, true, 50000},
        {3, 12345, true, 3950},  // 3950.4
        {2, 3, true, 1},         // 0.75 rounds to 1
        {4, 0, false, 0},         {4, -25000, false, 0},
    };
    for (const Case& c : cases) {
        const Tax t = apply_tax(c.total, c.fleet);
        EXPECT_EQ(t.taken, c.taken) << c.fleet << " planes, " << c.total;
        EXPECT_DOUBLE_EQ(t.amount, c.tax) << c.fleet << " planes, " << c.total;
        // The net holds in both branches. On a loss the tax is 0 and the net equals the total, so
        // callers can book it without looking at the taken flag.
        EXPECT_DOUBLE_EQ(t.net, c.total - c.tax) << c.fleet << " planes, " << c.total;
    }
}

// --- promotion -------------------------------------------------------------------

TEST(AccountingPromotion, NextThresholdAboveTheOldXp) {
    struct Case {
        double old_xp, gain;
        bool promoted;
    };
    // The rows sit on both sides of the thresholds 600, 2000, 5000, 12000 and 26000. Reaching one
    // exactly is enough: 1 + 599 promotes and 1 + 598 does not. A pilot already on a threshold is
    // measured against the next, so 600 needs 1400 more. From 26000 on there is nothing left to
    // reach.
    const Case cases[] = {
        {0, 1, true},          {0, 0, false},        {1, 598, false},     {1, 599, true},
        {599, 1, true},        {600, 1399, false},   {600, 1400, true},   {1999, 3001, true},
        {2000, 2999, false},   {4999, 1, true},      {5000, 6999, false}, {11999, 1, true},
        {12000, 13999, false}, {12000, 14000, true}, {25999, 1, true},    {26000, 90000, false},
        {40000, 1, false},     {300, 50000, true},  // several ranks at once still counts once
    };
    for (const Case& c : cases)
        EXPECT_EQ(promotion_test(c.old_xp, c.gain), c.promoted) << c.old_xp << " + " << c.gain;
}

// --- rivals ----------------------------------------------------------------------

TEST(AccountingRivals, GainLandsOnTheXpFieldAlone) {
    struct Case {
        const char* record;
        int64_t gain;
        const char* after;
    };
    // The XP is the seventh field. The field after it must come through unchanged, and a record
    // too short to have a seventh field is returned as it was, not extended.
    const Case cases[] = {
        {"1/2/3/0/4/5/120/3", 30, "1/2/3/0/4/5/150/3"},
        {"3/3/48/4/12/12/0/7", 299, "3/3/48/4/12/12/299/7"},
        {"1/2/3/0/4/5/x/3", 45, "1/2/3/0/4/5/45/3"},  // an unreadable XP counts from 0
        {"1/2/3/0/4/5", 45, "1/2/3/0/4/5"},           // no XP field: left alone
        {"", 45, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(rival_with_gain(c.record, c.gain), c.after) << c.record;
}

// --- a route flight ----------------------------------------------------------------

constexpr const char* kCrewA = "1/1/1/0/2/3/80/70/60";  // score 70: 1750
// The two scores differ so that a row which takes its crew from the wrong slot shows a wrong cost:
// four of these cost 4000, four of the other 7000.
constexpr const char* kCrewB = "2/1/4/1/0/0/40/40/40";  // score 40: 1000

struct Airliner {
    const char* name;
    double capacity, degradation;
};
// Keyed by aircraft id, which is not the slot in the fleet. In the save below, slot 1 holds id 2
// and slot 2 holds id 5, so mixing up the two picks another plane.
const std::map<int64_t, Airliner> kAirliners = {
    {0, {"CV240", 40, 90}}, {2, {"EMB-120", 30, 85}}, {5, {"B737", 120, 58}}};

// An unknown id or key yields null instead of a default, which is how the tests reach the
// missing-aircraft path. The closure captures nothing because the table has static storage, so it
// stays valid after this function returns.
AirlinerKey airliner_table() {
    return [](int64_t id, std::string_view key) -> orv::Value {
        auto it = kAirliners.find(id);
        if (it == kAirliners.end()) return nullptr;
        if (key == "NAME") return it->second.name;
        if (key == "PASSGRCAPACITY") return it->second.capacity;
        if (key == "DEGRADATION") return it->second.degradation;
        return nullptr;
    };
}

// The lists run in parallel: one index, the slot, selects the aircraft, its prefix, its three
// conditions and its four crew members. The nine condition values all differ, so wear written to
// the wrong list or slot cannot pass unnoticed.
orv::Value three_plane_save() {
    orv::Value s = orv::Value::object();
    s["ticket_price"] = 1200;
    s["planes_owned"] = orv::Value::array({0, 2, 5});
    s["prefix"] = orv::Value::array({"PV001", "PV002", "PV003"});
    s["planes_condition"] = orv::Value::array({98, 90, 80});
    s["planes_conditionAV"] = orv::Value::array({97, 91, 81});
    s["planes_conditionHD"] = orv::Value::array({96, 92, 82});
    s["pilots"] = orv::Value::array({kCrewA, kCrewB, kCrewB});
    s["copilots"] = orv::Value::array({kCrewA, kCrewB, kCrewB});
    s["stewards"] = orv::Value::array({kCrewA, kCrewB, kCrewB});
    s["stewardesses"] = orv::Value::array({kCrewA, kCrewB, kCrewB});
    s["passagers_transported"] = 1000;
    s["player"] = {{"cash", 418000}, {"xpPoints", 590}, {"hours", 4}};
    s["npcs"] = orv::Value::array({"1/2/3/0/4/5/100/3", "2/1/7/1/6/2/2500/5"});
    return s;
}

TEST(AccountingRouteFlight, PlayerAndFleetRowsWearAndTaxInDrawOrder) {
    orv::Value save = three_plane_save();
    RouteFlightInput in;
    in.preflight_earnings = 1.4 * 1200 * 35;  // 58800
    in.passengers = 35;
    in.plane_id = 2;  // the player flies slot 1, the EMB-120
    in.player_slot = 1;
    in.player_destination = "SBGR";
    // Each entry is slot, passengers and destination. The 2 in the second one is a slot, so it
    // means the B737 with id 5 and not the EMB-120 with id 2.
    in.others = {{0, 40, "SBRJ"}, {2, 100, "SBKP"}};
    in.fleet_size = 3;

    ScriptedDraw d;
    d.values = {0.2,  1.0, 1.5, 0.5,   // player: cost, engine, avionics, hydraulics
                0.1,  2.0, 0.5, 1.25,  // slot 0
                0.25, 1.0, 1.0, 1.0};  // slot 2
    // The player's row is settled first although it is slot 1, then the others in their given
    // order. The script depends on this: a changed row order would hand the draws to other planes.
    const RouteFlightResult r = settle_route_flight(save, in, airliner_table(), d.fn());

    // An assert and not an expect, because the loop below indexes three rows and must not run on a
    // shorter list.
    ASSERT_EQ(r.rows.size(), 3u);
    const ResultRow expected[] = {
        // E = 2.5 x 58800; C = round(1200 x 30 x 0.2); K = 4 x 40 x 25
        {"EMB-120", "PV002", "SBGR", 35, 147000, 7200, 4000, 147000 - 11200},
        // round(40 x 1200) x 2; round(1200 x 40 x 0.1); 4 x 70 x 25
        {"CV240", "PV001", "SBRJ", 40, 96000, 4800, 7000, 96000 - 11800},
        {"B737", "PV003", "SBKP", 100, 240000, 36000, 4000, 240000 - 40000},
    };
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(r.rows[i], expected[i]) << "row " << i + 1;

    // Ranges: one cost draw and three wear draws per row, nothing else.
    ASSERT_EQ(d.ranges.size(), 12u);
    // Four draws make a row and the first of them is the cost, so indices 0, 4 and 8 carry the
    // cost range and the rest the wear range.
    for (size_t i = 0; i < 12; ++i) {
        const bool cost = i % 4 == 0;
        EXPECT_EQ(d.ranges[i], cost ? std::make_pair(kCostDrawMin, kCostDrawMax)
                                    : std::make_pair(kWearDrawMin, kWearDrawMax))
            << "draw " << i;
    }

    // Wear: EMB-120 (85) f = 0.95; CV240 (90) f = 0.8; B737 (58) f = 1.76.
    struct Wear {
        const char* list;
        double slot0, slot1, slot2;
    };
    // Columns go by slot, not by draw order, so the player's draws land in the middle one. For its
    // avionics the third draw, 1.5, gives 91 - 0.95 x 1.5 = 89.575.
    for (const Wear& w : {Wear{"planes_condition", 98 - 0.8 * 2.0, 90 - 0.95 * 1.0, 80 - 1.76},
                          Wear{"planes_conditionAV", 97 - 0.8 * 0.5, 91 - 0.95 * 1.5, 81 - 1.76},
                          Wear{"planes_conditionHD", 96 - 0.8 * 1.25, 92 - 0.95 * 0.5, 82 - 1.76}}) {
        EXPECT_NEAR(save[w.list][0].get<double>(), w.slot0, 1e-9) << w.list;
        EXPECT_NEAR(save[w.list][1].get<double>(), w.slot1, 1e-9) << w.list;
        EXPECT_NEAR(save[w.list][2].get<double>(), w.slot2, 1e-9) << w.list;
    }

    EXPECT_EQ(r.total_passengers, 175);
    // The three nets add up to 420000. At 32% the tax is 134400 and 285600 remains, the same
    // amount the booking test further down starts from.
    const double before = 135800 + 84200 + 200000;
    EXPECT_DOUBLE_EQ(r.total_before_tax, before);
    EXPECT_TRUE(r.tax.taken);
    EXPECT_DOUBLE_EQ(r.tax.amount, std::round(before * 0.32));
    EXPECT_DOUBLE_EQ(r.total_net, before - std::round(before * 0.32));
}

TEST(AccountingRouteFlight, LonePlaneGetsOneRowAndTheTenPercentRate) {
    orv::Value save = three_plane_save();
    RouteFlightInput in;
    // The player's earnings come from this estimate alone: 10000 x 2.5 is 25000, whatever the 12
    // passengers would have paid at the ticket price.
    in.preflight_earnings = 10000;
    in.passengers = 12;
    in.plane_id = 0;
    in.player_slot = 0;
    // The tax rate follows this number and not the save, which still lists three planes: 13200 is
    // taxed at 10%, which is 1320.
    in.fleet_size = 1;
    ScriptedDraw d;
    d.values = {0.1, 1, 1, 1};
    const RouteFlightResult r = settle_route_flight(save, in, airliner_table(), d.fn());
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(d.ranges.size(), 4u);
    const double net = 25000 - 4800 - 7000;
    EXPECT_DOUBLE_EQ(r.total_before_tax, net);
    EXPECT_DOUBLE_EQ(r.tax.amount, std::round(net * 0.10));
    // The other planes are not touched.
    EXPECT_EQ(save["planes_condition"][1], 90);
    EXPECT_EQ(save["planes_conditionHD"][2], 82);
}

TEST(AccountingRouteFlight, NegativeTotalIsBookedUntaxedAndCashFalls) {
    orv::Value save = three_plane_save();
    RouteFlightInput in;
    in.preflight_earnings = 0;  // an empty flight
    in.plane_id = 5;
    in.player_slot = 2;
    in.fleet_size = 4;
    ScriptedDraw d;
    // The first four values go to the single row. The last two remain in the queue for the booking
    // below, which draws one gain for each of the two rivals.
    d.values = {0.2, 1, 1, 1, 50, 120};
    const RouteFlightResult r = settle_route_flight(save, in, airliner_table(), d.fn());
    EXPECT_DOUBLE_EQ(r.total_before_tax, -(28800 + 4000));
    EXPECT_FALSE(r.tax.taken);
    EXPECT_DOUBLE_EQ(r.total_net, r.total_before_tax);

    // Booking adds the net with its sign, so the loss of 28800 + 4000 comes off the cash. No XP is
    // earned here.
    book_route_flight(save, r, 0, d.fn());
    EXPECT_EQ(save["player"]["cash"], 418000 - 32800);
}

TEST(AccountingRouteFlight, MissingRecordsAndListsCountAsNothing) {
    orv::Value save = orv::Value::object();
    save["ticket_price"] = 100;
    RouteFlightInput in;
    in.preflight_earnings = 400;
    in.passengers = 3;
    in.plane_id = 77;  // no such aircraft
    in.player_slot = 4;
    // Slot 9 lies outside the lists, which this save does not have at all. The row is still made
    // and still earns 5 x 100 x 2 = 1000, with costs of 0 and empty names.
    in.others = {{9, 5, "XXXX"}};
    in.fleet_size = 2;
    ScriptedDraw d;
    const RouteFlightResult r = settle_route_flight(save, in, airliner_table(), d.fn());
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0], (ResultRow{"", "", "", 3, 1000, 0, 0, 1000}));
    EXPECT_EQ(r.rows[1], (ResultRow{"", "", "XXXX", 5, 1000, 0, 0, 1000}));
    // Settling may change the save, but it must not create a condition list that was not there.
    EXPECT_FALSE(save.contains("planes_condition"));
}

TEST(AccountingRouteFlight, BookingAddsPassengersCashXpFlightAndRivalGains) {
    orv::Value save = three_plane_save();
    // Built by hand without rows: booking works from the two totals alone.
    RouteFlightResult r;
    r.total_passengers = 175;
    r.total_net = 285600;
    ScriptedDraw d;
    // One gain per rival, in list order, rounded to a whole number: 100 + 30 is 130, and 2500 +
    // 299.6 becomes 2800.
    d.values = {30, 299.6};
    book_route_flight(save, r, 75, d.fn());
    EXPECT_EQ(save["passagers_transported"], 1175);
    EXPECT_EQ(save["player"]["cash"], 418000 + 285600);
    EXPECT_EQ(save["player"]["xpPoints"], 665);
    // The hours field goes up by one per booked flight, not by time flown.
    EXPECT_EQ(save["player"]["hours"], 5);
    EXPECT_EQ(save["npcs"], orv::Value::array({"1/2/3/0/4/5/130/3", "2/1/7/1/6/2/2800/5"}));
    ASSERT_EQ(d.ranges.size(), 2u);
    EXPECT_EQ(d.ranges[0], std::make_pair(kRivalDrawMin, kRivalDrawMax));
    // The cash stays a whole number in the save file when the amount is whole.
    EXPECT_EQ(save["player"]["cash"].dump(), "703600");

    // A second booking adds to what the first one left. The cash now gets a fraction, which must
    // be kept and not rounded away: 703600 + 0.5.
    r.total_net = 0.5;
    book_route_flight(save, r, 0, d.fn());
    EXPECT_DOUBLE_EQ(save["player"]["cash"].get<double>(), 703600.5);
}

TEST(AccountingRouteFlight, MoneyTextGroupsThousands) {
    EXPECT_EQ(money_text(1234567), "$ 1,234,567");
    // The minus sign stands after the currency sign and the space, and it does not count as a
    // digit when the groups are formed.
    EXPECT_EQ(money_text(-18000), "$ -18,000");
    EXPECT_EQ(money_text(999), "$ 999");
}

// --- the achievement card ------------------------------------------------------------

TEST(AccountingCard, XpByFlightMode) {
    struct Case {
        const char* mode;
        double xpoints, follow;
        bool fire_out;
        double player_xp, xp;
    };
    // The mode decides which figure counts. A won firefight pays 100 on top of the follow value, a
    // lost one nothing. Training pays 200 at 250 XP but 10 at 260. Cargo is a flat 350, and livre
    // pays nothing even with the other figures set.
    const Case cases[] = {
        {"rota", 75, 9, false, 0, 75},       {"follow", 75, 48, false, 0, 48},
        {"firefight", 0, 60, true, 0, 160},  {"firefight", 0, 60, false, 0, 0},
        {"treino", 0, 0, false, 250, 200},   {"treino", 0, 0, false, 260, 10},
        {"cargo", 10, 10, false, 9000, 350}, {"livre", 75, 40, true, 0, 0},
    };
    for (const Case& c : cases) {
        // Filled by position, so the order must match the struct; the points and the follow value
        // are neighbours and easy to swap.
        CardXpInput in{c.mode, c.xpoints, c.follow, c.fire_out, c.player_xp};
        EXPECT_DOUBLE_EQ(card_xp(in), c.xp) << c.mode << " at " << c.player_xp;
    }
}

TEST(AccountingCard, FireRewardHeldBetweenItsBounds) {
    struct Case {
        int64_t count;
        bool out;
        double reward;
    };
    // The reward is 1000 per count, held between 1600 and 50000: one gives 1600, two give 2000, 51
    // still gives 50000. A lost fire pays 0, below the lower bound, so the outcome has to be
    // decided before the bounds apply.
    for (const Case& c :
         {Case{1, true, 1600}, Case{2, true, 2000}, Case{5, true, 5000}, Case{50, true, 50000},
          Case{51, true, 50000}, Case{0, true, 1600}, Case{5, false, 0}})
        EXPECT_DOUBLE_EQ(fire_reward(c.count, c.out), c.reward) << c.count << (c.out ? " won" : " lost");
}

TEST(AccountingCard, BadgesOfPromotionAndOfTraining) {
    struct Case {
        const char* rank;
        RankBadge promoted, training;
    };
    // The promoted badge belongs to the next rank, the training badge to the current one. The top
    // rank has no next and keeps its own. Icon numbers do not follow the rank order: Senior
    // Captain is Rnk5 and Master Captain Rnk4. The empty rank takes its icons from another folder,
    // and its training name is a single space.
    const Case cases[] = {
        {"", {"Cadet", "Assets/UI/Icons/Rnk0"}, {" ", "Assets/UI/Icons/empty"}},
        {"Cadet", {"2nd Officer", "Assets/UI/Icons2/Rnk1"}, {"Cadet", "Assets/UI/Icons2/Rnk0"}},
        {"2nd Officer", {"1st Officer", "Assets/UI/Icons2/Rnk2"}, {"2nd Officer", "Assets/UI/Icons2/Rnk1"}},
        {"1st Officer", {"Captain", "Assets/UI/Icons2/Rnk3"}, {"1st Officer", "Assets/UI/Icons2/Rnk2"}},
        {"Captain", {"Senior Captain", "Assets/UI/Icons2/Rnk5"}, {"Captain", "Assets/UI/Icons2/Rnk3"}},
        {"Senior Captain",
         {"Master Captain", "Assets/UI/Icons2/Rnk4"},
         {"Senior Captain", "Assets/UI/Icons2/Rnk5"}},
        {"Master Captain",
         {"Master Captain", "Assets/UI/Icons2/Rnk4"},
         {"Master Captain", "Assets/UI/Icons2/Rnk4"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(promoted_badge(c.rank), c.promoted) << "'" << c.rank << "'";
        EXPECT_EQ(training_badge(c.rank), c.training) << "'" << c.rank << "'";
    }
}

}  // namespace
