/*
 * Moves a marker from waiting to pulsing. While canCheck is set, _process calls check() about once
 * a second; a successful check clears canCheck and sets live, after which each frame steps the
 * pulse and writes its alpha to the material.
 */
#include "game/gplay/arrival/Trail.h"

#include "game/data/game_manager.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/properties.h"

namespace orvanta {

Trail::Trail() = default;
Trail::~Trail() = default;

const orv::PropertyTable<orv::Node>& Trail::properties() const {
    using P = orv::Props<Trail>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::read_only("live", [](const Trail& t) { return t.live; }),
                                 P::read_only("canCheck", [](const Trail& t) { return t.canCheck; }),
                                 P::read_only("switch", [](const Trail& t) { return t.pulse.rising; }),
                             });
    return table;
}

void Trail::_ready() {
    Base::_ready();
    hide();
    // The material is made unique first, so that the pulse does not change other meshes that share
    // it; the pulse takes over its present alpha.
    if (auto m = std::dynamic_pointer_cast<orv::StandardMaterial3D>(make_material_unique()))
        pulse.alpha = m->albedo_color.a;
}

void Trail::check() {
    const GameManager* gm = parts::game_manager_of(this);
    const Route* route = gm ? gm->_dataRoutes.at(gm->route_selected) : nullptr;
    // The parent node's name is compared with the route's END. Any early return leaves canCheck
    // set, so the test is repeated a second later.
    if (!route || !parent() || parent()->name() != route->END || !gm->arrived) return;
    show();
    live = true;
    canCheck = false;
}

void Trail::apply_alpha() {
    if (auto m = std::dynamic_pointer_cast<orv::StandardMaterial3D>(material()))
        m->albedo_color.a = static_cast<float>(pulse.alpha);
}

void Trail::_process(double delta) {
    Base::_process(delta);
    if (canCheck) {
        timer += delta;
        if (timer > 1.0) {
            timer = 0;
            check();
        }
    }
    if (live) {
        pulse.step(delta);
        apply_alpha();
    }
}

}  // namespace orvanta
