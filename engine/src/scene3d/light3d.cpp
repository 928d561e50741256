#include "orv/scene3d/light3d.h"

#include <glm/geometric.hpp>

#include "value3d.h"

namespace orv {

glm::vec3 DirectionalLight3D::direction() const {
    const glm::vec3 z = global_transform().basis[2];
    return glm::length(z) > 0 ? -glm::normalize(z) : glm::vec3(0, -1, 0);
}

bool DirectionalLight3D::set_property(std::string_view name, const Value& v) {
    if (name == "light_color") return value_to_color(v, light_color);
    if (name == "light_energy") return value_to_float(v, light_energy);
    return Base::set_property(name, v);
}

Value DirectionalLight3D::get_property(std::string_view name) const {
    if (name == "light_color") return color_value(light_color);
    if (name == "light_energy") return light_energy;
    return Base::get_property(name);
}

}  // namespace orv
