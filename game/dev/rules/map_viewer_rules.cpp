/*
 * Converts pointer positions to world coordinates and formats the readout text, keeping no state
 * between calls.
 */
#include "game/dev/rules/map_viewer_rules.h"

#include <cmath>
#include <cstdio>

#include "game/gplay/map/rules/map_rules.h"

namespace orvanta {

namespace {

std::string number_text(double v) {
    // Negative zero compares equal to 0.0 and is replaced; viewer_readout produces it when it
    // negates a camera at the origin.
    if (v == 0.0) v = 0.0;  // no "-0"
    char buf[64];
    // Large whole values need "%.0f", since "%g" keeps six significant digits and would show
    // 1234567 as 1.23457e+06.
    if (std::floor(v) == v && std::fabs(v) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

double to_world(float canvas) {
    // Canvas 1100 gives (1100 - 850) / 5 * 100 = 5000.
    return std::round((static_cast<double>(canvas) - kViewerMapOrigin) / kViewerZoom * kWorldUnitsPerMapUnit);
}

}  // namespace

glm::dvec2 viewer_world_point(glm::vec2 pointer, glm::vec2 camera) {
    const glm::vec2 p = pointer + camera;
    return {to_world(p.x), to_world(p.y)};
}

std::string viewer_pair(glm::dvec2 v) { return "(" + number_text(v.x) + ", " + number_text(v.y) + ")"; }

std::string viewer_readout(glm::vec2 camera, glm::dvec2 world, glm::vec2 map_setup_position) {
    const glm::dvec2 cam(camera);
    const glm::dvec2 ref = glm::dvec2(map_setup_position) - glm::dvec2(kViewerReferenceShift);
    return viewer_pair(-cam) + "\n" + viewer_pair(world) + "\n" + viewer_pair(ref) + "\n" + viewer_pair(cam);
}

}  // namespace orvanta
