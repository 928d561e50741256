/*
 * Moves a water load by a velocity worked out anew on each physics tick. A body entering `Area`
 * calls `splash`, which sets `touched_`; only then does the tick start the clock that removes the
 * load.
 */
#include "game/gplay/fire/waterLoad2.h"

#include <glm/geometric.hpp>

#include "orv/physics/area_3d.h"
#include "orv/properties.h"
#include "orv/scene_file.h"

namespace orvanta {

void waterLoad2::_ready() {
    Base::_ready();
    if (auto* area = dynamic_cast<orv::Area3D*>(find_child("Area")))
        area->body_entered.connect(this, [this](orv::Node*) { splash(); });
}

glm::vec3 waterLoad2::tick_velocity(double dt) const {
    glm::vec3 forward = global_transform().basis[2];
    const float len = glm::length(forward);
    // An axis of zero length would divide by zero, so plain +z stands in for it.
    forward = len > 0 ? forward / len : glm::vec3(0.0f, 0.0f, 1.0f);
    const float k = static_cast<float>(dt * 1.3);
    return forward * static_cast<float>(speed / 15.0) * k + glm::vec3(0.0f, -400.0f, 0.0f) * k;
}

void waterLoad2::_physics_process(double delta) {
    Base::_physics_process(delta);
    move_and_slide(tick_velocity(delta), glm::vec3(0.0f, 1.0f, 0.0f));
    if (!touched_) return;
    clock_ += delta;
    if (clock_ > kLifeAfterTouch) queue_free();
}

void waterLoad2::splash() {
    // Set before the scene is loaded, so the load is removed in time even if no splash can be
    // made. Later touches do not restart the clock.
    touched_ = true;
    orv::Node* world = parent();
    auto fx = orv::instantiate_scene(kSplashScene);
    auto* s = dynamic_cast<orv::Node3D*>(fx.get());
    auto* w3 = dynamic_cast<orv::Node3D*>(world);
    if (!s || !world) return;
    s->set_position(w3 ? w3->to_local(global_position()) : global_position());
    world->add_child(std::move(fx));
}

const orv::PropertyTable<orv::Node>& waterLoad2::properties() const {
    using P = orv::Props<waterLoad2>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("speed", &waterLoad2::speed),
                                                     });
    return table;
}

}  // namespace orvanta
