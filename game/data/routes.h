#pragma once
// Route records and the route catalog. Every part of the game addresses a
// route by its position in the catalog's list, and a route's ID equals that
// position. At program start the list holds the static routes; once the route
// generator has run, the catalog shows the generated list instead.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace orvanta {

struct Route {
    int ID = 0;
    std::string NAME;                   // "<start> to <end>"
    std::string MAP;                    // scene name of the route's map
    std::string START;                  // CODE of the departure airport
    std::string END;                    // CODE of the destination airport
    std::vector<glm::dvec3> WAYPOINTS;  // world points; y is height, shown as y x 25 feet
    std::vector<double> SPDTARGET;      // per waypoint, a multiple of the aircraft's stall speed
    std::string DECRIPT;
    int TICKET = 980;
    int DISTANCE = 180;
    int APRX_DIST = 80;
};

// Length of the route's (x, z) line in the game's kilometres: points scaled
// by 0.01, legs summed, times 1.5. Fewer than two points give 0.
double route_distance(const Route& r);

// The 28 routes the catalog holds before the generator runs.
std::vector<Route> static_routes();

class DataRoutes {
public:
    DataRoutes();
    // The list in use: the generated list once installed, else the static one.
    const std::vector<Route>& routes() const { return installed_ ? *installed_ : static_; }
    // Makes the catalog show `list` (the very list, not a copy); it must outlive the catalog's use.
    void install(const std::vector<Route>* list) { installed_ = list; }
    bool generated() const { return installed_ != nullptr; }
    // The route at a list position, or nullptr when the position is not in the list.
    const Route* at(long long position) const;

private:
    std::vector<Route> static_;
    const std::vector<Route>* installed_ = nullptr;
};

}  // namespace orvanta
