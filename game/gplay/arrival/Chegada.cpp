/*
 * Runs the gate area from the plane's entry to the area's removal. _ready decides whether this
 * gate belongs to the selected route and switches detection on only then. on_body_entered starts
 * the clock for the player's plane, and _physics_process feeds that clock and carries out whatever
 * its step asks for. The timing lives in the clock, while the effects on input, XP, panel and
 * check list live here.
 */
#include "game/gplay/arrival/Chegada.h"

#include "game/data/game_manager.h"
#include "game/gplay/arrival/ArrivingManager.h"
#include "game/gplay/arrival/GatesFinal.h"
#include "game/gplay/arrival/flight_end.h"
#include "game/plane/model/flight_links.h"
#include "game/plane/model/flight_state.h"
#include "game/plane/parts/plane_parts_util.h"
#include "game/screens/screen_helpers.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene_file.h"
#include "orv/ui/control.h"

namespace orvanta {

using namespace parts;

Chegada::Chegada() = default;
Chegada::~Chegada() = default;

const orv::PropertyTable<orv::Node>& Chegada::properties() const {
    using P = orv::Props<Chegada>;
    // `marker` is read once in _ready, so writing it later does not change which box blinks.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::field("marker", &Chegada::marker),
            P::read_only("counter", [](const Chegada& c) { return c.clock.counter; }),
            P::read_only("blink", [](const Chegada& c) { return c.clock.blink; }),
            P::read_only("timerBlink", [](const Chegada& c) { return c.clock.timerBlink; }),
            P::read_only("interval", [](const Chegada& c) { return c.clock.interval; }),
        });
    return table;
}

void Chegada::_ready() {
    Base::_ready();
    box_ = handle_to<orv::Node3D>(get_node(marker));
    const GameManager* gm = game_manager_of(this);
    const Route* route = gm ? gm->_dataRoutes.at(gm->route_selected) : nullptr;
    // The airport is recognised by the parent's node name: on a route whose END is "AAA", the gate
    // under node "AAA" is live and the one under "BBB" is not. Without a route or a parent no gate
    // is live.
    live_ = route && parent() && parent()->name() == route->END;
    clock.blink = live_;
    // Gates that are not live neither detect bodies nor can be detected, and their box stays
    // hidden.
    set_monitoring(live_);
    set_monitorable(live_);
    if (orv::Node3D* b = box_.get()) b->set_visible(live_);
    if (live_) body_entered.connect(this, [this](orv::Node* body) { on_body_entered(body); });
}

bool Chegada::is_player_plane(orv::Node* body) const {
    if (!body || !flight_state_of(body)) return false;  // AI traffic has no flight model
    const orv::Node* world = world_of(this);
    const orv::Node* own = world ? world->get_node("player") : nullptr;
    // If the world has no "player" node, a body with a flight state is accepted as it is.
    return !own || own == body;
}

void Chegada::on_body_entered(orv::Node* body) {
    // Once the counter runs, further entries are ignored, so rolling out and back in neither
    // restarts the clock nor cuts the throttle again.
    if (!live_ || clock.done || clock.counter || !is_player_plane(body)) return;
    clock.counter = true;
    player = handle_to<orv::Node3D>(body);
    // The throttle is cut once on entry and not held at zero afterwards.
    if (FlightState* s = flight_state_of(body)) s->push = 0;
}

void Chegada::gate_event() {
    GameManager* gm = game_manager_of(this);
    if (orv::Node* place = top_node(this, ArrivingManager::kXpInstancer)) {
        if (auto icon = orv::instantiate_scene(ArrivingManager::kXpIconScene))
            place->add_child(std::move(icon));
    } else {
        orv::log_warn("Chegada: no XP_Instancer in the top layer; no XP icon");
    }
    if (gm) {
        // Granted and saved before the panel opens, so the XP is kept even if the panel is
        // missing.
        gm->addXP(kGateXP, false);
        gm->save_game();
    }
    // The airport's code is the parent's node name, the same name _ready matched against the
    // route's end.
    const std::string code = parent() ? parent()->name() : std::string();
    if (auto* panel = dynamic_cast<GatesFinal*>(top_node(this, kPanel))) {
        panel->set_visible(true);
        panel->call_gatesFinal(code);
        if (pad_connected(this))
            if (orv::Control* b = panel->end_flight_button()) b->grab_focus();
    } else {
        orv::log_warn("Chegada: no gate-arrival panel ResultPanel2 in the top layer");
    }
    if (FlightSceneLink* scene = flight_scene_of(this))
        if (CheckListLink* list = scene->check_list_link()) list->set_param("GATE");
    // Removal is queued because _physics_process still uses this node after the call, for the
    // brake and the marker.
    queue_free();
}

void Chegada::_physics_process(double delta) {
    Base::_physics_process(delta);
    const GameManager* gm = game_manager_of(this);
    const bool training = gm && gm->trainingSession;
    // The handle is empty until a plane has entered, and the clock is then given a speed of 0.
    const FlightState* s = flight_state_of(player.get());
    const gauges::GateClock::Step step = clock.step(delta, training, s ? s->speedKPH : 0.0);
    if (step.grant)
        gate_event();
    else if (step.remove)
        queue_free();
    // An optional with three cases: empty leaves the brake as it is, true presses it and false
    // releases it. It is handled after the grant so that a release in the final step still goes
    // out.
    if (step.brake) {
        if (*step.brake)
            input()->action_press("brake");
        else
            input()->action_release("brake");
    }
    if (step.flip_marker)
        if (orv::Node3D* b = box_.get()) b->set_visible(!b->visible());
}

}  // namespace orvanta
