/*
 * Stateless arithmetic on values passed in: world points lose their height and shrink to map
 * units, and picture positions are bounded or derived from the icon.
 */
#include "game/gplay/map/rules/map_rules.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace orvanta {

glm::vec2 map_point(const glm::dvec3& world_point) {
    return {static_cast<float>(world_point.x / kWorldUnitsPerMapUnit),
            static_cast<float>(world_point.z / kWorldUnitsPerMapUnit)};
}

double route_map_length(const std::vector<glm::dvec3>& waypoints) {
    double total = 0.0;
    for (size_t i = 1; i < waypoints.size(); ++i) {
        const glm::dvec2 a(waypoints[i - 1].x, waypoints[i - 1].z), b(waypoints[i].x, waypoints[i].z);
        total += glm::length(b - a) / kWorldUnitsPerMapUnit;
    }
    return total;
}

float map_scale(float view_height, bool mobile) { return view_height * (mobile ? 8.0f : 4.0f) / 1080.0f; }

float drag_limit(float map_size, bool mobile) { return map_size / (mobile ? 2.0f : 4.0f); }

glm::vec2 clamp_picture(glm::vec2 p, float limit) {
    // A negative limit becomes 0, because std::clamp needs a low bound no higher than its high
    // one; the picture then stays centred.
    const float l = std::max(limit, 0.0f);
    return {std::clamp(p.x, -l, l), std::clamp(p.y, -l, l)};
}

// The icon's offset grows with the picture's scale: an icon at (10, -5) with scale 4 gives (-40,
// 20).
glm::vec2 recentred_picture(glm::vec2 icon_position, float scale) { return -icon_position * scale; }

RouteLayerView route_layer_view(bool free_flight, bool atc_mode) { return {!free_flight, atc_mode}; }

}  // namespace orvanta
