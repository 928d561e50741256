#pragma once
// DirectionalLight3D: a sun. Light travels along the node's -z axis; the
// first visible one of a view lights every lit material (Lambert, per pixel).
//   "light_color"   colour [white]
//   "light_energy"  real [1]
//   plus Node3D's transform ("rotation_degrees" aims it) and "visible".
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "orv/scene3d/node3d.h"

namespace orv {

class DirectionalLight3D : public Node3D {
    ORV_CLASS(DirectionalLight3D, Node3D)
public:
    glm::vec4 light_color{1.0f};
    float light_energy = 1.0f;

    // Unit direction the light travels in world space.
    glm::vec3 direction() const;

    const PropertyTable<Node>& properties() const override;
};

}  // namespace orv
