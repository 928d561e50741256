#include "orv/physics/area_3d.h"

#include "orv/value.h"

namespace orv {

std::vector<Node*> Area3D::get_overlapping_bodies() const {
    std::vector<Node*> out;
    for (const auto& h : bodies_)
        if (h.valid()) out.push_back(h.get());
    return out;
}

std::vector<Area3D*> Area3D::get_overlapping_areas() const {
    std::vector<Area3D*> out;
    for (const auto& h : areas_)
        if (auto* a = dynamic_cast<Area3D*>(h.get())) out.push_back(a);
    return out;
}

bool Area3D::overlaps_body(const Node* body) const {
    for (const auto& h : bodies_)
        if (h.valid() && h.get() == body) return true;
    return false;
}

bool Area3D::overlaps_area(const Node* area) const {
    for (const auto& h : areas_)
        if (h.valid() && h.get() == area) return true;
    return false;
}

bool Area3D::set_property(std::string_view name, const Value& value) {
    if (name == "monitoring") return value_to_bool(value, monitoring_);
    if (name == "monitorable") return value_to_bool(value, monitorable_);
    return Base::set_property(name, value);
}

Value Area3D::get_property(std::string_view name) const {
    if (name == "monitoring") return monitoring_;
    if (name == "monitorable") return monitorable_;
    return Base::get_property(name);
}

}  // namespace orv
