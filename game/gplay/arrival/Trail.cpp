#include "game/gplay/arrival/Trail.h"

#include "game/data/game_manager.h"
#include "game/plane/parts/plane_parts_util.h"

namespace orvanta {

Trail::Trail() = default;
Trail::~Trail() = default;

orv::Value Trail::get_property(std::string_view name) const {
    if (name == "live") return live;
    if (name == "canCheck") return canCheck;
    if (name == "switch") return pulse.rising;
    return Base::get_property(name);
}

void Trail::_ready() {
    Base::_ready();
    hide();
    if (auto m = std::dynamic_pointer_cast<orv::StandardMaterial3D>(make_material_unique()))
        pulse.alpha = m->albedo_color.a;
}

void Trail::check() {
    const GameManager* gm = parts::game_manager_of(this);
    const Route* route = gm ? gm->_dataRoutes.at(gm->route_selected) : nullptr;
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
