#include "game/gplay/route/WP_Rwy.h"

#include "game/data/game_manager.h"
#include "game/gplay/route/WP.h"
#include "game/gplay/route/rules/waypoint_rules.h"
#include "game/plane/parts/CoPilot.h"
#include "game/plane/parts/FS.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/physics/collision_shape_3d.h"

namespace orvanta {

WP_Rwy::WP_Rwy() = default;
WP_Rwy::~WP_Rwy() = default;

void WP_Rwy::_ready() {
    Base::_ready();
    body_entered.connect(this, [this](orv::Node* body) { on_body_entered(body); });
    if (auto* shape = dynamic_cast<orv::CollisionShape3D*>(find_child("Shape")))
        shape->set_shape(orv::Shape3D::sphere(static_cast<float>(escala)));
}

void WP_Rwy::on_body_entered(orv::Node* body) {
    if (!body || body->is_in_group("AIPlanes")) return;
    orv::Node* player = route_air::player_of(this);
    if (body != player) return;
    GameManager* g = parts::game_manager_of(this);
    if (!g || !g->finalLeg) return;
    // The next point always comes from the destination, whichever airport's point this is.
    const std::optional<int> next = next_approach_point(wpNumber);
    if (!next) return;
    orv::Node3D* point = route_air::approach_point(this, *next);
    if (!point) return;
    const glm::vec3 p2 = route_air::world_position(this, point);
    g->nextWP = glm::vec2(p2.x, p2.z);
    g->nextWP_Alt = waypoint_altitude_ft(p2.y);
    g->nexWPSpeed = speedTarget;
    if (wpNumber == 3) {
        if (auto* cp = dynamic_cast<CoPilot*>(player->find_child("CoPilot"))) cp->adjustCourse();
        route_air::apply_approach_throttle(this, dynamic_cast<FS*>(player));
    }
}

bool WP_Rwy::set_property(std::string_view name, const orv::Value& value) {
    if (name == "wpNumber") return orv::value_to_int(value, wpNumber);
    if (name == "escala") return orv::value_to_double(value, escala);
    if (name == "speedTarget") return orv::value_to_double(value, speedTarget);
    return Base::set_property(name, value);
}

orv::Value WP_Rwy::get_property(std::string_view name) const {
    if (name == "wpNumber") return wpNumber;
    if (name == "escala") return escala;
    if (name == "speedTarget") return speedTarget;
    return Base::get_property(name);
}

bool WP_RwyMESHINSTANCE::set_property(std::string_view name, const orv::Value& value) {
    if (name == "wpNumber") return orv::value_to_int(value, wpNumber);
    if (name == "escala") return orv::value_to_double(value, escala);
    return Base::set_property(name, value);
}

orv::Value WP_RwyMESHINSTANCE::get_property(std::string_view name) const {
    if (name == "wpNumber") return wpNumber;
    if (name == "escala") return escala;
    return Base::get_property(name);
}

}  // namespace orvanta
