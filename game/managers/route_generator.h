#pragma once
// The route generator: twelve list positions for every owned map, each route
// running between two airports of the map over seven waypoints laid out from
// the airports' runway courses; position 0 is the fixed training route. The
// generated list replaces the static routes of the route catalog for the rest
// of the program run. All draws come from one random generator.
//
// The node `RouteGenerator` does the generation run at its set-up; the scene
// that carries it must open before flight selection (and again after the
// owned maps grow). The steps are free functions so tests call them directly.
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/airports.h"
#include "game/data/catalogs.h"
#include "game/data/rng.h"
#include "game/data/routes.h"
#include "orv/node.h"
#include "orv/value.h"

namespace orvanta {

inline constexpr int numbOfRoutes = 12;

// The fixed training route "Nathuy to Wonju" with ID 0.
Route training_route();

// The reciprocal of a runway course: c + 180 up to 180 (so 180 gives 360), c - 180 above.
double invertCourse(double course);
// Horizontal unit vector of a compass heading: (sin h, 0, -cos h).
glm::dvec3 heading_vector(double heading_deg);
// The point 2000 units (start) or 3000 units (end) from `p` along the heading.
glm::dvec3 get_pointAtDistance(const glm::dvec3& p, double heading_deg, bool start);
glm::dvec3 get_midway(const glm::dvec3& a, const glm::dvec3& b);

// Acceptance rule of a spread point P around O with respect to D and A: no
// farther from D than O is, at least 800 from O, at least 2000 from A.
bool spread_point_ok(const glm::dvec3& p, const glm::dvec3& origin, const glm::dvec3& distant,
                     const glm::dvec3& avoid);
// Draws candidates O + (u, 0, w), u and w in [-2000, 2000), until one passes.
// The draws are bounded: after `max_draws` a point 1000 units from O toward D is used.
inline constexpr int kMaxSpreadDraws = 100000;
glm::dvec3 get_SPT(Rng& rng, const glm::dvec3& origin, const glm::dvec3& distant, const glm::dvec3& avoid,
                   int max_draws = kMaxSpreadDraws);

// Cruise height of the midway point: 0.042 x dist + 90, limited to 240..900.
double cruise_height(double dist);

struct RouteEnds {
    std::string start_code;
    glm::dvec3 start_pos{0};
    double start_course = 0;  // inverted runway course
    std::string end_code;
    glm::dvec3 end_pos{0};
    double end_course = 0;
};
// A map can yield routes when it has two airports with different codes.
bool can_build_routes(const std::vector<const Place*>& airports);
// Draws start and end (each uniform over the map's airports) until their codes differ.
std::optional<RouteEnds> get_ends(Rng& rng, const std::vector<const Place*>& airports);

// One generated route of map `map` with the given ID; nullopt when the map cannot yield one.
std::optional<Route> build_route(Rng& rng, const std::vector<const Place*>& airports, const std::string& map,
                                 int id);

// MAP names of the owned maps, in map-catalog order, each once; IDs that name no map yield nothing.
std::vector<std::string> owned_map_names(const DataMaps& maps, const orv::Value& maps_owned);

// Appends 12 positions per map to `out`, counting IDs on from `counter`; the
// position with counter 0 gets the training route. A map with fewer than two
// airports is skipped with a log line. The list always starts with the training route.
void generateRoutes(Rng& rng, const std::vector<std::string>& maps, const DataPlaces& places, int& counter,
                    std::vector<Route>& out);

// The generation run: (re)builds `gmData_routes` when it is shorter than the
// owned maps need and installs it in the catalog. Returns true when it drew a new list.
bool run_route_generation(Rng& rng, const orv::Value& maps_owned, const DataMaps& maps,
                          const DataPlaces& places, std::vector<Route>& gmData_routes, DataRoutes& catalog);

class RouteGenerator : public orv::Node {
    ORV_CLASS(RouteGenerator, orv::Node)

protected:
    void _ready() override;
};

}  // namespace orvanta
