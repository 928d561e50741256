/*
 * Answers which bodies and areas overlap this area, reading two lists of node handles without
 * changing them. The queries return raw pointers, which callers should not keep beyond the life of
 * the nodes. The property table exposes the two monitoring switches by name.
 */
#include "orv/physics/area_3d.h"

#include "orv/properties.h"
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

const PropertyTable<Node>& Area3D::properties() const {
    using P = Props<Area3D>;
    // Built on the first call and shared by all areas; lookups can continue into the base class
    // table it links to.
    static const PropertyTable<Node> table(
        &Base::properties(),
        {
            P::accessor("monitoring", &Area3D::is_monitoring, &Area3D::set_monitoring),
            P::accessor("monitorable", &Area3D::is_monitorable, &Area3D::set_monitorable),
        });
    return table;
}

}  // namespace orv
