/*
 * Computes where a plane starts its final: approach_direction gives the level heading, and
 * placement builds the transform from it.
 */
#include "game/gplay/route/rules/final_approach.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace orvanta::final_approach {

glm::vec3 approach_direction(glm::vec3 wp3, glm::vec3 wp0) {
    glm::vec3 d = wp0 - wp3;
    d.y = 0.0f;
    const float len = glm::length(d);
    if (!(len > 1e-6f)) return {0.0f, 0.0f, 1.0f};
    return d / len;
}

orv::Transform3D placement(glm::vec3 wp3, glm::vec3 wp0, float scale) {
    const glm::vec3 dir = approach_direction(wp3, wp0);
    const float heading = std::atan2(dir.x, dir.z);
    const glm::mat3 rotation = orv::basis_from_euler({static_cast<float>(kPitchDown), heading, 0.0f});
    // Backing 500 units along a nose pitched 10 degrees down also climbs about 87 units, so with
    // the lift the plane starts about 102 above wp3.
    const glm::vec3 nose = glm::normalize(rotation[2]);
    orv::Transform3D t;
    t.basis = rotation * scale;
    t.origin = wp3 - nose * static_cast<float>(kBack) + glm::vec3(0.0f, static_cast<float>(kLift), 0.0f);
    return t;
}

}  // namespace orvanta::final_approach
