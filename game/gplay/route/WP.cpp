/*
 * Guides a route flight from point to point as the player's plane enters each trigger sphere. Each
 * trigger copies the route at set-up; on entry it asks waypoint_steps what its index calls for,
 * then speaks the instruction and writes the next target to GameManager. On the final leg the
 * target is the destination's approach point instead of the next route point. The finalLeg flag in
 * GameManager is shared by all triggers and silences the later ones. A flap press spans ticks: it
 * starts on entry, and the physics step releases it.
 */
#include "game/gplay/route/WP.h"

#include <string>

#include "game/data/game_manager.h"
#include "game/gplay/hud/UIControl.h"
#include "game/gplay/route/rules/waypoint_rules.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/node_helpers.h"
#include "game/plane/parts/FS.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"
#include "orv/ui/range.h"

namespace orvanta {

namespace route_air {

orv::Node* player_of(const orv::Node* n) {
    orv::Node* w = parts::world_of(n);
    return w ? w->find_child("player") : nullptr;
}

// When approach_throttle gives no value for the speed, both the throttle and the slider are left
// alone. Otherwise both get the same number.
void apply_approach_throttle(const orv::Node* n, FS* player) {
    if (!player) return;
    const std::optional<double> t = approach_throttle(player->speedKNT);
    if (!t) return;
    player->push = *t;
    orv::Node* root = parts::screen_of(n);
    if (auto* ui = dynamic_cast<UIControl*>(root ? root->get_node("CanvasTop/UIControl") : nullptr))
        if (orv::HSlider* s = ui->push_slider.get()) s->set_value(*t);
}

// Returns null when any link is missing: the manager, the world, the selected route, its airport
// or the point itself. Callers must test the result.
orv::Node3D* approach_point(const orv::Node* n, int number) {
    const GameManager* g = parts::game_manager_of(n);
    orv::Node* w = parts::world_of(n);
    if (!g || !w) return nullptr;
    const Route* route = g->_dataRoutes.at(g->route_selected);
    if (!route) return nullptr;
    orv::Node* airport = w->find_child(route->END);
    if (!airport) return nullptr;
    return dynamic_cast<orv::Node3D*>(airport->get_node("AI_RWY/landing/WP" + std::to_string(number)));
}

// Undoes the world's own transform, so the result does not change when the whole world is shifted.
// With no world above n, the global position is returned as it is.
glm::vec3 world_position(const orv::Node* n, const orv::Node3D* node) {
    const auto* w = dynamic_cast<const orv::Node3D*>(parts::world_of(n));
    return w ? w->global_transform().xform_inv(node->global_position()) : node->global_position();
}

}  // namespace route_air

WP::WP() = default;
WP::~WP() = default;

Scn_Scene* WP::scene() const { return dynamic_cast<Scn_Scene*>(parts::screen_of(this)); }

void WP::_ready() {
    Base::_ready();
    body_entered.connect(this, [this](orv::Node* body) { on_body_entered(body); });
    // One radius serves both: the default escala of 200 gives a sphere of radius 200 and a marker
    // scaled by 200.
    if (auto* shape = dynamic_cast<orv::CollisionShape3D*>(find_child("Shape")))
        shape->set_shape(orv::Shape3D::sphere(static_cast<float>(escala)));
    if (auto* marker = dynamic_cast<orv::Node3D*>(find_child("Marker")))
        marker->set_scale(glm::vec3(static_cast<float>(escala)));
    if (const GameManager* g = gm(this))
        if (const Route* route = g->_dataRoutes.at(g->route_selected)) {
            // Copied once, so a route selected later does not reach this trigger.
            waypoints = route->WAYPOINTS;
            speeds = route->SPDTARGET;
        }
}

// Releases the flap only when the tick count has passed the one stored at the press: pressed in
// tick 100, it is still down for the rest of 100 and let go at 101 or later.
void WP::_physics_process(double delta) {
    Base::_physics_process(delta);
    // The flap press lasts one tick: the flight model sees it pressed once.
    if (flap_held_ && tree() && tree()->clock().physics_ticks > flap_tick_) {
        input()->action_release("flap_inc");
        flap_held_ = false;
    }
}

void WP::_exit_tree() {
    // A press still held when the trigger leaves is let go, never left stuck.
    if (flap_held_ && input()) input()->action_release("flap_inc");
    flap_held_ = false;
    Base::_exit_tree();
}

// A call while the press is still held does nothing, so the stored tick remains that of the first
// press.
void WP::press_flap() {
    if (flap_held_) return;
    input()->action_press("flap_inc");
    flap_held_ = true;
    flap_tick_ = tree() ? tree()->clock().physics_ticks : 0;
}

void WP::speak(bool normal, double bearing, double altitude) {
    if (!canSpeak) return;
    // Spent before the checks below, so the trigger's single chance is used up even when flag_once
    // is false and nothing is said.
    canSpeak = false;
    const GameManager* g = gm(this);
    Scn_Scene* s = scene();
    if (!g || !g->flag_once || !s) return;
    s->_callMSSG(normal, bearing, altitude);
    if (s->timeSwitch == 1) s->time2X();
}

void WP::offer_skip() {
    Scn_Scene* s = scene();
    orv::Node* panel = s ? s->get_node("CanvasTop/SkipToFinal") : nullptr;
    if (!panel) {
        orv::log_info("WP: no skip-to-final panel in this scene; not offered");
        return;
    }
    // Only a panel that implements SkipOfferLink can refuse; one that does not is shown without
    // asking.
    if (auto* link = dynamic_cast<SkipOfferLink*>(panel); link && !link->can_offer()) return;
    if (auto* c = dynamic_cast<orv::CanvasItem*>(panel)) c->show();
    // The deferred call runs later, when the panel may be gone, so it holds a handle and not a
    // pointer. A null from the handle fails the cast and nothing is focused.
    const orv::Handle<orv::Node> h = panel->handle();
    call_deferred([h]() {
        if (auto* link = dynamic_cast<SkipOfferLink*>(h.get())) link->focus_onSkip();
    });
}

void WP::on_body_entered(orv::Node* body) {
    if (!body || body->is_in_group("AIPlanes")) return;
    // Only the player's plane flies the route.
    if (body != route_air::player_of(this)) return;
    GameManager* g = gm(this);
    if (!g) return;
    // Cleared before the free flight test, so the player's entry resets it in both kinds of
    // flight.
    g->ajusteON = false;
    if (g->freeFlightMode) return;
    const int n = wpNumber;
    // Recorded ahead of the finalLeg test, so the current waypoint keeps advancing on the final
    // leg too.
    g->currentWP = n;
    if (g->finalLeg) return;

    const int N = static_cast<int>(waypoints.size());
    if (n < 0 || n >= N) {
        orv::log_warn("WP: waypoint " + std::to_string(n) + " is not on the route");
        return;
    }
    auto* player = dynamic_cast<FS*>(body);
    const WaypointSteps steps = waypoint_steps(n, N, g->trainingSession);
    if (steps.normal) {
        // Reads point n + 1, so waypoint_steps may report normal only for n below N - 1; the range
        // check above covers n alone.
        const glm::dvec3 a = waypoints[n], b = waypoints[n + 1];
        // Route points have their height in y, so the ground position is the pair x and z. The
        // height goes separately into the altitude.
        const glm::vec2 p2(static_cast<float>(b.x), static_cast<float>(b.z));
        const double bearing = compass_bearing({static_cast<float>(a.x), static_cast<float>(a.z)}, p2);
        const double altitude = waypoint_altitude_ft(b.y);
        if (steps.offer_skip) offer_skip();
        if (steps.final_leg) {
            // Triggers entered after this one stop at the finalLeg test above. This one carries
            // on, since it tested the flag before setting it.
            g->finalLeg = true;
            runway_approach(n);
        }
        if (steps.throttle) route_air::apply_approach_throttle(this, player);
        // Zero in flap_below means no flap step here. With a value of 2, flap 1 gets one press and
        // flap 2 gets none.
        if (steps.flap_below > 0 && player && player->currentFlap < steps.flap_below) press_flap();
        // runway_approach has already spoken and set the target; going on would replace that
        // target with the next route point.
        if (steps.final_leg) return;
        speak(true, bearing, altitude);
        g->nextWP = p2;
        g->nextWP_Alt = altitude;
        // The speed list may be shorter than the list of points; then the previous speed target
        // stays in force.
        if (static_cast<size_t>(n + 1) < speeds.size()) g->nexWPSpeed = speeds[n + 1];
        return;
    }
    // The route's last point, entered before the final leg began.
    speak(false, 270.0, 0.0);
    // No point follows, so the target and its altitude are zeroed rather than left at the point
    // just reached.
    g->nextWP = glm::vec2(0.0f);
    g->nextWP_Alt = 0.0;
}

// Sends the instruction for the leg from route point n to the airport's WP3 and makes that point
// the target. The caller must have checked that n is a valid index.
void WP::runway_approach(int n) {
    GameManager* g = gm(this);
    orv::Node3D* point = route_air::approach_point(this, 3);
    if (!point) {
        orv::log_warn("WP: the destination airport has no approach point WP3");
        return;
    }
    // The bearing runs from a route point to this one, so both must be in the world's own frame; a
    // raw global position would carry any shift of the world.
    const glm::vec3 p = route_air::world_position(this, point);
    const glm::dvec3 a = waypoints[n];
    const glm::vec2 p2(p.x, p.z);
    const double altitude = waypoint_altitude_ft(p.y);
    speak(true, compass_bearing({static_cast<float>(a.x), static_cast<float>(a.z)}, p2), altitude);
    g->nextWP = p2;
    g->nextWP_Alt = altitude;
    g->nexWPSpeed = 1.2;
}

const orv::PropertyTable<orv::Node>& WP::properties() const {
    using P = orv::Props<WP>;
    // One table serves every trigger, linked to the base class's table. canSpeak can be read
    // through it but not set, so only speak changes it here.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("wpNumber", &WP::wpNumber),
                                 P::field("escala", &WP::escala),
                                 P::read_only("canSpeak", [](const WP& w) { return w.canSpeak; }),
                             });
    return table;
}

const orv::PropertyTable<orv::Node>& WP_END::properties() const {
    using P = orv::Props<WP_END>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("speedTarget", &WP_END::speedTarget),
                                                     });
    return table;
}

}  // namespace orvanta
