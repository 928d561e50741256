// The traffic manager's rules: fleet trimming, the draws of the other
// airlines, airline validation and the list and info box texts.
#include "game/gplay/traffic/rules/traffic_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "orv/value.h"

using namespace orvanta;

// Slots and routes are parallel lists: entry i of both belongs to one plane, so trimming has to
// remove the same position from each. Slot 4 is at position 1, and its route 14 goes with it.
TEST(TrafficRules, FleetTrimmingByTheFlownPlanesOwnSlot) {
    struct Case {
        const char* what;
        bool flown_private;
        int flown_slot;
        std::vector<int> slots, routes;
    };
    const std::vector<int> list = {3, 4, 6}, routes = {13, 14, 16};
    const Case cases[] = {
        {"private flown plane: every airliner flies", true, 0, {3, 4, 6}, {13, 14, 16}},
        {"the flown airliner's own entry goes", false, 4, {3, 6}, {13, 16}},
        {"found by its slot, not by a stale list position", false, 6, {3, 4}, {13, 14}},
        {"a slot not in the list removes nothing", false, 9, {3, 4, 6}, {13, 14, 16}},
    };
    for (const Case& c : cases) {
        const FleetTraffic t = trim_fleet(list, routes, c.flown_private, c.flown_slot);
        EXPECT_EQ(t.slots, c.slots) << c.what;
        EXPECT_EQ(t.routes, c.routes) << c.what;
    }
    // A fleet of just the flown plane leaves no traffic of its own.
    EXPECT_TRUE(trim_fleet({5}, {20}, false, 5).slots.empty());
}

TEST(TrafficRules, DrawsOverManySeeds) {
    struct Tally {
        std::map<int, int> counts, models, airlines;
    } t;
    const int runs = 20000, player = 3;
    // Each seed makes its three draws in turn from one generator. The seeds are fixed, so the
    // tallies don't vary from run to run.
    for (int seed = 0; seed < runs; ++seed) {
        Rng rng(static_cast<uint64_t>(seed));
        ++t.counts[draw_other_count(rng)];
        ++t.models[draw_model_position(9, rng)];
        ++t.airlines[draw_airline(7, player, rng)];
    }
    struct Row {
        const char* what;
        // Refers to the maps in t and copies nothing, so t has to outlive the rows.
        const std::map<int, int>& m;
        int lo, hi;  // every value drawn lies in lo..hi, and all of them are drawn
    };
    const Row rows[] = {{"count", t.counts, 1, 7}, {"model", t.models, 0, 8}, {"airline", t.airlines, 1, 7}};
    for (const Row& r : rows) {
        EXPECT_EQ(r.m.begin()->first, r.lo) << r.what;
        EXPECT_EQ(r.m.rbegin()->first, r.hi) << r.what;
    }
    // The ends of the count and the model position are half as likely as the middle.
    const auto ratio = [](const std::map<int, int>& m, int end, int mid) {
        return static_cast<double>(m.at(end)) / m.at(mid);
    };
    // The shares match rounding an even draw over 1..7: 1 collects from 1 to 1.5, half a unit, and
    // 4 from 3.5 to 4.5. In 20000 runs that is about 1667 against 3333.
    EXPECT_NEAR(ratio(t.counts, 1, 4), 0.5, 0.08);
    EXPECT_NEAR(ratio(t.counts, 7, 4), 0.5, 0.08);
    EXPECT_NEAR(ratio(t.models, 0, 4), 0.5, 0.08);
    EXPECT_NEAR(ratio(t.models, 8, 4), 0.5, 0.08);
    // The airline is never 0 nor the player's; the other six are equally likely.
    EXPECT_EQ(t.airlines.count(0), 0u);
    EXPECT_EQ(t.airlines.count(player), 0u);
    // Ids 1, 2, 4, 5, 6 and 7 remain, each drawn about 3333 times. The tolerance of 0.02 allows
    // 400 either way.
    EXPECT_EQ(t.airlines.size(), 6u);
    for (const auto& [a, n] : t.airlines) EXPECT_NEAR(n / double(runs), 1.0 / 6.0, 0.02) << a;
}

// With m map routes, a draw avoids the taken ones and records its own while fewer than m - 2 are
// taken. Here m is 6 and the fleet holds 2, so two draws fill the list to 4.
TEST(TrafficRules, RoutesAvoidTheFleetUntilAllButTwoAreTakenAndTheFleetListStays) {
    const std::vector<int> map_routes = {12, 13, 14, 15, 16, 17};
    const std::vector<int> fleet_routes = {12, 15};
    for (int seed = 0; seed < 200; ++seed) {
        Rng rng(static_cast<uint64_t>(seed));
        // draw_route() appends to the list it is given, so working on a copy keeps the fleet's own
        // list unchanged.
        std::vector<int> taken = fleet_routes;  // the manager's copy
        const int a = draw_route(taken, map_routes, rng);
        const int b = draw_route(taken, map_routes, rng);
        EXPECT_NE(a, 12);
        EXPECT_NE(a, 15);
        EXPECT_NE(b, a);
        EXPECT_NE(b, 12);
        EXPECT_NE(b, 15);
        EXPECT_EQ(taken.size(), 4u);  // m - 2: from here repeats are allowed
        // The limit is reached, so this draw may repeat a taken route, and it isn't recorded.
        const int c = draw_route(taken, map_routes, rng);
        EXPECT_NE(std::find(map_routes.begin(), map_routes.end(), c), map_routes.end());
        EXPECT_EQ(taken.size(), 4u);
    }
    Rng rng(1);
    std::vector<int> none;
    // With no routes to choose from the result is -1, which callers must not use as a route.
    EXPECT_EQ(draw_route(none, {}, rng), -1);
    // A map of two routes allows repeats from the start.
    std::vector<int> empty;
    // Here m - 2 is 0, so even an empty list is at the limit and stays empty.
    const int r = draw_route(empty, {7, 8}, rng);
    EXPECT_TRUE(r == 7 || r == 8);
    EXPECT_TRUE(empty.empty());
}

TEST(TrafficRules, PassengersBetweenFiveAndCapacity) {
    Rng rng(5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int p = draw_passengers(40, rng);
        EXPECT_GE(p, 5);
        EXPECT_LE(p, 40);
        seen.insert(p);
    }
    // A capacity of 40 allows 36 values, 5 to 40. More than 30 of them must turn up, so a draw
    // stuck in a narrow range fails.
    EXPECT_GT(seen.size(), 30u);
    EXPECT_EQ(draw_passengers(2, rng), 5);  // a tiny capacity still carries the minimum
}

TEST(TrafficRules, AirlineIdsFromTheSaveAreValidated) {
    struct Case {
        orv::Value v;
        int expected;
    };
    // Only whole numbers from 1 to the airline count pass, and everything else becomes 0, no
    // airline. Text is refused even when it spells a valid id. 1e300 is far outside int, where a
    // plain conversion would be undefined.
    const Case cases[] = {{orv::Value(3), 3},    {orv::Value(7), 7},         {orv::Value(0), 0},
                          {orv::Value(8), 0},    {orv::Value(-1), 0},        {orv::Value(2.5), 0},
                          {orv::Value("3"), 0},  {orv::Value("../../x"), 0}, {orv::Value(), 0},
                          {orv::Value(1e300), 0}};
    for (const Case& c : cases) EXPECT_EQ(valid_airline(c.v, 7), c.expected) << c.v.dump();
    EXPECT_EQ(logo_path(3, 7), "Assets/UI/logos/lgo3.png");
    // An id outside 1..7 gives an empty path instead of the name of a logo that doesn't exist.
    EXPECT_EQ(logo_path(0, 7), "");
    EXPECT_EQ(logo_path(8, 7), "");
    Rng rng(2);
    for (int i = 0; i < 100; ++i) {
        const int a = draw_airline(7, 0, rng);  // no valid player airline: only 0 is excluded
        EXPECT_GE(a, 1);
        EXPECT_LE(a, 7);
    }
    EXPECT_EQ(draw_airline(1, 1, rng), 0);  // nothing left to draw: no endless loop
}

TEST(TrafficRules, ListAndInfoBoxTexts) {
    struct Case {
        double km;
        bool periodic;
        const char* text;
    };
    // A periodic text changes to ARRIVED below 2 km, while exactly 2.0 still shows the distance.
    // Without the flag, 1.5 is printed as a distance.
    const Case cases[] = {{15.0, true, "15.00 KM"}, {2.0, true, "2.00 KM"},       {1.99, true, "ARRIVED"},
                          {1.5, false, "1.50 KM"},  {123.456, true, "123.46 KM"}, {0.0, true, "ARRIVED"}};
    for (const Case& c : cases) EXPECT_EQ(distance_text(c.km, c.periodic), c.text) << c.km;
    // The points are 1000 units apart, as 600 and 800 are the sides of a right triangle, so one
    // unit is 0.015 km.
    EXPECT_DOUBLE_EQ(beacon_km({0, 0}, {600, 800}), 15.0);
    // The push is a fraction shown as a rounded percentage, 0.456 giving 46%, and the last
    // argument is printed unchanged after it.
    const InfoBoxTexts t = info_box_texts("A319", 88, "PDX", 0.456, 4);
    EXPECT_EQ(t.plane, "A319");
    EXPECT_EQ(t.passengers, "Passengers: 88");
    EXPECT_EQ(t.to, "to -> PDX");
    EXPECT_EQ(t.push, "RPM: 46% :: 4");
    EXPECT_EQ(thumbnail_path("CV240"), "Assets/Fabs/Airliners/CV240/thumb/SView.png");
}
