/*
 * Answers the player's plane entering the sphere. old_waypoint_call works out the next leg from
 * the waypoint's number, the route and the target handed on last time; the result goes to the
 * flight scene as an instruction and to GameManager as the co-pilot's new target.
 */
#include "game/bkp/WP_BKP.h"

#include <string>

#include "game/bkp/rules/waypoint_bkp_rules.h"
#include "game/data/game_manager.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/node_helpers.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/log.h"
#include "orv/properties.h"

namespace orvanta {

void WP_BKP::on_body_entered(orv::Node* body) {
    // Only the player's plane flies the route: a traffic plane passing the
    // sphere gives no instruction and moves no target.
    if (!body || body != route_air::player_of(this)) return;
    GameManager* g = gm(this);
    if (!g) return;
    const std::optional<OldWaypointCall> call = old_waypoint_call(wpNumber, waypoints, point2);
    if (!call) {
        orv::log_warn("WP_BKP: waypoint " + std::to_string(wpNumber) + " is not on the route");
        return;
    }
    // The flag is only ever raised here; a later trigger that is not the final leg's leaves it
    // true.
    if (call->final_leg) g->finalLeg = true;
    point2 = call->nextWP;
    ++calls;
    // Under any other kind of screen the cast gives null: the instruction is skipped, but the
    // target still moves on.
    if (auto* scene = dynamic_cast<Scn_Scene*>(parts::screen_of(this)))
        scene->_callMSSG(call->norm_wp, call->heading, call->altitude);
    g->nextWP = call->nextWP;
    g->nextWP_Alt = call->altitude;
}

const orv::PropertyTable<orv::Node>& WP_BKP::properties() const {
    using P = orv::Props<WP_BKP>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::read_only("calls", [](const WP_BKP& w) { return w.calls; }),
                             });
    return table;
}

}  // namespace orvanta
