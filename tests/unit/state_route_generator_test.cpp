// The route generator: the list's shape, each route's geometry and heights,
// the spread-point rules, one random generator for all draws, and maps that
// cannot yield a route.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <set>

#include "game/managers/route_generator.h"
#include "test_support.h"

namespace {

using namespace orvanta;
using orv::Value;

constexpr double kEps = 1e-6;

// Compares each axis with a small tolerance, since points built from sines and cosines are seldom
// exact: the sine of 180 degrees comes out as a tiny number, not 0.
void expect_near(const glm::dvec3& a, const glm::dvec3& b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

// Makes the list for a JSON text of owned map IDs. Generator, list and catalog are new in each
// call, so the result depends only on the two arguments and no earlier run can keep generation
// from happening.
std::vector<Route> generate(const char* maps_owned, uint64_t seed = 1) {
    Rng rng(seed);
    std::vector<Route> list;
    DataRoutes catalog;
    run_route_generation(rng, Value::parse(maps_owned), DataMaps(), DataPlaces(), list, catalog);
    return list;
}

TEST(StateRouteGen, CourseInversionAndRunwayPoints) {
    struct Case {
        double course, inverted;
    };
    // Up to and including 180 the inverse is course + 180, above it course - 180. So 180 gives
    // 360, not 0, and 200 gives 20.
    const Case cases[] = {{180, 360}, {0, 180},  {200, 20}, {2, 182},
                          {343, 163}, {20, 200}, {90, 270}, {359, 179}};
    for (const auto& c : cases) EXPECT_EQ(invertCourse(c.course), c.inverted) << c.course;

    const glm::dvec3 o(0, 10, 0);
    // The flag picks the distance, 2000 for true and 3000 for false, and the height is kept.
    // Heading 0 is -z and 90 is +x, so the inverse of 90, which is 270, leads to x = -2000, and
    // the inverse of 0, which is 180, to z = 3000.
    expect_near(get_pointAtDistance(o, invertCourse(90), true), {-2000, 10, 0});
    expect_near(get_pointAtDistance(o, invertCourse(180), true), {0, 10, -2000});
    expect_near(get_pointAtDistance(o, invertCourse(0), false), {0, 10, 3000});
    expect_near(heading_vector(90), {1, 0, 0});
    expect_near(heading_vector(0), {0, 0, -1});
    expect_near(get_midway({0, 0, 0}, {10, 20, -30}), {5, 10, -15});
}

TEST(StateRouteGen, CruiseHeightLimits) {
    struct Case {
        double dist, height;
    };
    // Between the limits the height is 0.042 * distance + 90: 5000 gives 210 + 90 = 300. The
    // limits 240 and 900 are reached at 150 / 0.042 and 810 / 0.042; distance 0 would give 90 and
    // is raised to 240.
    const Case cases[] = {{0, 240}, {150 / 0.042, 240}, {5000, 300}, {810 / 0.042, 900}, {1e6, 900}};
    for (const auto& c : cases) EXPECT_NEAR(cruise_height(c.dist), c.height, 1e-9) << c.dist;
}

TEST(StateRouteGen, ListShapeByOwnedMaps) {
    struct Case {
        const char* owned;
        std::vector<std::pair<int, std::string>> segments;  // first position of each map
        size_t size;
    };
    // The training route takes the first of the first map's twelve places, so that map has
    // positions 1 to 11 and each further map a full twelve: 1 + 11 + 12 = 24 for two maps. Maps
    // that yield nothing use up no places.
    const Case cases[] = {
        {"[0]", {{1, "Scena_SEA"}}, 12},
        {"[0,1,2]", {{1, "Scena_SEA"}, {12, "Scena_SS"}, {24, "Scena_BR"}}, 36},
        {"[2,0]", {{1, "Scena_SEA"}, {12, "Scena_BR"}}, 24},  // the map catalog's order decides
        {"[1]", {{1, "Scena_SS"}}, 12},
        {"[0,0]", {{1, "Scena_SEA"}}, 12},  // an ID twice gives the map once
        {"[0,9]", {{1, "Scena_SEA"}}, 12},  // an ID no map has gives nothing
        {"[3,1]", {{1, "Scena_SS"}}, 12},   // map 3 has no airports
        {"[3]", {}, 1},
        {"[]", {}, 1},
        {R"("not a list")", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned);
        const auto list = generate(c.owned);
        ASSERT_EQ(list.size(), c.size);
        // Position 0 is always the training route.
        EXPECT_EQ(list[0].ID, 0);
        EXPECT_EQ(list[0].NAME, "Nathuy to Wonju");
        EXPECT_EQ(list[0].MAP, "Scena");
        EXPECT_EQ(list[0].START, "NHY");
        EXPECT_EQ(list[0].END, "WNJ");
        EXPECT_EQ(list[0].APRX_DIST, 30);
        EXPECT_EQ(list[0].WAYPOINTS.size(), 5u);
        // IDs equal positions across map borders as well, so a route can be looked up by either.
        for (size_t p = 0; p < list.size(); ++p) EXPECT_EQ(list[p].ID, static_cast<int>(p));
        for (size_t s = 0; s < c.segments.size(); ++s) {
            const size_t from = static_cast<size_t>(c.segments[s].first);
            // A map's stretch ends where the next one begins, or at the end of the list for the
            // last map.
            const size_t to =
                s + 1 < c.segments.size() ? static_cast<size_t>(c.segments[s + 1].first) : list.size();
            for (size_t p = from; p < to; ++p) EXPECT_EQ(list[p].MAP, c.segments[s].second) << p;
        }
    }
}

TEST(StateRouteGen, EveryRouteFollowsTheLayoutRules) {
    const DataPlaces places;
    for (uint64_t seed : {1u, 2u, 77u, 12345u}) {
        const auto list = generate("[0,1,2]", seed);
        // Starts at 1 because the training route at position 0 has a layout of its own, with five
        // waypoints instead of seven.
        for (size_t pos = 1; pos < list.size(); ++pos) {
            const Route& r = list[pos];
            SCOPED_TRACE(std::to_string(seed) + "/" + std::to_string(pos) + " " + r.NAME);
            const Place* a = places.find(r.START);
            const Place* b = places.find(r.END);
            ASSERT_NE(a, nullptr);
            ASSERT_NE(b, nullptr);
            EXPECT_NE(r.START, r.END);
            EXPECT_EQ(a->MAP, r.MAP);
            EXPECT_EQ(b->MAP, r.MAP);
            EXPECT_EQ(r.NAME, r.START + " to " + r.END);
            EXPECT_EQ(r.SPDTARGET, (std::vector<double>{10, 10, 10, 10, 3, 1.5, 1.2}));
            EXPECT_EQ(r.DECRIPT, "...");
            EXPECT_EQ(r.TICKET, 980);
            EXPECT_EQ(r.DISTANCE, 180);
            EXPECT_EQ(r.APRX_DIST, 80);
            ASSERT_EQ(r.WAYPOINTS.size(), 7u);

            // Puts a waypoint back to height 10, the height of the airports, so that the layout is
            // checked on the ground plane and the heights separately below.
            auto ground = [](glm::dvec3 p) { return glm::dvec3(p.x, 10, p.z); };
            const auto& w = r.WAYPOINTS;
            const glm::dvec3 p1 = ground(w[0]), p2 = ground(w[1]), p3 = ground(w[2]), p4 = ground(w[3]),
                             p5 = ground(w[4]), p6 = ground(w[5]), p7 = ground(w[6]);
            expect_near(p1, a->POSITION);
            expect_near(p7, b->POSITION);
            // The second point lies 2000 from the start airport against its runway course, and the
            // sixth 3000 from the destination against its own; the fourth is halfway between the
            // two spread points.
            expect_near(p2, a->POSITION + 2000.0 * heading_vector(invertCourse(std::stod(a->RWYCOURSE))));
            expect_near(p6, b->POSITION + 3000.0 * heading_vector(invertCourse(std::stod(b->RWYCOURSE))));
            expect_near(p4, (p3 + p5) * 0.5);
            // Spread points: inside the square around their origin, and the three rules.
            EXPECT_LE(std::abs(p3.x - p2.x), 2000);
            EXPECT_LE(std::abs(p3.z - p2.z), 2000);
            EXPECT_LE(std::abs(p5.x - p6.x), 2000);
            EXPECT_LE(std::abs(p5.z - p6.z), 2000);
            // The arguments mirror each other: the spread point, the point it was drawn around,
            // the same point at the other end, and the airport on its own side.
            EXPECT_TRUE(spread_point_ok(p3, p2, p6, p1));
            EXPECT_TRUE(spread_point_ok(p5, p6, p2, p7));

            // The cruise height follows the straight distance between the two airports, not the
            // length of the path over the waypoints. Only the middle waypoint uses it; the others
            // have fixed heights, with a separate set for "Scena_SS".
            const double alt = cruise_height(glm::distance(p1, p7));
            const std::vector<double> heights = r.MAP == "Scena_SS"
                                                    ? std::vector<double>{10, 340, 340, alt, 340, 220, 10}
                                                    : std::vector<double>{10, 180, 300, alt, 300, 180, 10};
            for (size_t i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(w[i].y, heights[i]) << i;
        }
    }
}

TEST(StateRouteGen, SeattleToVancouverCruisesAtTheTop) {
    const DataPlaces places;
    const auto sea = places.find("SEA")->POSITION, van = places.find("VAN")->POSITION;
    // The precondition of this test: beyond 810 / 0.042 the formula would pass 900, so the limit
    // decides the height.
    EXPECT_GT(glm::distance(sea, van), 810 / 0.042);
    int found = 0;
    for (uint64_t seed = 1; seed < 10; ++seed) {
        for (const Route& r : generate("[0]", seed)) {
            if (r.START != "SEA" || r.END != "VAN") continue;
            EXPECT_EQ(r.WAYPOINTS[3].y, 900);
            ++found;
        }
    }
    // The ends are drawn at random, so a single list may lack this pair. Nine seeds are tried, and
    // this check fails the test if none of them produced it.
    EXPECT_GT(found, 0);
}

TEST(StateRouteGen, AllDrawsComeFromOneGenerator) {
    // The same seed replays the same list; different routes differ (a generator
    // reseeded for each route would give the same route again and again).
    const auto a = generate("[0,1,2]", 99);
    const auto b = generate("[0,1,2]", 99);
    ASSERT_EQ(a.size(), b.size());
    std::set<std::pair<double, double>> spread;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].WAYPOINTS, b[i].WAYPOINTS);
        EXPECT_EQ(a[i].NAME, b[i].NAME);
        // The third waypoint is a random spread point. Position 0 is left out because the training
        // route is not drawn, which leaves 35 points that must all differ.
        if (i > 0) spread.insert({a[i].WAYPOINTS[2].x, a[i].WAYPOINTS[2].z});
    }
    EXPECT_EQ(spread.size(), a.size() - 1);
    EXPECT_NE(generate("[0,1,2]", 100)[5].WAYPOINTS, a[5].WAYPOINTS);
}

TEST(StateRouteGen, EndsCoverEveryOrderedPair) {
    const DataPlaces places;
    const auto airports = places.of_map("Scena_SEA");
    Rng rng(5);
    std::map<std::pair<std::string, std::string>, int> seen;
    // 2400 draws over 12 pairs give about 200 each. The bound of 120 below leaves wide room for
    // chance, yet a pair that is clearly neglected fails.
    for (int i = 0; i < 2400; ++i) {
        const auto e = get_ends(rng, airports);
        ASSERT_TRUE(e.has_value());
        ASSERT_NE(e->start_code, e->end_code);
        ++seen[{e->start_code, e->end_code}];
        // The start course is handed over already inverted, ready for placing the second waypoint;
        // inverting it again would put that point on the wrong side of the airport.
        EXPECT_EQ(e->start_course, invertCourse(std::stod(places.find(e->start_code)->RWYCOURSE)));
        EXPECT_EQ(e->end_pos, places.find(e->end_code)->POSITION);
    }
    ASSERT_EQ(seen.size(), 12u);  // 4 airports: 12 ordered pairs, each about 200 times
    for (const auto& [pair, n] : seen) EXPECT_GT(n, 120) << pair.first << " " << pair.second;
}

TEST(StateRouteGen, SecondRunKeepsTheListUntilTheMapsGrow) {
    Rng rng(8);
    std::vector<Route> list;
    DataRoutes catalog;
    const DataMaps maps;
    const DataPlaces places;
    EXPECT_FALSE(catalog.generated());
    EXPECT_TRUE(run_route_generation(rng, Value::parse("[0]"), maps, places, list, catalog));
    // The catalog refers to this very list and holds no copy, so the list has to outlive it. Here
    // it does, being declared first.
    EXPECT_EQ(&catalog.routes(), &list);
    // A copy, needed because the later runs work on the same list object.
    const auto first = list;
    EXPECT_FALSE(run_route_generation(rng, Value::parse("[0]"), maps, places, list, catalog));
    ASSERT_EQ(list.size(), first.size());
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].WAYPOINTS, first[i].WAYPOINTS);
    // A map added: every route is drawn anew.
    EXPECT_TRUE(run_route_generation(rng, Value::parse("[0,2]"), maps, places, list, catalog));
    // Two maps: the training route and 11 routes for the first, then 12 for the second, which
    // therefore starts at position 12.
    EXPECT_EQ(list.size(), 24u);
    EXPECT_EQ(list[12].MAP, "Scena_BR");
    EXPECT_NE(list[3].WAYPOINTS, first[3].WAYPOINTS);
}

TEST(StateRouteGen, MapsThatCannotYieldARouteNeverHang) {
    Place lone;
    lone.CODE = "ONE";
    lone.MAP = "Lonely";
    // The two ends of a route must differ in code. With two records of one code, drawing again
    // until they differ would not end, so this has to be recognised beforehand.
    Place twin_a = lone, twin_b = lone;
    twin_a.MAP = twin_b.MAP = "Twins";  // two records with one code
    Place ok_a, ok_b;
    ok_a.CODE = "AAA";
    ok_b.CODE = "BBB";
    ok_a.MAP = ok_b.MAP = "Fine";
    ok_b.POSITION = {50000, 10, 0};
    ok_b.RWYCOURSE = ok_a.RWYCOURSE = "90";
    const DataPlaces places({lone, twin_a, twin_b, ok_a, ok_b});
    Rng rng(1);

    EXPECT_FALSE(get_ends(rng, places.of_map("Lonely")).has_value());
    EXPECT_FALSE(get_ends(rng, places.of_map("Twins")).has_value());
    EXPECT_FALSE(get_ends(rng, places.of_map("Nowhere")).has_value());
    EXPECT_FALSE(build_route(rng, places.of_map("Twins"), "Twins", 1).has_value());

    orvtest::LogCapture log;
    std::vector<Route> out;
    int counter = 0;
    // Only "Fine" has two usable airports, so it gets the first map's places: the training route
    // plus 11 routes. The other three maps are skipped with one message each.
    generateRoutes(rng, {"Lonely", "Twins", "Nowhere", "Fine"}, places, counter, out);
    ASSERT_EQ(out.size(), 12u);
    EXPECT_EQ(out[0].NAME, "Nathuy to Wonju");
    for (size_t i = 1; i < out.size(); ++i) EXPECT_EQ(out[i].MAP, "Fine");
    EXPECT_EQ(log.count_containing("fewer than two airports"), 3u);

    out.clear();
    // The counter is passed by reference and carries the numbering on from map to map, so a new
    // list needs it back at 0.
    counter = 0;
    generateRoutes(rng, {"Lonely"}, places, counter, out);
    ASSERT_EQ(out.size(), 1u);  // still the training route at position 0
    EXPECT_EQ(out[0].ID, 0);
}

TEST(StateRouteGen, SpreadPointDrawsAreBounded) {
    Rng rng(2);
    // D only 100 from O: no point can be nearer D than O is and still 800 from O.
    const glm::dvec3 o(0, 10, 0), d(100, 10, 0), a(-5000, 10, 0);
    orvtest::LogCapture log;
    // The last argument limits the number of draws. No draw can meet the rules here, so without a
    // limit the call would not return.
    const glm::dvec3 p = get_SPT(rng, o, d, a, 50);
    EXPECT_TRUE(log.contains("no spread point"));
    expect_near(p, {1000, 10, 0});  // the fallback: 1000 toward D

    // With airports as far apart as the catalog's, the rule is met within the bound.
    const glm::dvec3 q = get_SPT(rng, {0, 10, 0}, {20000, 10, 0}, {-2000, 10, 0});
    EXPECT_TRUE(spread_point_ok(q, {0, 10, 0}, {20000, 10, 0}, {-2000, 10, 0}));
}

}  // namespace
