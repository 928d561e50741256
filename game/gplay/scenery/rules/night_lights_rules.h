#pragma once
// Where a runway's night lights stand, free of nodes: white edge lights in two
// rows along the strip, green across the end that landing planes come in
// over and red across the far end.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace orvanta::scenery {

struct LightPoint {
    glm::vec2 at;  // in the runway's plane: x across, y along (the mesh's z)
    glm::vec4 color;
};

inline constexpr glm::vec4 kEdgeLight{1.0f, 0.93f, 0.7f, 1.0f};
inline constexpr glm::vec4 kThresholdLight{0.35f, 1.0f, 0.45f, 1.0f};
inline constexpr glm::vec4 kEndLight{1.0f, 0.25f, 0.2f, 1.0f};
inline constexpr glm::vec4 kStreetLightWarm{1.0f, 0.78f, 0.42f, 1.0f};
inline constexpr glm::vec4 kStreetLightWhite{0.92f, 0.95f, 1.0f, 1.0f};

// For a strip of `width` x `length` centred on `centre` (x across, y along),
// edge lights about every `spacing` along both sides, just off the asphalt,
// and a row of `end_count` across each end: green at the -y end (where the
// approach comes in), red at the +y end.
std::vector<LightPoint> runway_lights(glm::vec2 centre, float width, float length, float spacing,
                                      int end_count);

}  // namespace orvanta::scenery
