/*
 * Turns the player's plane entering a trigger sphere into a new navigation target. _ready sizes
 * the sphere and connects the entry signal; on_body_entered then filters the body, finds the next
 * approach point and writes its position and altitude, with this point's own speed factor, into
 * the shared GameManager.
 */
#include "game/gplay/route/WP_Rwy.h"

#include "game/data/game_manager.h"
#include "game/gplay/route/WP.h"
#include "game/gplay/route/rules/waypoint_rules.h"
#include "game/plane/parts/CoPilot.h"
#include "game/plane/parts/FS.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/properties.h"

namespace orvanta {

WP_Rwy::WP_Rwy() = default;
WP_Rwy::~WP_Rwy() = default;

void WP_Rwy::_ready() {
    Base::_ready();
    body_entered.connect(this, [this](orv::Node* body) { on_body_entered(body); });
    // The radius is read from escala once, here, so escala has to hold its final value before
    // _ready runs.
    if (auto* shape = dynamic_cast<orv::CollisionShape3D*>(find_child("Shape")))
        shape->set_shape(orv::Shape3D::sphere(static_cast<float>(escala)));
}

void WP_Rwy::on_body_entered(orv::Node* body) {
    if (!body || body->is_in_group("AIPlanes")) return;
    orv::Node* player = route_air::player_of(this);
    if (body != player) return;
    GameManager* g = parts::game_manager_of(this);
    // Outside the final leg the shared target is left alone, so crossing an approach point en
    // route does not overwrite the current waypoint.
    if (!g || !g->finalLeg) return;
    // The next point always comes from the destination, whichever airport's point this is.
    const std::optional<int> next = next_approach_point(wpNumber);
    // Point 0 has no successor, so the target written at point 1 stays in force.
    if (!next) return;
    orv::Node3D* point = route_air::approach_point(this, *next);
    if (!point) return;
    const glm::vec3 p2 = route_air::world_position(this, point);
    g->nextWP = glm::vec2(p2.x, p2.z);
    // A point 40 units high gives 40 * 25 = 1000 ft.
    g->nextWP_Alt = waypoint_altitude_ft(p2.y);
    g->nexWPSpeed = speedTarget;
    // The target fields are written before this, so they already hold point 2 when the co-pilot is
    // told to adjust course.
    if (wpNumber == 3) {
        if (auto* cp = dynamic_cast<CoPilot*>(player->find_child("CoPilot"))) cp->adjustCourse();
        route_air::apply_approach_throttle(this, dynamic_cast<FS*>(player));
    }
}

const orv::PropertyTable<orv::Node>& WP_Rwy::properties() const {
    using P = orv::Props<WP_Rwy>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("wpNumber", &WP_Rwy::wpNumber),
                                                         P::field("escala", &WP_Rwy::escala),
                                                         P::field("speedTarget", &WP_Rwy::speedTarget),
                                                     });
    return table;
}

const orv::PropertyTable<orv::Node>& WP_RwyMESHINSTANCE::properties() const {
    using P = orv::Props<WP_RwyMESHINSTANCE>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("wpNumber", &WP_RwyMESHINSTANCE::wpNumber),
                                                         P::field("escala", &WP_RwyMESHINSTANCE::escala),
                                                     });
    return table;
}

}  // namespace orvanta
