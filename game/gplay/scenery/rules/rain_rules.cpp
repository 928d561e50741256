/*
 * Does the rain's vector arithmetic without keeping state: the previous velocity comes in as an
 * argument and the eased one goes back to the caller.
 */
#include "game/gplay/scenery/rules/rain_rules.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace orvanta::scenery {

glm::vec3 wrap_into_box(glm::vec3 p, glm::vec3 centre, glm::vec3 half) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        const float size = 2.0f * half[i];
        if (size <= 0.0f) {
            out[i] = centre[i];
            continue;
        }
        const float from = centre[i] - half[i];
        float t = std::fmod(p[i] - from, size);
        // fmod keeps the sign of its first argument, so a point below the low side needs one more
        // step: -5 in a box from -2 to 2 gives -3, then 1, and lands on -1.
        if (t < 0.0f) t += size;
        out[i] = from + t;
    }
    return out;
}

glm::vec3 rain_relative_velocity(float fall_speed, glm::vec3 wind, glm::vec3 camera_velocity) {
    return glm::vec3(wind.x, -fall_speed, wind.z) - camera_velocity;
}

float streak_length(glm::vec3 relative_velocity, float exposure, float shortest, float longest) {
    return std::clamp(glm::length(relative_velocity) * exposure, shortest, longest);
}

glm::vec3 eased_camera_velocity(glm::vec3 previous_velocity, glm::vec3 moved, double delta, float jump) {
    if (delta <= 0.0 || glm::length(moved) > jump) return glm::vec3(0.0f);
    const glm::vec3 now = moved / static_cast<float>(delta);
    // Each call closes 35% of the gap: from 0 towards a steady 100 it gives 35, then 57.75.
    return previous_velocity + (now - previous_velocity) * 0.35f;
}

}  // namespace orvanta::scenery
