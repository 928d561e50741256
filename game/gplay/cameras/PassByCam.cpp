#include "game/gplay/cameras/PassByCam.h"

#include <glm/geometric.hpp>

#include "game/gplay/cameras/camera_view.h"
#include "orv/properties.h"
#include "orv/value.h"

namespace orvanta {

PassByCam::PassByCam() = default;
PassByCam::~PassByCam() = default;

const orv::PropertyTable<orv::Node>& PassByCam::properties() const {
    using P = orv::Props<PassByCam>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("canfind", &PassByCam::canfind),
                                                     });
    return table;
}

void PassByCam::_physics_process(double) {
    if (canfind) {
        // The flight scene raises the flag once it has placed the plane beside us.
        auto* p = parent() ? dynamic_cast<orv::Node3D*>(parent()->find_child("player")) : nullptr;
        target = p ? p->handle_as<orv::Node3D>() : orv::Handle<orv::Node3D>();
        canfind = false;
    }
    orv::Node3D* t = target.get();
    if (!t || !camera_in_use(this)) return;
    const glm::vec3 at = t->global_position();
    const glm::vec3 from = global_position();
    const glm::vec3 d = at - from;
    // No direction to look along when standing on the target, or straight above or below it.
    if (glm::dot(d, d) < 1e-8f || glm::length(glm::cross(glm::normalize(d), glm::vec3(0, 1, 0))) < 1e-5f)
        return;
    look_at(at, {0, 1, 0});
}

}  // namespace orvanta
