/*
 * Builds the list of flights on offer from the maps the player owns. run_route_generation turns
 * owned IDs into map names, works out how long the list must be, lets generateRoutes refill it if
 * it is too short, and installs it in the catalog. Each drawn route comes from build_route, which
 * picks two airports and lays five points between them. The random generator is passed through
 * every drawing step, so the order of the draws decides the result.
 */
#include "game/managers/route_generator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <glm/geometric.hpp>

#include "game/data/game_manager.h"
#include "orv/log.h"
#include "orv/scene_tree.h"

namespace orvanta {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kAirportHeight = 10;

// Reads the number at the start of a course text: "090" gives 90 and "27L" gives 27. Text that
// does not start with a number, a value out of range, or an infinite one gives 0, which get_ends
// then inverts to 180.
double course_number(const std::string& text) {
    double v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    return res.ec == std::errc() && std::isfinite(v) ? v : 0.0;
}
}  // namespace

Route training_route() {
    Route r;
    r.ID = 0;
    r.NAME = "Nathuy to Wonju";
    r.MAP = "Scena";
    r.START = "NHY";
    r.END = "WNJ";
    r.WAYPOINTS = {{-304.137, 10, 1041.02},
                   {100, 200, 1900},
                   {-1140, 140, 2020},
                   {-1580, 120, 3140},
                   {-2264.231, 10, 4828.108}};
    // As many speed targets as waypoints: five here, seven in build_route. Keep the two lists the
    // same length when changing either.
    r.SPDTARGET = {10, 10, 3, 1.5, 1.2};
    r.DECRIPT = "Green Sceney, Montains, Coast ";
    r.TICKET = 980;
    r.DISTANCE = 180;
    r.APRX_DIST = 30;
    return r;
}

double invertCourse(double course) { return course > 180 ? course - 180 : course + 180; }

// Heading 0 points along -z and heading 90 along +x, so get_pointAtDistance moves a start point
// with heading 90 by (2000, 0, 0).
glm::dvec3 heading_vector(double heading_deg) {
    const double h = heading_deg * kPi / 180.0;
    return {std::sin(h), 0.0, -std::cos(h)};
}

glm::dvec3 get_pointAtDistance(const glm::dvec3& p, double heading_deg, bool start) {
    return p + heading_vector(heading_deg) * (start ? 2000.0 : 3000.0);
}

glm::dvec3 get_midway(const glm::dvec3& a, const glm::dvec3& b) { return (a + b) * 0.5; }

bool spread_point_ok(const glm::dvec3& p, const glm::dvec3& origin, const glm::dvec3& distant,
                     const glm::dvec3& avoid) {
    return glm::distance(p, distant) <= glm::distance(origin, distant) && glm::distance(p, origin) >= 800.0 &&
           glm::distance(p, avoid) >= 2000.0;
}

glm::dvec3 get_SPT(Rng& rng, const glm::dvec3& origin, const glm::dvec3& distant, const glm::dvec3& avoid,
                   int max_draws) {
    for (int i = 0; i < max_draws; ++i) {
        // The two draws stand in separate statements so that u is drawn before w; as arguments of
        // one call their order would be up to the compiler, and the same seed could give other
        // routes.
        const double u = rng.randf_range(-2000.0, 2000.0);
        const double w = rng.randf_range(-2000.0, 2000.0);
        const glm::dvec3 p = origin + glm::dvec3(u, 0.0, w);
        if (spread_point_ok(p, origin, distant, avoid)) return p;
    }
    // Airports too close together for the rule: a point on the way to D.
    glm::dvec3 toward = distant - origin;
    // Flattened so that the fallback keeps the origin's height. From (0, 0, 0) toward (300, 50,
    // 400) the direction is (0.6, 0, 0.8) and the point (600, 0, 800). With no horizontal distance
    // the x axis is used, which avoids dividing by zero.
    toward.y = 0;
    const double len = glm::length(toward);
    const glm::dvec3 dir = len > 0 ? toward / len : glm::dvec3(1, 0, 0);
    orv::log_warn("route generator: no spread point found in " + std::to_string(max_draws) + " draws");
    return origin + dir * 1000.0;
}

// A distance of 10000 gives 510. The lower limit holds up to about 3571 units, the upper one from
// about 19286.
double cruise_height(double dist) { return std::clamp(0.042 * dist + 90.0, 240.0, 900.0); }

bool can_build_routes(const std::vector<const Place*>& airports) {
    // Comparing with the first airport is enough: if none differs from it, all codes are equal. An
    // empty or one-airport list skips the loop and gives false.
    for (size_t i = 1; i < airports.size(); ++i)
        if (airports[i]->CODE != airports[0]->CODE) return true;
    return false;
}

std::optional<RouteEnds> get_ends(Rng& rng, const std::vector<const Place*>& airports) {
    // This check is what lets the loop below end: with a single code the two draws could never
    // differ, and an empty list would have no index to draw.
    if (!can_build_routes(airports)) return std::nullopt;
    const auto last = static_cast<int64_t>(airports.size()) - 1;
    const Place* a;
    const Place* b;
    do {
        a = airports[static_cast<size_t>(rng.randi_range(0, last))];
        b = airports[static_cast<size_t>(rng.randi_range(0, last))];
    } while (a->CODE == b->CODE);
    return RouteEnds{a->CODE, a->POSITION, invertCourse(course_number(a->RWYCOURSE)),
                     b->CODE, b->POSITION, invertCourse(course_number(b->RWYCOURSE))};
}

std::optional<Route> build_route(Rng& rng, const std::vector<const Place*>& airports, const std::string& map,
                                 int id) {
    auto ends = get_ends(rng, airports);
    if (!ends) return std::nullopt;
    glm::dvec3 p[7];
    p[0] = ends->start_pos;
    p[6] = ends->end_pos;
    // The points next to the airports come first because the spread points are drawn around them.
    // Each spread point may be no farther from the opposite end's point than its own origin is,
    // and keeps clear of its own airport; the midway point needs both.
    p[1] = get_pointAtDistance(p[0], ends->start_course, true);
    p[5] = get_pointAtDistance(p[6], ends->end_course, false);
    p[2] = get_SPT(rng, p[1], p[5], p[0]);
    p[4] = get_SPT(rng, p[5], p[1], p[6]);
    p[3] = get_midway(p[2], p[4]);

    const double alt_max = cruise_height(glm::distance(p[0], p[6]));
    // The Alps route climbs higher out of and into its valleys.
    const bool alps = map == "Scena_SS";
    const double heights[7] = {kAirportHeight,       alps ? 340.0 : 180.0, alps ? 340.0 : 300.0, alt_max,
                               alps ? 340.0 : 300.0, alps ? 220.0 : 180.0, kAirportHeight};

    Route r;
    r.ID = id;
    r.START = ends->start_code;
    r.END = ends->end_code;
    r.MAP = map;
    r.NAME = r.START + " to " + r.END;
    r.WAYPOINTS.reserve(7);
    // Only x and z of the laid-out points are used. The heights come from the table above, so the
    // airports' own y values do not reach the route either.
    for (int i = 0; i < 7; ++i) r.WAYPOINTS.emplace_back(p[i].x, heights[i], p[i].z);
    r.SPDTARGET = {10, 10, 10, 10, 3, 1.5, 1.2};
    r.DECRIPT = "...";
    r.TICKET = 980;
    r.DISTANCE = 180;
    r.APRX_DIST = 80;
    return r;
}

std::vector<std::string> owned_map_names(const DataMaps& maps, const orv::Value& maps_owned) {
    std::vector<std::string> out;
    if (!maps_owned.is_array()) return out;
    for (const MapRecord& m : maps.maps()) {
        // IDs are compared as doubles, so 2 and 2.0 both match map 2, while the string "2" does
        // not. Looping over the catalog outside keeps a repeated ID from adding its map twice.
        const bool owned = std::any_of(maps_owned.begin(), maps_owned.end(), [&](const orv::Value& id) {
            return id.is_number() && id.get<double>() == static_cast<double>(m.ID);
        });
        if (owned) out.push_back(m.MAP);
    }
    return out;
}

void generateRoutes(Rng& rng, const std::vector<std::string>& maps, const DataPlaces& places, int& counter,
                    std::vector<Route>& out) {
    for (const std::string& map : maps) {
        const auto airports = places.of_map(map);
        if (!can_build_routes(airports)) {
            orv::log_warn("route generator: map " + map + " has fewer than two airports; no routes for it");
            continue;
        }
        for (int i = 0; i < numbOfRoutes; ++i) {
            // The counter runs on across maps: two usable maps give IDs 0 to 23. Position 0 takes
            // one of the first map's twelve places, leaving it eleven drawn routes. build_route
            // has a value here because the airports passed can_build_routes above.
            if (counter == 0)
                out.push_back(training_route());
            else
                out.push_back(*build_route(rng, airports, map, counter));
            ++counter;
        }
    }
    // Training flights fly position 0 whatever the owned maps are.
    if (out.empty()) {
        out.push_back(training_route());
        counter = 1;
    }
}

bool run_route_generation(Rng& rng, const orv::Value& maps_owned, const DataMaps& maps,
                          const DataPlaces& places, std::vector<Route>& gmData_routes, DataRoutes& catalog) {
    const auto names = owned_map_names(maps, maps_owned);
    // The size the owned maps give: 12 per map that has routes, and at least the training route.
    size_t wanted = 0;
    // This must be the same test generateRoutes uses to skip a map. If a skipped map were counted,
    // the list would stay shorter than wanted and be drawn again on every run.
    for (const auto& n : names)
        if (can_build_routes(places.of_map(n))) wanted += numbOfRoutes;
    wanted = std::max<size_t>(wanted, 1);

    // A list that is long enough is kept, so running again does not change the routes on offer.
    // When a second usable map is bought, 12 is less than 24 and the whole list is drawn anew, the
    // first map's routes included.
    if (gmData_routes.size() < wanted) gmData_routes.clear();
    bool drew = false;
    if (gmData_routes.empty()) {
        int counter = 0;
        generateRoutes(rng, names, places, counter, gmData_routes);
        drew = true;
    }
    catalog.install(&gmData_routes);
    return drew;
}

void RouteGenerator::_ready() {
    auto* gm = game_manager_of(this);
    if (!gm) {
        orv::log_warn("RouteGenerator: no GameManager; routes not generated");
        return;
    }
    gm->run_route_generator();
}

}  // namespace orvanta
