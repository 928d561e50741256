// The flight selection's rules without a scene: the XP gates, the maps on
// offer, the route draw per fleet airliner, the beginner re-draw and its
// bound, the weather roll, the two walks, the ticket steps, the hand-over
// targets, the fire plane rent, the cargo goods and the route list's figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "game/screens/flight_select_rows.h"
#include "game/screens/rules/flight_select_rules.h"

namespace {

using namespace orvanta;
using namespace orvanta::flight_select;

// A route list shaped like the generated one: the training route at 0, then
// `per_map` routes for each map, IDs equal to positions.
std::vector<Route> route_list(const std::vector<std::pair<std::string, int>>& maps) {
    std::vector<Route> list;
    Route training;
    training.ID = 0;
    training.MAP = kTrainingMap;
    list.push_back(training);
    for (const auto& [map, count] : maps)
        for (int i = 0; i < count; ++i) {
            Route r;
            // The size is read before the push, so the ID equals the position the route is about
            // to take. With 3 routes for the first map and 2 for the second, the IDs are 1 to 3
            // and 4 to 5.
            r.ID = static_cast<int>(list.size());
            r.MAP = map;
            list.push_back(r);
        }
    return list;
}

// --- XP gates --------------------------------------------------------------------------------------

TEST(SelectRules, ModeGatesFollowTheXpTable) {
    struct Case {
        double xp;
        bool routes_free_follow, fire, cargo;
    };
    // Each threshold is inclusive: 1 XP opens routes, free flight and follow flight together, 600
    // the fire missions and 2000 cargo. The rows just below, 599 and 1999, hold the other side of
    // the bound. Training is open even at 0.
    const Case cases[] = {{0, false, false, false}, {1, true, false, false},   {599, true, false, false},
                          {600, true, true, false}, {1999, true, true, false}, {2000, true, true, true},
                          {30000, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xp);
        const ModeGates g = mode_gates(c.xp);
        EXPECT_EQ(g.routes, c.routes_free_follow);
        EXPECT_EQ(g.free_flight, c.routes_free_follow);
        EXPECT_EQ(g.follow_flight, c.routes_free_follow);
        EXPECT_TRUE(g.training);
        EXPECT_EQ(g.firefight, c.fire);
        EXPECT_EQ(g.cargo, c.cargo);
    }
}

// --- maps on offer ---------------------------------------------------------------------------------

TEST(SelectRules, OnlyOwnedMapsWithRoutesAreOfferedInStoredOrder) {
    const DataMaps maps;
    const auto routes = route_list({{"Scena_SEA", 11}, {"Scena_BR", 12}});
    struct Case {
        const char* owned;
        std::vector<std::string> offered;
        std::string start;
    };
    // The offer keeps the order of the stored list, but the start does not follow it: for [2, 0]
    // the first map offered is Scena_BR and the start is still Scena_SEA. With Scena_SEA not on
    // offer the start is Scena_BR, and an empty offer gives kDefaultMap. A stored value that is no
    // list, such as {}, offers nothing.
    const Case cases[] = {
        {"[0, 1, 2]", {"Scena_SEA", "Scena_BR"}, "Scena_SEA"},  // map 1 has no routes here
        {"[2, 0]", {"Scena_BR", "Scena_SEA"}, "Scena_SEA"},
        {"[2, 2, 3]", {"Scena_BR"}, "Scena_BR"},  // each once; map 3 has no airports
        {"[1, 3, 9]", {}, kDefaultMap},
        {"{}", {}, kDefaultMap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        std::vector<std::string> got;
        const auto offered = offered_maps(maps, orv::Value::parse(c.owned), routes);
        for (const MapRecord* m : offered) got.push_back(m->MAP);
        EXPECT_EQ(got, c.offered);
        EXPECT_EQ(starting_map(offered), c.start);
    }
}

TEST(SelectRules, RoutesOfAMapAreItsIdsInListOrder) {
    const auto routes = route_list({{"Scena_SEA", 3}, {"Scena_SS", 2}});
    // The training route takes position 0 and Scena_SEA 1 to 3, so Scena_SS starts at 4. A map
    // without routes gives an empty list, not an error.
    EXPECT_EQ(routes_of_map(routes, "Scena_SS"), (std::vector<int>{4, 5}));
    EXPECT_EQ(routes_of_map(routes, kTrainingMap), (std::vector<int>{kTrainingRoute}));
    EXPECT_TRUE(routes_of_map(routes, "Scena2").empty());
}

// --- route draw per fleet airliner ------------------------------------------------------------------

TEST(SelectRules, EachAirlinerGetsARouteDistinctWhileTheMapAllowsIt) {
    struct Case {
        int routes;  // routes of the map (IDs from 1)
        size_t fleet;
        size_t distinct;  // leading airliners whose routes differ from each other
    };
    // The number of distinct leading draws is the smaller of the fleet and the map's routes less
    // 3: 11 routes give 8 for a fleet of 13, 12 routes give 4 for a fleet of 4, and 3 routes give
    // none. Airliners after those may repeat a route, so nothing is claimed about them.
    const Case cases[] = {{11, 13, 8}, {12, 13, 9}, {12, 4, 4}, {11, 1, 1}, {4, 3, 1}, {3, 5, 0}};
    for (const Case& c : cases) {
        std::vector<int> ids(static_cast<size_t>(c.routes));
        std::iota(ids.begin(), ids.end(), 1);
        // Many seeds are tried because a single one could give different routes by luck even if
        // repeats were allowed.
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << c.routes << " routes, fleet " << c.fleet << ", seed " << seed);
            Rng rng(seed);
            const std::vector<int> drawn = draw_fleet_routes(ids, c.fleet, rng);
            // The size has to be asserted before the set is built below, as stepping an iterator
            // past the end of a shorter result would be undefined.
            ASSERT_EQ(drawn.size(), c.fleet);
            for (int r : drawn) EXPECT_TRUE(std::find(ids.begin(), ids.end(), r) != ids.end()) << r;
            const std::set<int> lead(drawn.begin(), drawn.begin() + static_cast<long>(c.distinct));
            EXPECT_EQ(lead.size(), c.distinct);
        }
    }
}

TEST(SelectRules, TheDistinctDrawsNeverGiveTheTrainingRoute) {
    // A list that holds the training route among the map's own: the exclusion
    // list keeps it out of the distinct draws.
    const std::vector<int> ids{0, 1, 2, 3, 4, 5};
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Rng rng(seed);
        // Six IDs allow 6 - 3 = 3 distinct draws, so a fleet of 3 stays wholly within them. A
        // larger fleet would reach the free draws, which this test says nothing about.
        const auto drawn = draw_fleet_routes(ids, 3, rng);  // 3 distinct draws: exclusion list 1..3 < 4
        for (int r : drawn) EXPECT_NE(r, kTrainingRoute) << "seed " << seed;
    }
}

TEST(SelectRules, TheTrainingMapAndAnEmptyMapDraw) {
    Rng rng(7);
    // One route cannot give distinct draws, so both airliners share it. An empty map gives an
    // empty result whatever the fleet size, so a caller cannot count on one route per airliner.
    EXPECT_EQ(draw_fleet_routes({kTrainingRoute}, 2, rng), (std::vector<int>{0, 0}));
    EXPECT_TRUE(draw_fleet_routes({}, 3, rng).empty());
    EXPECT_TRUE(draw_fleet_routes({1, 2, 3}, 0, rng).empty());
}

// --- beginner re-draw -------------------------------------------------------------------------------

TEST(SelectRules, BeginnerRedrawRule) {
    struct Case {
        size_t fleet;
        int counter;
        double xp, km;
        bool redraw;
    };
    // A re-draw needs all four conditions at once: a fleet of one, fewer than 40 re-draws so far,
    // less than 60 XP and a route longer than the given distance. The rows sit on both sides of
    // the bounds; exactly 300 km is short enough and exactly 60 XP is no longer a beginner.
    const Case cases[] = {{1, 0, 59, 301, true}, {1, 0, 59, 300, false}, {1, 0, 60, 900, false},
                          {2, 0, 0, 900, false}, {1, 39, 0, 900, true},  {1, 40, 0, 900, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fleet << " " << c.counter << " " << c.xp << " " << c.km);
        EXPECT_EQ(wants_redraw(c.fleet, c.counter, c.xp, c.km, kMinDist), c.redraw);
    }
}

TEST(SelectRules, BeginnerRedrawIsBoundedPerVisit) {
    const auto routes = route_list({{"Scena_SEA", 11}});
    int draws = 0;
    // Every route is reported as 900 km, so no draw can satisfy the rule and only the counter can
    // end the loop. The lambda also counts its calls, one for each draw.
    auto long_routes = [&](int) {
        ++draws;
        return 900.0;
    };
    Rng rng(3);
    // The counter belongs to the caller and is raised through the reference, which is how the
    // bound covers a whole visit and not just one call.
    int counter = 0;
    SelectionDraw d = select_routes(routes, "Scena_SEA", 1, 59, kMinDist, counter, rng, long_routes);
    EXPECT_EQ(counter, kMaxRedraws);
    EXPECT_EQ(draws, kMaxRedraws + 1);  // the first draw and 40 re-draws; the last draw stands
    EXPECT_EQ(d.fleet_routes.size(), 1u);
    // The array holds the map's own 11 routes; the training route at position 0 of the list
    // belongs to another map.
    EXPECT_EQ(d.routes_array.size(), 11u);
    // A second mode choice of the same visit has no re-draws left.
    draws = 0;
    // The counter is passed on at its limit. Setting it back to 0 here would grant another 40
    // re-draws.
    d = select_routes(routes, "Scena_SEA", 1, 59, kMinDist, counter, rng, long_routes);
    EXPECT_EQ(counter, kMaxRedraws);
    EXPECT_EQ(draws, 1);
}

TEST(SelectRules, BeginnerRedrawStopsAtAShortRoute) {
    const auto routes = route_list({{"Scena_SEA", 11}});
    // Route 7 is the only one of the IDs 1 to 11 within the distance, so a beginner's draw can end
    // in just two ways: on route 7 or with the re-draws used up.
    auto km = [](int id) { return id == 7 ? 250.0 : 700.0; };
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Rng rng(seed);
        int counter = 0;
        const SelectionDraw d = select_routes(routes, "Scena_SEA", 1, 0, kMinDist, counter, rng, km);
        ASSERT_EQ(d.fleet_routes.size(), 1u);
        EXPECT_TRUE(d.fleet_routes[0] == 7 || counter == kMaxRedraws) << "seed " << seed;
    }
    // Two airliners, or 60 XP: the first draw stands.
    for (auto [fleet, xp] : {std::pair<size_t, double>{2, 0}, {1, 60}}) {
        Rng rng(1);
        int counter = 0;
        select_routes(routes, "Scena_SEA", fleet, xp, kMinDist, counter, rng, km);
        // A counter still at 0 shows that no re-draw took place, whichever route came up. Each
        // pair breaks one condition only: two airliners at 0 XP, then one airliner at 60 XP.
        EXPECT_EQ(counter, 0);
    }
}

TEST(SelectRules, ADrawOnAMapWithoutRoutesEndsAtOnce) {
    const auto routes = route_list({{"Scena_SEA", 11}});
    Rng rng(1);
    int counter = 0;
    // One airliner, 0 XP and 900 km would otherwise ask for a re-draw. With no route drawn there
    // is no first route to measure, so the loop has to end before it asks for a distance.
    const SelectionDraw d =
        select_routes(routes, "Scena2", 1, 0, kMinDist, counter, rng, [](int) { return 900.0; });
    EXPECT_TRUE(d.fleet_routes.empty());
    EXPECT_EQ(counter, 0);
}

// --- weather ----------------------------------------------------------------------------------------

TEST(SelectRules, WeatherIsRolledOnlyAbove500Xp) {
    struct Case {
        double xp;
        int fill;  // every entry of the chance table
        bool flags;
    };
    // XP must be above 500 and the number picked above 86: 500 XP fails even with a table of 100s,
    // and at 501 XP an 86 fails where an 87 passes.
    const Case cases[] = {
        {500, 100, false}, {501, 100, true}, {501, 86, false}, {501, 87, true}, {0, 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xp << " xp, table of " << c.fill);
        // With all entries equal, the shuffle and the position picked make no difference, so the
        // result depends only on the two thresholds.
        std::vector<int> table(101, c.fill);
        Rng rng(5);
        const Weather w = roll_weather(c.xp, table, rng);
        EXPECT_EQ(w.windy, c.flags);
        EXPECT_EQ(w.badWeather, c.flags);
    }
    // At 500 XP or less the table is not even shuffled.
    std::vector<int> table(101);
    std::iota(table.begin(), table.end(), 0);
    const std::vector<int> before = table;
    Rng rng(5);
    roll_weather(500, table, rng);
    EXPECT_EQ(table, before);
    // The roll shuffles the caller's own table in place, so its order carries over to the next
    // roll. The permutation check below shows that the numbers are only moved, not lost or
    // replaced.
    roll_weather(501, table, rng);
    EXPECT_NE(table, before);
    EXPECT_TRUE(std::is_permutation(table.begin(), table.end(), before.begin()));
}

TEST(SelectRules, WeatherFlagsComeUpRoughlyFourteenTimesInAHundred) {
    std::vector<int> table(101);
    std::iota(table.begin(), table.end(), 0);
    Rng rng(11);
    int windy = 0, bad = 0;
    const int runs = 20000;
    for (int i = 0; i < runs; ++i) {
        const Weather w = roll_weather(1000, table, rng);
        windy += w.windy;
        bad += w.badWeather;
    }
    // 14 of the 100 positions drawn from hold a number above 86.
    EXPECT_NEAR(windy / double(runs), 0.14, 0.02);
    // Over 20000 runs the random spread is about 0.0025, so a margin of 0.02 leaves ample room for
    // chance. It is too wide to notice a threshold off by one; the 86 and 87 rows of the previous
    // test cover that.
    EXPECT_NEAR(bad / double(runs), 0.14, 0.02);
}

// --- walks, fleet position, ticket ------------------------------------------------------------------

TEST(SelectRules, WalkStepsStopAtTheEndsWithoutWrapping) {
    struct Case {
        int index;
        bool forward;
        int count, result;
    };
    // Index -1 means nothing is chosen yet: a forward step enters the list at 0, while a back step
    // or an empty list leaves it at -1. Once inside, a back step from 0 stays at 0 and does not
    // return to -1.
    const Case cases[] = {{-1, true, 3, 0}, {0, true, 3, 1},    {2, true, 3, 2},   {1, false, 3, 0},
                          {0, false, 3, 0}, {-1, false, 3, -1}, {-1, true, 0, -1}, {0, true, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(walk_step(c.index, c.forward, c.count), c.result)
            << c.index << (c.forward ? " forward" : " back") << " of " << c.count;
}

TEST(SelectRules, FleetPositionOfASlotOrMinusOneForAPrivatePlane) {
    // The list holds slot numbers and the function returns the place within it, so slot 2 is at
    // position 1 because slot 1 is left out.
    const std::vector<int> fleet{0, 2, 3};  // slot 1 is a private plane
    EXPECT_EQ(fleet_position(fleet, 0), 0);
    EXPECT_EQ(fleet_position(fleet, 2), 1);
    EXPECT_EQ(fleet_position(fleet, 3), 2);
    EXPECT_EQ(fleet_position(fleet, 1), -1);
    EXPECT_EQ(fleet_position({}, 0), -1);
}

TEST(SelectRules, TicketPriceStepsBy200Within400To2000) {
    std::set<int> reached;
    int price = 1200;
    // Twelve steps are more than either direction needs, 4 down from 1200 and 8 up from 400, so
    // the extra ones test that the price stays at the bound. The set collects each price on the
    // way and would show one off the 200 grid.
    for (int i = 0; i < 12; ++i) reached.insert(price = stepped_ticket(price, false));
    EXPECT_EQ(price, kTicketMin);
    for (int i = 0; i < 12; ++i) reached.insert(price = stepped_ticket(price, true));
    EXPECT_EQ(price, kTicketMax);
    EXPECT_EQ(reached, (std::set<int>{400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000}));
}

// --- hand-over and offers ----------------------------------------------------------------------------

TEST(SelectRules, HandOverTargets) {
    // The first argument decides alone: when false, the map name has no effect on the target.
    EXPECT_EQ(handover_scene(false, "Scena_SEA"), "Scenes/GamesScenes/PreFlight");
    EXPECT_EQ(handover_scene(true, "Scena_BR"), "Scenes/GamesScenes/Scena_BR");
    EXPECT_EQ(map_scene("Scena_SS"), "Scenes/GamesScenes/Scena_SS");
    EXPECT_STREQ(kTrainingScene, "Scenes/GamesScenes/ScenaTraining");
}

TEST(SelectRules, RentPriceByMissionsWon) {
    // Rent is 500 per mission won, held within 1000 and 5000: 2 wins give 1000, 3 give 1500 and 10
    // reach the top.
    const std::pair<int64_t, int> cases[] = {{0, 1000}, {2, 1000},  {3, 1500},
                                             {9, 4500}, {10, 5000}, {50, 5000}};
    for (auto [won, rent] : cases) EXPECT_EQ(rent_price(won), rent) << won;
}

TEST(SelectRules, CargoGoodsBySeventhsAndThePrizeRange) {
    // Each goods has a band of 100, with the lower bound included: 99.9 is still the first and 100
    // the second. Picture numbers do not follow the band throughout; they go from cargo3 to
    // cargo5, so the band 400 to 500 shows cargo5.
    const std::tuple<double, const char*, const char*> cases[] = {
        {0, "Groceries", "cargo0"},  {99.9, "Groceries", "cargo0"}, {100, "Machinery", "cargo1"},
        {250, "Medicine", "cargo2"}, {300, "Grains", "cargo3"},     {400, "Pipes", "cargo5"},
        {599.9, "Cofee", "cargo6"},  {600, "Engines", "cargo7"},    {699.99, "Engines", "cargo7"}};
    for (auto [x, goods, picture] : cases) {
        const CargoOffer o = cargo_goods(x);
        EXPECT_EQ(o.goods, goods) << x;
        EXPECT_EQ(o.picture, picture) << x;
    }
    Rng rng(9);
    std::set<std::string> seen;
    // The fixed seed makes the run repeatable, and 500 rolls over seven goods are enough for each
    // to turn up.
    for (int i = 0; i < 500; ++i) {
        const CargoOffer o = roll_cargo(rng);
        EXPECT_GE(o.prize, 16000);
        EXPECT_LE(o.prize, 56000);
        seen.insert(o.goods);
    }
    EXPECT_EQ(seen.size(), 7u);
}

// --- route list figures ------------------------------------------------------------------------------

TEST(SelectRules, RouteRowFigures) {
    Route r;
    r.START = "SEA";
    r.END = "YVR";
    const RouteRow row = route_row(&r, 212.5, "CV240", orv::Value("PR-123"), 99.0, 100.0, 99.5);
    EXPECT_EQ(row.thumb, "Assets/Fabs/Airliners/CV240/thumb/SView.png");
    EXPECT_EQ(row.prefix, "PR-123");
    EXPECT_EQ(row.route, "SEA --> YVR");
    EXPECT_EQ(row.dist, "213 km");  // halves go away from zero
    EXPECT_EQ(row.cond, "100%");    // mean 99.5
    // Without a route the name and distance are blank and a null registration gives an empty
    // prefix, but the condition is still worked out: (90 + 91 + 92) / 3 = 91.
    const RouteRow none = route_row(nullptr, 0, "CV240", orv::Value(), 90, 91, 92);
    EXPECT_EQ(none.route, "");
    EXPECT_EQ(none.dist, "");
    EXPECT_EQ(none.prefix, "");
    EXPECT_EQ(none.cond, "91%");
}

TEST(SelectRules, SideViewInTheLiveryOfTheCareersAirline) {
    // Only airlines 1 to 7 add a number to the file name; 0 and 8 fall back to the plain picture.
    EXPECT_EQ(side_view_path("A319", 5), "Assets/Fabs/Airliners/A319/thumb/SView_5.png");
    EXPECT_EQ(side_view_path("A319", 0), "Assets/Fabs/Airliners/A319/thumb/SView.png");
    EXPECT_EQ(side_view_path("A319", 8), "Assets/Fabs/Airliners/A319/thumb/SView.png");
    EXPECT_EQ(route_row(nullptr, 0, "EMB-120", orv::Value(), 90, 90, 90, 7).thumb,
              "Assets/Fabs/Airliners/EMB-120/thumb/SView_7.png");
    // The airline number comes from the save, which the player can edit: only
    // the seven airlines pick a picture.
    const struct {
        orv::Value company;
        bool is_private;
        int livery;
    } cases[] = {{1, false, 1},   {7, false, 7},     {3.0, false, 3},
                 {3, true, 0},    {0, false, 0},     {8, false, 0},
                 {-2, false, 0},  {"3", false, 0},   {orv::Value(), false, 0},
                 {2.5, false, 0}, {"../x", false, 0}};
    // The number must be a real whole number from 1 to 7: 3.0 counts as 3, while 2.5 and the text
    // "3" give 0. A private plane gets 0 whatever the airline.
    for (const auto& c : cases) {
        orv::Value save = {{"company_ID", c.company}};
        EXPECT_EQ(livery_for(save, c.is_private), c.livery)
            << c.company.dump() << " private " << c.is_private;
    }
    // An object without the key and a null save both give 0, so a new or damaged save still has a
    // picture.
    EXPECT_EQ(livery_for(orv::Value::object(), false), 0);
    EXPECT_EQ(livery_for(orv::Value(), false), 0);
}

}  // namespace
