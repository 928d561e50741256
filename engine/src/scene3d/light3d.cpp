/*
 * Derives a directional light's direction from its node's transform and offers its colour and
 * energy as properties.
 */
#include "orv/scene3d/light3d.h"

#include <glm/geometric.hpp>

#include "value3d.h"

namespace orv {

glm::vec3 DirectionalLight3D::direction() const {
    const glm::vec3 z = global_transform().basis[2];
    // The light shines along the node's negative Z axis. Normalizing removes scale, and an axis
    // scaled to nothing falls back to straight down.
    return glm::length(z) > 0 ? -glm::normalize(z) : glm::vec3(0, -1, 0);
}

const PropertyTable<Node>& DirectionalLight3D::properties() const {
    using P = Props<DirectionalLight3D>;
    static const PropertyTable<Node> table(&Base::properties(),
                                           {
                                               P::color("light_color", &DirectionalLight3D::light_color),
                                               P::field("light_energy", &DirectionalLight3D::light_energy),
                                           });
    return table;
}

}  // namespace orv
