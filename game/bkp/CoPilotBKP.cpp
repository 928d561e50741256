/*
 * Steers the plane while GameManager's CoPilot_Mode is on and follows its attitude while it is
 * off. Each physics tick either copies the plane's rotation into the steering state or gathers the
 * inputs, lets old_copilot_step ease that state and writes it back as the plane's rotation. The
 * target travels through GameManager's nextWP and nextWP_Alt: the first active tick sets them from
 * the approach point, and the waypoint triggers overwrite them later.
 */
#include "game/bkp/CoPilotBKP.h"

#include <cstdio>

#include "game/data/game_manager.h"
#include "game/gplay/route/WP.h"
#include "game/node_helpers.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/log.h"
#include "orv/properties.h"

namespace orvanta {

void CoPilotBKP::_physics_process(double delta) {
    // Not the live co-pilot's update: this one has a hold of its own.
    orv::Node3D::_physics_process(delta);
    GameManager* g = gm(this);
    orv::Node3D* p = plane();
    if (!g || !p) return;
    if (!g->CoPilot_Mode) {
        // The steering starts from the attitude the pilot left.
        const glm::vec3 r = p->rotation_degrees();
        rotX = r.x;
        rotZ = r.z;
        steer.rotY = r.y;
        // The commanded yaw and the yaw it is eased toward start out equal; a stale ry would pull
        // the nose to an old heading on takeover.
        ry = r.y;
        return;
    }
    if (canCall) {
        // Cleared before the fetch and not set again here, so a fetch that finds no point is not
        // retried.
        canCall = false;
        fetch_approach_point();
    }
    steer_tick(delta);
}

void CoPilotBKP::fetch_approach_point() {
    GameManager* g = gm(this);
    // Where the live worlds keep it: the destination's "AI_RWY/landing/WP3".
    orv::Node3D* wp3 = route_air::approach_point(this, 3);
    if (!wp3) {
        orv::log_warn("CoPilotBKP: the destination has no approach point WP3; steering at the route's point");
        return;
    }
    const glm::vec3 at = route_air::world_position(this, wp3);
    g->nextWP = glm::vec2(at.x, at.z);
    // World height becomes feet at 25 to the unit: a point at height 100 gives 2500.
    // old_copilot_step divides by 25 again for the slope.
    g->nextWP_Alt = at.y * 25.0;
}

double CoPilotBKP::datum_height() const {
    orv::Node* w = parts::world_of(this);
    if (auto* terrain = w ? dynamic_cast<orv::Node3D*>(w->find_child("Terrain")) : nullptr)
        return terrain->global_position().y;
    if (!told_no_terrain_) {
        // The flag only keeps the message to one line, since this const method runs on every
        // active tick.
        const_cast<CoPilotBKP*>(this)->told_no_terrain_ = true;
        orv::log_info("CoPilotBKP: the world has no Terrain; altitude is measured from the world's origin");
    }
    const auto* w3 = dynamic_cast<const orv::Node3D*>(w);
    return w3 ? w3->global_position().y : 0.0;
}

void CoPilotBKP::steer_tick(double dt) {
    GameManager* g = gm(this);
    // Neither pointer is tested here: _physics_process has returned already if the GameManager or
    // the plane is absent.
    orv::Node3D* p = plane();
    OldCoPilotInputs in;
    in.plane = glm::dvec3(route_air::world_position(this, p));
    in.target = glm::dvec2(g->nextWP);
    in.plane_yaw = p->rotation_degrees().y;
    in.altitude_ft = copilot_altitude_ft(global_position().y - datum_height());
    in.nextWP_Alt = g->nextWP_Alt;
    in.finalLeg = g->finalLeg;
    // The object itself is passed as the CoPilotHold, so the step changes rotX, rotZ, ry and left
    // in place; rotX and rotZ are read back below.
    old_copilot_step(*this, steer, in, dt);

    char line[64];
    std::snprintf(line, sizeof line, " anguloALT: %.4f", steer.angloAltToTarget);
    add_trace(line);
    p->set_rotation_degrees(
        glm::vec3(static_cast<float>(rotX), static_cast<float>(steer.rotY), static_cast<float>(rotZ)));
}

void CoPilotBKP::add_trace(const std::string& line) {
    trace_.push_back(line);
    while (trace_.size() > kTraceLines) trace_.pop_front();
}

std::string CoPilotBKP::trace_text() const {
    std::string text;
    for (const std::string& line : trace_) text += "\n" + line;
    return text;
}

const orv::PropertyTable<orv::Node>& CoPilotBKP::properties() const {
    using P = orv::Props<CoPilotBKP>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::read_only("canCall", [](const CoPilotBKP& c) { return c.canCall; }),
            P::read_only("angloPLayer", [](const CoPilotBKP& c) { return c.steer.angloPLayer; }),
            P::read_only("angloToTarget", [](const CoPilotBKP& c) { return c.steer.angloToTarget; }),
            P::read_only("angloAltToTarget", [](const CoPilotBKP& c) { return c.steer.angloAltToTarget; }),
            P::read_only("trace", [](const CoPilotBKP& c) { return c.trace_text(); }),
        });
    return table;
}

}  // namespace orvanta
