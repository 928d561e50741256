#pragma once
// The developer map viewer without nodes: the world ground point under the
// pointer and the coordinate readout. The viewer's scene draws the map
// picture five times enlarged with its origin at canvas point (850, 850), so
// one canvas pixel is 20 world units.
#include <glm/vec2.hpp>
#include <string>

namespace orvanta {

inline constexpr float kViewerMapOrigin = 850.0f;  // canvas point of the map's origin, both axes
inline constexpr float kViewerZoom = 5.0f;         // canvas pixels per map unit
inline constexpr float kViewerReferenceShift = 510.0f;

// World (x, z) under the pointer: (canvas point - 850) / 5 x 100 on each axis,
// the canvas point being the pointer's position plus the camera's; rounded
// to whole units, halves away from zero.
glm::dvec2 viewer_world_point(glm::vec2 pointer, glm::vec2 camera);

// "(a, b)": whole values without decimals.
std::string viewer_pair(glm::dvec2 v);

// The four readout lines: the camera position negated, the world point, the
// reference point (the map sprite's set-up position - 510 on both axes) and
// the camera position.
std::string viewer_readout(glm::vec2 camera, glm::dvec2 world, glm::vec2 map_setup_position);

}  // namespace orvanta
