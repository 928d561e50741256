#pragma once
// Where the skip to final puts the player's plane, without nodes: on the
// destination's extended approach line, its nose along the approach
// (from the outer approach point WP3 towards the runway point WP0), pitched
// 10 degrees down with no bank, 500 units back up its own nose line from
// WP3 and 15 units higher; and how it is configured for the landing.
#include <glm/vec3.hpp>

#include "orv/scene3d/transform3d.h"

namespace orvanta::final_approach {

inline constexpr double kPitchDown = 0.17453;  // rad, 10 degrees nose down
inline constexpr double kBack = 500.0;         // units back along the nose line
inline constexpr double kLift = 15.0;          // units straight up after that
inline constexpr double kThrottle = 0.4;
inline constexpr double kFlaps = 45.0;
inline constexpr double kSpeed = 12884.0;  // the flight model's units: 250 kt

// The approach direction WP3 -> WP0 on the ground plane, normalised; its
// heading angle about the vertical axis is atan2(x, z). Points that stand
// on one vertical give the world's +z, so no direction is ever NaN.
glm::vec3 approach_direction(glm::vec3 wp3, glm::vec3 wp0);

// The plane's placement in the world's own coordinates. `scale` is the
// plane's own uniform scale, kept on the basis; the move along the nose uses
// the nose's unit direction, so the scale never shortens it.
orv::Transform3D placement(glm::vec3 wp3, glm::vec3 wp0, float scale);

}  // namespace orvanta::final_approach
