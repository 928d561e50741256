/*
 * Lists a strip's lights as plain points and colours: first the edge lights in pairs from the -y
 * end to the +y end, then the two end rows. A width, length or spacing of zero or less gives an
 * empty list.
 */
#include "game/gplay/scenery/rules/night_lights_rules.h"

#include <algorithm>
#include <cmath>

namespace orvanta::scenery {

std::vector<LightPoint> runway_lights(glm::vec2 centre, float width, float length, float spacing,
                                      int end_count) {
    std::vector<LightPoint> out;
    if (width <= 0 || length <= 0 || spacing <= 0) return out;
    const float half_w = width * 0.5f + 0.4f, half_l = length * 0.5f;
    // Whole gaps put lights exactly on both ends: length 100 at spacing 30 gives 3 gaps, so 4
    // pairs 33.3 apart.
    const int gaps = std::max(1, static_cast<int>(std::lround(length / spacing)));
    for (int i = 0; i <= gaps; ++i) {
        const float y = centre.y - half_l + length * static_cast<float>(i) / static_cast<float>(gaps);
        out.push_back({{centre.x - half_w, y}, kEdgeLight});
        out.push_back({{centre.x + half_w, y}, kEdgeLight});
    }
    for (int i = 0; i < end_count; ++i) {
        // A lone end light has no span to divide by, so it goes in the middle.
        const float t = end_count > 1 ? static_cast<float>(i) / static_cast<float>(end_count - 1) : 0.5f;
        const float x = centre.x - half_w + 2.0f * half_w * t;
        out.push_back({{x, centre.y - half_l - 0.5f}, kThresholdLight});
        out.push_back({{x, centre.y + half_l + 0.5f}, kEndLight});
    }
    return out;
}

}  // namespace orvanta::scenery
