#pragma once
// Rules of the in-flight map without nodes: where a world point lies on the
// map picture, how long the drawn route is, how large the picture is drawn
// and how far it may be dragged, and which parts of the route layer show.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace orvanta {

// One map unit (one pixel of the map picture) is 100 world units; the world
// origin is the picture's centre. Positions are the world root's own, which
// the floating origin leaves alone.
inline constexpr double kWorldUnitsPerMapUnit = 100.0;
glm::vec2 map_point(const glm::dvec3& world_point);

// Length of the route line through the points' map points, in map units
// (0 for fewer than two points).
double route_map_length(const std::vector<glm::dvec3>& waypoints);

// Drawing scale of the picture for a view height in design units: the
// picture is drawn 4 times (8 on a phone) per 1080 of view height.
float map_scale(float view_height, bool mobile);
// How far the picture may be moved from the view's centre on each axis:
// a quarter of its drawn width on a PC, half on a phone.
float drag_limit(float map_size, bool mobile);
glm::vec2 clamp_picture(glm::vec2 picture_position, float limit);
// Picture position that brings the plane icon (map units) to the view's centre.
glm::vec2 recentred_picture(glm::vec2 icon_position, float scale);

// What the route layer shows.
struct RouteLayerView {
    bool layer = true;  // the layer as a whole (waypoint markers and line)
    bool line = true;   // the route line inside it
};
// A free flight shows no route; a route flight without ATC shows the
// waypoint markers but no line.
RouteLayerView route_layer_view(bool free_flight, bool atc_mode);

}  // namespace orvanta
