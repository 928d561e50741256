// The airport, route, airline, map and weather catalogs and their lookups.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/data/airports.h"
#include "game/data/catalogs.h"
#include "game/data/routes.h"

namespace {

using namespace orvanta;

// The rows stand in catalog order, and a row's position is its expected ID. Inserting an airport
// in the middle would shift the ID of each one after it, so the table and the catalog have to
// change together.
TEST(StateAirports, EveryRecordAsListed) {
    struct Row {
        const char* name;
        const char* code;
        const char* adf;
        const char* runway;
        const char* course;
        const char* map;
        // Only the horizontal coordinates are listed, because the height is 10 for each airport
        // and is added in the comparison below.
        double x, z;
    };
    const Row rows[] = {
        {"Yakimato", "YKT", "190.55", "14-32", "140", "sss", -1031.888, -7662.64},
        {"Nathuy", "NHY", "167.15", "16-34", "340", "sss", -304.137, 1041.02},
        {"Oknaya", "OKY", "322.45", "02-20", "200", "sss", -11175.87, 6983.775},
        {"Matsuno", "MTS", "237.15", "02-20", "200", "sss", 9258.219, 10188.7},
        {"Ylan", "YLN", "445.25", "07-25", "70", "sss", 10983.825, -11678.326},
        {"Wonju", "WNJ", "535.25", "02-20", "200", "sss", -2264.231, 4828.108},
        {"Kitami", "KTM", "445.25", "23-05", "230", "sss", -9319, -3046},
        {"Chekhov", "CKV", "167.15", "16-34", "343", "sss", 2692, 2029},
        {"Tomari", "TMI", "190.45", "29-11", "290", "sss", -804, -4256},
        {"Kushiro", "KSH", "322.15", "02-20", "200", "sss", -11178, 3989},
        {"Nookat", "NKT", "237.25", "07-25", "73", "sss", 8024, 7309},
        {"Vahdat", "VDT", "535.25", "02-20", "200", "sss", 254, 12196},
        {"Koksu", "KSU", "167.55", "23-05", "230", "sss", 674, -41},
        {"Quorthay", "QHY", "237.15", "16-34", "343", "sss", 10694, -7962},
        {"Taraz", "TRZ", "190.45", "02-20", "20", "sss", -2747, -6795},
        {"Akkol", "AKL", "322.15", "02-20", "200", "sss", 5829, 2969},
        {"Khangi", "KGI", "445.25", "07-25", "73", "sss", 4026, -9690},
        {"Arya", "ARY", "535.25", "02-20", "200", "sss", -2745, 6193},
        {"Seattle", "SEA", "167.55", "16-34", "164", "Scena_SEA", 77.888, 89.825},
        {"Vancouver", "VAN", "190.55", "08-26", "84", "Scena_SEA", -10925.587, -16179.284},
        {"Victoria", "VIC", "535.25", "9-27", "90", "Scena_SEA", -11036.764, -10110.581},
        {"Portland", "PTL", "322.75", "28-10", "284", "Scena_SEA", 3726.543, 19937.287},
        {"Rio de Janeiro", "RJ", "190.55", "02-20", "200", "Scena_BR", 6037.822, 17970.721},
        {"Sao Paulo", "SP", "167.55", "17-35", "169", "Scena_BR", -29079.891, 12346.815},
        {"Belo Horizonte", "BH", "322.75", "13-31", "134", "Scena_BR", 11558.689, -16621.141},
        {"Juiz de Fora", "JF", "237.75", "3-210", "28", "Scena_BR", 8702.504, 5475.612},
        {"Santos", "ST", "445.75", "17-35", "350", "Scena_BR", -26950.572, 16789.652},
        {"Cabo Frio", "CF", "535.15", "10-28", "282", "Scena_BR", 16031.649, 22120.969},
        {"Geneva", "GNV", "190.25", "04-22", "224", "Scena_SS", -9753.01, -8660.543},
        {"Nice", "NIC", "322.55", "04-22", "223", "Scena_SS", -1144.828, 19405.117},
        {"Aosta", "AOT", "445.75", "9-27", "266", "Scena_SS", 98.134, -3195.256},
        {"Zurich", "ZUC", "535.75", "15-32", "327", "Scena_SS", 9403.882, -21890.18},
        {"Turin", "TRN", "167.75", "0-18", "2", "Scena_SS", 2143.941, 2562.193},
    };
    const DataPlaces places;
    // A different count must end the test here, since the loop indexes the catalog by the length
    // of the table.
    ASSERT_EQ(places.places().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Place& p = places.places()[i];
        const Row& r = rows[i];
        // The code is attached to failures inside this pass, because the checks below would
        // otherwise not say which airport they belong to.
        SCOPED_TRACE(r.code);
        EXPECT_EQ(p.ID, static_cast<int>(i));
        EXPECT_EQ(p.NAME, r.name);
        EXPECT_EQ(p.CODE, r.code);
        // The frequency is compared as display text, so its two decimals have to survive:
        // "190.55", not a rounded number.
        EXPECT_EQ(p.adf_text(), r.adf);
        EXPECT_EQ(p.RUNWAY, r.runway);
        EXPECT_EQ(p.RWYCOURSE, r.course);
        EXPECT_EQ(p.MAP, r.map);
        // The vectors are compared exactly, without tolerance, so the coordinates must be the same
        // literals in both places.
        EXPECT_EQ(p.POSITION, glm::dvec3(r.x, 10, r.z));
        // The short description is a key built from the code, for example "K_APT_YKT" for
        // Yakimato. A changed code therefore needs a changed key.
        EXPECT_EQ(p.DESCRIPT_S, std::string("K_APT_") + r.code);
        EXPECT_FALSE(p.DESCRIPT_L.empty());
    }
}

// The codes must be unique because they serve as lookup keys for airports and route ends. insert()
// reports false in its second member for a repeated code, and that is what fails here.
TEST(StateAirports, CatalogInvariants) {
    const DataPlaces places;
    std::set<std::string> codes;
    for (const Place& p : places.places()) EXPECT_TRUE(codes.insert(p.CODE).second) << p.CODE;
    // Beacon names differ within each map world, and come from six frequencies.
    const std::set<std::string> beacons = {"167", "190", "237", "322", "445", "535"};
    // The "sss" airports are left out because they share frequencies: Yakimato at 190.55 and
    // Tomari at 190.45 both fall under 190. In the three worlds tested here a beacon name must
    // point to one airport.
    for (const char* map : {"Scena_SEA", "Scena_SS", "Scena_BR"}) {
        std::set<std::string> seen;
        for (const Place* p : places.of_map(map)) {
            // The name is the whole part of the frequency, so two airports in one world need
            // different whole numbers; different decimals are not enough. Scena_BR already uses
            // all six names, which leaves no free one for a seventh airport there.
            EXPECT_TRUE(seen.insert(p->beacon_node()).second) << map << " " << p->CODE;
            EXPECT_TRUE(beacons.count(p->beacon_node())) << p->CODE;
        }
    }
    EXPECT_EQ(places.of_map("Scena_SEA").size(), 4u);
    EXPECT_EQ(places.of_map("Scena_SS").size(), 5u);
    EXPECT_EQ(places.of_map("Scena_BR").size(), 6u);
    // A map without airports gives an empty list and not an error; parisLondon is in the map
    // catalog but has no airport records.
    EXPECT_TRUE(places.of_map("parisLondon").empty());
    // The records of one map stand together, the first at its own ID.
    EXPECT_EQ(places.of_map("Scena_BR").front()->ID, 22);
    // The IDs 22 to 27 make up the six airports counted above, with no gap between them.
    EXPECT_EQ(places.of_map("Scena_BR").back()->ID, 27);
}

// A code matches only as a whole and in its exact case: "wnj", the prefix "WN" and "WNJ " with a
// trailing space all find nothing. A miss is reported as a null pointer, which callers must check
// before use.
TEST(StateAirports, LookupsByCode) {
    const DataPlaces places;
    struct Case {
        const char* code;
        const char* name;  // nullptr: no record
    };
    const Case cases[] = {{"WNJ", "Wonju"}, {"RJ", "Rio de Janeiro"}, {"TRN", "Turin"},  {"000", nullptr},
                          {"wnj", nullptr}, {"WN", nullptr},          {"WNJ ", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        const Place* p = places.find(c.code);
        if (!c.name) {
            EXPECT_EQ(p, nullptr) << c.code;
        } else {
            // A fatal check is needed here because the next line dereferences the pointer.
            ASSERT_NE(p, nullptr) << c.code;
            EXPECT_EQ(p->NAME, c.name);
        }
    }
    EXPECT_EQ(places.find("WNJ")->beacon_node(), "535");
}

// Routes refer to airports by code, so the route and airport catalogs are tested against each
// other. Moving or renaming an airport also means changing the name and end points of the routes
// that use it.
TEST(StateRoutes, StaticCatalog) {
    const DataRoutes catalog;
    const auto& routes = catalog.routes();
    ASSERT_EQ(routes.size(), 28u);
    const DataPlaces places;
    for (size_t i = 0; i < routes.size(); ++i) {
        const Route& r = routes[i];
        SCOPED_TRACE(r.NAME);
        EXPECT_EQ(r.ID, static_cast<int>(i));
        // Target speeds pair with waypoints by index, so adding or removing a point means doing
        // the same to the speeds.
        EXPECT_EQ(r.WAYPOINTS.size(), r.SPDTARGET.size());
        EXPECT_GE(r.WAYPOINTS.size(), 5u);
        EXPECT_EQ(r.DECRIPT, "Green Sceney, Montains, Coast ");
        EXPECT_EQ(r.TICKET, 980);
        EXPECT_EQ(r.DISTANCE, 180);
        EXPECT_EQ(r.APRX_DIST, (i == 9 || i == 10) ? 30 : 80);
        // Both ends must resolve before the name and position checks below dereference the
        // results.
        ASSERT_NE(places.find(r.START), nullptr);
        ASSERT_NE(places.find(r.END), nullptr);
        // The last three routes are copies of route 18's line under another map and are checked
        // separately below.
        if (i < 25) {
            EXPECT_EQ(r.NAME, places.find(r.START)->NAME + " to " + places.find(r.END)->NAME);
            // The end heights depend on the map, 90 on "Scena2" and 10 elsewhere, so only x and z
            // are taken from the airport.
            const double end_y = r.MAP == "Scena2" ? 90 : 10;
            const glm::dvec3 a = places.find(r.START)->POSITION, b = places.find(r.END)->POSITION;
            EXPECT_EQ(r.WAYPOINTS.front(), glm::dvec3(a.x, end_y, a.z));
            EXPECT_EQ(r.WAYPOINTS.back(), glm::dvec3(b.x, end_y, b.z));
        }
    }
    EXPECT_EQ(routes[0].NAME, "Yakimato to Nathuy");
    EXPECT_EQ(routes[0].WAYPOINTS[3], glm::dvec3(1207.02356, 880, -3654.751221));
    EXPECT_EQ(routes[2].MAP, "Scena.scene.json");
    EXPECT_EQ(routes[4].MAP, "Scena");
    // Eight speeds here also mean eight waypoints, by the pairing checked in the loop.
    EXPECT_EQ(routes[11].SPDTARGET, (std::vector<double>{10, 10, 10, 10, 10, 2, 1.5, 1.2}));
    EXPECT_EQ(routes[23].WAYPOINTS[2].y, 600);
    // The three Seattle routes fly route 18's points.
    for (int i = 25; i < 28; ++i) {
        EXPECT_EQ(routes[i].NAME, "Seattle to Vancouver");
        EXPECT_EQ(routes[i].MAP, "Scena_SEA");
        // The points must stay identical to route 18, so an edit to that route has to be carried
        // over to these three.
        EXPECT_EQ(routes[i].WAYPOINTS, routes[18].WAYPOINTS);
    }
    // A selection of "Scena_SEA" finds only those three.
    int sea = 0;
    // Each comparison adds 0 or 1, so the sum is a count. As routes 25 to 27 already make up the
    // three, route 18 itself must belong to another map.
    for (const Route& r : routes) sea += r.MAP == "Scena_SEA";
    EXPECT_EQ(sea, 3);
}

// The distance adds up the horizontal legs and multiplies by 0.01 and then 1.5. A leg of 1000
// units gives 10 * 1.5 = 15. In the second case the legs are 500 and 400 units long, so the result
// is (5 + 4) * 1.5 = 13.5. One point or none makes no leg and gives 0.
TEST(StateRoutes, DistanceOfTheWaypointLine) {
    struct Case {
        std::vector<glm::dvec3> points;
        double km;
    };
    const Case cases[] = {
        {{{0, 10, 0}, {1000, 900, 0}}, 15},  // heights do not count
        {{{0, 0, 0}, {300, 0, 400}, {300, 0, 0}}, (5 + 4) * 1.5},
        {{{5, 0, 5}}, 0},
        {{}, 0},
    };
    for (const auto& c : cases) {
        Route r;
        r.WAYPOINTS = c.points;
        EXPECT_DOUBLE_EQ(route_distance(r), c.km);
    }
    // The training route's four legs.
    const DataRoutes catalog;
    const auto& w = catalog.routes()[10].WAYPOINTS;
    double legs = 0;
    // The sum is worked out again from x and z alone, starting at the second point because each
    // leg needs the one before it.
    for (size_t i = 1; i < w.size(); ++i) legs += std::hypot(w[i].x - w[i - 1].x, w[i].z - w[i - 1].z);
    // A small tolerance is allowed because scaling each leg or only the total can round
    // differently in the last digits.
    EXPECT_NEAR(route_distance(catalog.routes()[10]), legs * 0.01 * 1.5, 1e-9);
}

// Positions are checked at both ends, so a stored or computed index can be passed in directly as
// long as the caller handles null.
TEST(StateRoutes, PositionsOutsideTheListGiveNothing) {
    const DataRoutes catalog;
    EXPECT_NE(catalog.at(0), nullptr);
    EXPECT_NE(catalog.at(27), nullptr);
    EXPECT_EQ(catalog.at(28), nullptr);
    EXPECT_EQ(catalog.at(-1), nullptr);
    std::vector<Route> one(1);
    DataRoutes installed;
    // The catalog refers to the caller's vector and does not copy it, as the address check below
    // shows. The vector must therefore outlive this use, and growing it may move the routes that
    // earlier pointers refer to.
    installed.install(&one);
    EXPECT_TRUE(installed.generated());
    EXPECT_EQ(installed.at(0), &one[0]);
    // The limit follows the installed list: position 1 is valid in the static catalog but lies
    // past the end of this one.
    EXPECT_EQ(installed.at(1), nullptr);
}

// The three catalogs number their records differently: airline IDs start at 1, map and weather IDs
// at 0. An ID from one must not be used as an index into another.
TEST(StateCatalogs, AirlinesMapsAndWeather) {
    const DataCompanies airlines;
    ASSERT_EQ(airlines.cps().size(), 7u);
    const char* descp[] = {"K_DTA_LIFT_DESCP", "K_DTA_AVI_DESCP",  "K_DTA_NORD_DESCP", "K_DTA_CLSSC_DESCP",
                           "K_DTA_AERO_DESCP", "K_DTA_GOAL_DESCP", "K_DTA_GREEN_DESCP"};
    // The key array starts at 0, hence id - 1: airline 5 is matched with "K_DTA_AERO_DESCP".
    for (int id = 1; id <= 7; ++id) {
        ASSERT_NE(airlines.find(id), nullptr);
        EXPECT_EQ(airlines.find(id)->DESCP, descp[id - 1]);
    }
    EXPECT_EQ(airlines.find(5)->NAME, "AeroFleet");
    // Zero is not a valid airline ID, so it can stand for no airline in a lookup without hitting a
    // record.
    EXPECT_EQ(airlines.find(0), nullptr);
    EXPECT_EQ(airlines.find(8), nullptr);

    const DataMaps maps;
    ASSERT_EQ(maps.maps().size(), 4u);
    EXPECT_EQ(maps.find_by_name("Brazil SW")->MAP, "Scena_BR");
    EXPECT_EQ(maps.find_by_name("Europe - Alpes")->ID, 1);
    EXPECT_EQ(maps.find(0)->NAME, "Pacific NW");
    EXPECT_EQ(maps.find(3)->MAP, "parisLondon");
    EXPECT_EQ(maps.find(3)->NAME, "Europe - Lodon");
    EXPECT_EQ(maps.find(4), nullptr);
    // The name must match in full; "Brazil" does not find "Brazil SW".
    EXPECT_EQ(maps.find_by_name("Brazil"), nullptr);
    // CITIES is a figure of the map record and is not counted from the airport catalog: map 3 says
    // 6 although of_map("parisLondon") is empty.
    const int cities[] = {4, 5, 6, 6};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(maps.find(i)->CITIES, cities[i]);

    const DataWeather weather;
    ASSERT_EQ(weather.weather().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const WeatherPreset& w = weather.weather()[i];
        EXPECT_EQ(w.ID, static_cast<int>(i));
        // The picture number is one higher than the ID, so preset 0 uses sky1.png and preset 6
        // uses sky7.png.
        EXPECT_EQ(w.SKYNAME, "sky" + std::to_string(i + 1) + ".png");
        EXPECT_EQ(w.ENERGY, 1.0);
        // Presets 4 and 6 are the night ones, so reordering the list would change which IDs mean
        // night.
        EXPECT_EQ(w.NIGHT, i == 4 || i == 6);
        EXPECT_EQ(w.FOG_COLOR.size(), 7u);
        EXPECT_EQ(w.CLOUD_COLOR.size(), 9u);
    }
    EXPECT_EQ(weather.weather()[0].CAN_RAIN, 0);
    EXPECT_EQ(weather.weather()[2].CAN_RAIN, 0);
    EXPECT_EQ(weather.weather()[6].CLOUD_TEX_LOW, "clouds2_c.png");
    EXPECT_EQ(weather.weather()[3].CAN_SNOW, 50);
    EXPECT_EQ(weather.weather()[4].LIGHT_COLOR, "#757059");
}

}  // namespace
