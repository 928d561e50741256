/*
 * Runs a fire-fighting flight from the physics tick. `_ready` draws the difficulty, and the
 * mission then waits until the world's `player` is found. From there a tick refills the water,
 * counts down, checks the fires, places the next one and refreshes the panel, in that order.
 * Placing and checking meet in this node's children: `place_fire` adds a fire there, and
 * `fire_check` reads the burning ones back into `burning_`, which feeds the counter and the hint.
 * `end_flight` sets `ended_`, after which the tick does nothing.
 */
#include "game/gplay/fire/WildFireMaster.h"

#include <glm/geometric.hpp>

#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/gplay/arrival/AchievePanel.h"
#include "game/gplay/arrival/ArrivingManager.h"
#include "game/gplay/arrival/flight_end.h"
#include "game/gplay/circuits/TotheGround.h"
#include "game/gplay/fire/bigFireMan.h"
#include "game/gplay/map/MAPA.h"
#include "game/gplay/map/rules/map_rules.h"
#include "game/node_helpers.h"
#include "game/plane/parts/Dispenser.h"
#include "game/plane/parts/FS.h"
#include "orv/log.h"
#include "orv/physics/ray_cast_3d.h"
#include "orv/properties.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/ui/node2d.h"

namespace orvanta {

namespace {
constexpr const char* kLabels[] = {"TimerLabel", "CounterLbl", "CounterLbl2", "CounterLoads", "LandLabel"};
}

// The node is looked up again on each call, from the current scene through its `HUD` child, and
// the result is null as soon as one step is absent.
orv::Node* WildFireMaster::hud(const char* name) const {
    orv::Node* scene = tree() ? tree()->current_scene() : nullptr;
    orv::Node* layer = scene ? scene->find_child("HUD") : nullptr;
    return layer ? layer->find_node(name) : nullptr;
}

void WildFireMaster::show_panel(bool on) {
    // The panel's own labels: the top bar's status line shares its box.
    orv::Node* panel = hud("FireTimer");
    for (const char* l : kLabels) set_shown(panel ? panel->find_node(l) : nullptr, on);
}

void WildFireMaster::_ready() {
    Base::_ready();
    GameManager* g = gm(this);
    if (!g || !g->fireFightMode) {
        show_panel(false);
        queue_free();
        return;
    }
    show_panel(true);
    // The fires won so far set the level, and one random draw shifts it. With 4 won the level
    // gives 2 extra fires and 800 s; a draw of 85 makes that 3 extra, so the counter starts at 4
    // with the first fire included.
    const FireLevel level = fire_level(static_cast<int64_t>(player_fireflights(g->data)));
    extraFires = adjusted_extra_fires(level.extra_fires, g->rng.randf_range(1, 100));
    counterTime = level.countdown;
    ray_ = handle_to<orv::RayCast3D>(find_child("RayCast"));
    if (!ray_.valid()) orv::log_warn("WildFireMaster: no RayCast; no fire can be placed");
    set_text(hud("CounterLbl"), std::to_string(1 + extraFires));
    set_text(hud("TimerLabel"), countdown_text(counterTime));
}

void WildFireMaster::_physics_process(double delta) {
    if (ended_) return;
    if (!plane_.valid()) {
        orv::Node* w = parent();
        // The plane is searched for on every tick until it turns up, and no mission clock runs
        // before that, so the countdown and the 2 s wait both start with the plane.
        plane_ = handle_to<FS>(w ? w->find_child("player") : nullptr);
        if (!plane_.valid()) return;
        dispenser_ = handle_to<Dispenser>(plane_->find_child("Dispenser"));
    }
    FS& plane = *plane_;
    Dispenser* water = dispenser_.get();
    // 1. Refill on the ground.
    if (water && plane.timer_onAir < 1.0) water->loads = kFullLoads;
    // 2-3. The countdown.
    counterTime -= delta;
    // Once a check has cleared `counting`, running out of time can no longer lose the flight, and
    // the player may still land and win at a later check. While it is set, the time is tested
    // before the fires: a tick on which it runs out is lost even if a check was due.
    if (counting) {
        if (counterTime > 0) {
            set_text(hud("TimerLabel"), countdown_text(counterTime));
            set_text(hud("CounterLbl"), std::to_string(burning_.size()));
            set_text(hud("CounterLoads"), std::to_string(water ? water->loads : 0));
        } else {
            end_flight(false);
            return;
        }
    }
    // 4. The fire check.
    check_clock_ += delta;
    if (check_clock_ > kCheckEvery) {
        check_clock_ = 0;
        if (checking) fire_check();
        if (ended_) return;
    }
    // 5. Placement.
    place_step(delta);
    // 6. The panel.
    update_panel();
}

// Deals with one fire at a time: a spot is chosen, a ray reading more than a second later accepts
// or refuses it, and an accepted one goes to `place_fire`. With `extraFires` at 2, three spots are
// accepted before `may_place_` stays false.
void WildFireMaster::place_step(double delta) {
    plane_clock_ += delta;
    if (plane_clock_ < kPlaceAfter) return;
    // Done once, as fires are children of this node and a later move would carry them along. Only
    // x and z are taken from the airport; the node keeps its own height.
    if (!moved_to_airport_) {
        orv::Node3D* airport = start_airport();
        if (airport) {
            moved_to_airport_ = true;
            glm::vec3 at = global_position();
            const glm::vec3 a = airport->global_position();
            set_global_position({a.x, at.y, a.z});
        }
    }
    orv::RayCast3D* ray = ray_.get();
    if (!may_place_ || !ray) return;
    if (need_spot_) new_spot();
    ray_clock_ += delta;
    if (ray_clock_ <= kRayEvery) return;
    ray_clock_ = 0;
    // The ray is cast only for its reading.
    ray->set_enabled(true);
    ray->force_raycast_update();
    orv::Node* hit = ray->get_collider();
    const bool ground = hit && hit->name() != "water";
    ray->set_enabled(false);
    if (!ground) {
        // A refused spot is replaced by one from the whole range, even when it lay beside an
        // earlier fire.
        need_spot_ = true;
        return;
    }
    place_fire();
    if (extraFires > 0) {
        GameManager* g = gm(this);
        // The next spot is drawn around the last one, so fires form a chain: after x = 500 the
        // next lies between 400 and 600, and the one after that is measured from there.
        spot_.x += static_cast<float>(g->rng.randf_range(-kNextSpot, kNextSpot));
        spot_.z += static_cast<float>(g->rng.randf_range(-kNextSpot, kNextSpot));
        ray->set_position(spot_);
        may_place_ = true;
        --extraFires;
    }
}

// Prefers the world's node named by the selected route's `START`; otherwise it compares the
// `INSTANCER` nodes but returns the child of the world that holds the nearest one.
orv::Node3D* WildFireMaster::start_airport() const {
    orv::Node* w = parent();
    GameManager* g = gm(this);
    if (!w || !g) return nullptr;
    const Route* route = g->_dataRoutes.at(g->route_selected);
    if (route)
        if (auto* a = dynamic_cast<orv::Node3D*>(w->find_child(route->START))) return a;
    // A flight opened with a route of another map starts at an airport of
    // this world: the one whose start position is nearest the plane.
    orv::Node3D* best = nullptr;
    float nearest = 0;
    const glm::vec3 at = plane_.valid() ? plane_->global_position() : glm::vec3(0.0f);
    for (const auto& c : w->children()) {
        auto* spot = dynamic_cast<orv::Node3D*>(c->find_child("INSTANCER"));
        if (!spot) continue;
        const float d = glm::distance(spot->global_position(), at);
        // The first candidate is taken whatever its distance, so the starting 0 in `nearest` is
        // never compared.
        if (!best || d < nearest) {
            best = static_cast<orv::Node3D*>(c.get());
            nearest = d;
        }
    }
    return best;
}

void WildFireMaster::new_spot() {
    GameManager* g = gm(this);
    // The spot is local to this node, which is how it comes to lie around the airport once the
    // node has moved there.
    spot_ = {static_cast<float>(g->rng.randf_range(-kSpotRange, kSpotRange)), 0.0f,
             static_cast<float>(g->rng.randf_range(-kSpotRange, kSpotRange))};
    if (orv::RayCast3D* ray = ray_.get()) ray->set_position(spot_);
    need_spot_ = false;
}

void WildFireMaster::place_fire() {
    may_place_ = false;
    auto fire = orv::instantiate_scene(kFireScene);
    auto* f = dynamic_cast<orv::Node3D*>(fire.get());
    if (!f) {
        orv::log_warn("WildFireMaster: no wild fire scene");
        return;
    }
    // The counter starts at 1 and grows only when a fire is really made, so the names begin at
    // `WildFire1` and `fires_placed` is the counter less one.
    f->set_name("WildFire" + std::to_string(fire_counter_++));
    f->set_position(spot_);
    // The handle is taken before ownership passes to the tree; the deferred call goes through it
    // and does nothing if the fire is gone by then.
    orv::Handle<orv::Node3D> placed = f->handle_as<orv::Node3D>();
    add_child(std::move(fire));
    call_deferred([placed] {
        if (auto* marker = dynamic_cast<TotheGround*>(placed.get())) marker->_canGo();
    });
    // The fire's icon on the in-flight map, at its place in the World.
    auto* map = dynamic_cast<MAPA*>(hud("MAPA"));
    orv::Sprite2D* picture = map ? map->picture() : nullptr;
    auto* w = dynamic_cast<orv::Node3D*>(parent());
    if (!picture || !w) return;
    auto icon = orv::instantiate_scene(kMapIconScene);
    if (auto* i = dynamic_cast<orv::Node2D*>(icon.get())) {
        // The position is turned into the World's own coordinates, so the icon does not depend on
        // where the World itself stands at that moment.
        i->position = map_point(glm::dvec3(w->to_local(f->global_position())));
        picture->add_child(std::move(icon));
    }
}

// Rebuilds `burning_` from scratch, so a fire drops out at the first check after its `FireMan` has
// cleared `ativo`.
void WildFireMaster::fire_check() {
    burning_.clear();
    for (const auto& child : children()) {
        if (child.get() == ray_.get()) continue;
        auto* man = dynamic_cast<bigFireMan*>(child->find_child("FireMan"));
        if (man && man->ativo) burning_.push_back(child->name());
    }
    checked_once_ = true;
    set_text(hud("CounterLbl"), std::to_string(burning_.size()));
    FireCheckInput in;
    in.burning = static_cast<int>(burning_.size());
    in.placed = fires_placed();
    in.checks_before = checks_;
    if (FS* p = plane_.get()) {
        in.grounded = p->grounded;
        in.speed_kph = p->speedKPH;
    }
    const FireCheckResult r = orvanta::fire_check(in);
    if (r.stop_countdown) counting = false;
    ++checks_;
    if (r.won) end_flight(true);
}

void WildFireMaster::update_panel() {
    const int loads = dispenser_.valid() ? dispenser_->loads : 0;
    // The number of fires is that of the last check, while the loads are read on each tick, so a
    // refill ends the reload hint at once.
    const FirePanelHint h = fire_panel_hint(static_cast<int>(burning_.size()), loads);
    const bool counters = h == FirePanelHint::Counters;
    set_shown(hud("CounterLbl2"), counters);
    set_shown(hud("CounterLoads"), counters);
    set_shown(hud("LandLabel"), !counters);
    if (!counters)
        set_text(hud("LandLabel"), h == FirePanelHint::LandThePlane ? kLandThePlane : kLandToReload);
}

void WildFireMaster::end_flight(bool won) {
    // Set first, so that no later tick can count down, check or end the flight a second time.
    ended_ = true;
    counting = false;
    checking = false;
    GameManager* g = gm(this);
    if (won && g) {
        // Only a win is counted and saved; `_ready` reads this count to set the level of the next
        // mission.
        add_player_fireflight(g->data);
        g->save_game();
    }
    if (tree()) tree()->set_paused(true);
    if (g) g->arrivePause = true;
    orv::Node* card = top_node(this, ArrivingManager::kAchievePanel);
    // The card gets its result before it is shown below.
    if (auto* c = dynamic_cast<AchievePanel*>(card)) {
        c->flightTipo = "firefight";
        c->fire_is_out = won;
        c->stage = "ending";
        c->called = false;
    }
    set_shown(card, true);
}

const orv::PropertyTable<orv::Node>& WildFireMaster::properties() const {
    using P = orv::Props<WildFireMaster>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::field("extraFires", &WildFireMaster::extraFires),
            P::field("counterTime", &WildFireMaster::counterTime),
            P::field("counting", &WildFireMaster::counting),
            P::field("checking", &WildFireMaster::checking),
            P::read_only("fires_placed", [](const WildFireMaster& m) { return m.fires_placed(); }),
            P::read_only("checks_made", [](const WildFireMaster& m) { return m.checks_made(); }),
        });
    return table;
}

}  // namespace orvanta
