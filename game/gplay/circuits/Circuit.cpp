/*
 * Runs a training circuit: collects its rings, moves the goal from ring to ring and closes the
 * flight. _ready defers set_up, which stores the rings, hands out their heights and connects
 * body_entered to ring_passed. A valid pass advances `active` and calls update_rings, which
 * switches shapes and markers and applies the XP and throttle rules of the new ring. Each frame
 * watch_plane checks the plane's state for the end of the flight and the check list. `active` is
 * matched by list position and by node name, so the scene order must follow wp1, wp2 and so on.
 */
#include "game/gplay/circuits/Circuit.h"

#include <cmath>
#include <string>

#include "game/data/game_manager.h"
#include "game/gplay/arrival/ArrivingManager.h"
#include "game/gplay/arrival/flight_end.h"
#include "game/gplay/circuits/TotheGround.h"
#include "game/gplay/hud/UIControl.h"
#include "game/gplay/map/screen_markers.h"
#include "game/node_helpers.h"
#include "game/plane/model/flight_links.h"
#include "game/plane/parts/FS.h"
#include "game/text/rules/sounds.h"
#include "game/text/screen_sound.h"
#include "orv/log.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/ray_cast_3d.h"
#include "orv/properties.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/ui/node2d.h"
#include "orv/ui/range.h"
#include "orv/value.h"

namespace orvanta {

namespace {

constexpr const char* kShape = "Shape";
constexpr const char* kMesh = "Mesh";
constexpr const char* kMarker = "MarkOn3D";
constexpr glm::vec4 kNextRingColour{0.85f, 1.0f, 0.0f, 1.0f};
constexpr float kNextRingScale = 0.8f;

// Shape, marker and the ring's own `ativo` change together, so the ring that can be hit is also
// the one marked. Colour and scale are applied only when switching on; switching off leaves the
// sprite's look as it is.
void set_ring_on(TotheGround& r, bool on) {
    if (auto* shape = dynamic_cast<orv::CollisionShape3D*>(r.find_child(kShape))) shape->set_disabled(!on);
    if (auto* mark = dynamic_cast<MarkOn3D*>(r.find_child(kMarker))) {
        mark->ativo = on;
        if (on)
            if (orv::CanvasItem* s = mark->sprite()) {
                s->set_modulate(kNextRingColour);
                if (auto* n2 = dynamic_cast<orv::Node2D*>(s)) n2->scale = glm::vec2(kNextRingScale);
            }
    }
    r.ativo = on;
}

orv::Value int_list_value(const std::vector<int>& v) {
    orv::Value out = orv::Value::array();
    for (int i : v) out.push_back(i);
    return out;
}
orv::Value real_list_value(const std::vector<double>& v) {
    orv::Value out = orv::Value::array();
    for (double d : v) out.push_back(d);
    return out;
}

}  // namespace

TotheGround* Circuit::ring(int number) const {
    if (number < 1 || number > ring_count()) return nullptr;
    return rings_[static_cast<size_t>(number - 1)].get();
}

// The plane is a sibling of the circuit and is looked up on each call, so callers must test for
// null.
FS* Circuit::plane() const { return parent() ? dynamic_cast<FS*>(parent()->find_child("player")) : nullptr; }

orv::Node* Circuit::screen() const {
    orv::SceneTree* t = tree();
    return t ? t->current_scene() : nullptr;
}

void Circuit::_ready() {
    // The rings are set up at the end of the frame, once the whole flight
    // scene (the plane, the HUD) stands.
    call_deferred([this] { set_up(); });
}

void Circuit::set_up() {
    // A second run would connect the rings' body_entered again.
    if (set_up_) return;
    set_up_ = true;
    rings_.clear();
    for (const auto& c : children())
        if (auto* r = dynamic_cast<TotheGround*>(c.get())) rings_.push_back(r->handle_as<TotheGround>());
    if (rings_.size() > settings.heights.size())
        orv::log_warn("Circuit " + name() + ": " + std::to_string(rings_.size()) + " rings but " +
                      std::to_string(settings.heights.size()) +
                      " heights; the rings past them keep their own");
    for (size_t i = 0; i < rings_.size(); ++i) {
        TotheGround* r = rings_[i].get();
        // Height, `circuit` and the go flag are set together, ahead of the ring's next physics
        // step, where read_ground uses all three.
        if (const std::optional<double> h = ring_height(settings.heights, i)) r->height = *h;
        r->circuit = true;
        r->_canGo();
        r->body_entered.connect(this, [this, r](orv::Node* body) { ring_passed(r, body); });
    }
    update_rings();
}

// Call this once per change of `active`: XP is added on each call, so a repeat for the same ring
// would grant it twice.
void Circuit::update_rings() {
    const std::string next = kRingPrefix + std::to_string(active);
    // With `active` at 1 this is "wp0", which matches no ring when the names start at wp1, so no
    // mesh is hidden at the start.
    const std::string passed = kRingPrefix + std::to_string(active - 1);
    for (const auto& h : rings_) {
        TotheGround* r = h.get();
        if (!r) continue;
        set_ring_on(*r, r->name() == next);
        if (r->name() == passed) set_shown(r->find_child(kMesh), false);
        const orv::RayCast3D* ray = r->ground_ray();
        // Once read_ground takes its reading it sets the height outright, so this lift does not
        // add to the final height.
        if (ray && ring_lifts(ray->is_enabled(), ray->is_colliding())) {
            glm::vec3 p = r->position();
            p.y += kLift;
            r->set_position(p);
        }
    }
    if (grants_xp(settings, active)) grant_xp();
    if (FS* p = plane())
        if (const std::optional<double> t = circuit_throttle(settings, active, p->speedKNT)) set_throttle(*t);
}

void Circuit::ring_passed(TotheGround* r, orv::Node* /*body*/) {
    // Only the next ring's shape is on; a late report from another one is not a pass.
    if (!r || r != ring(active) || collected >= ring_count()) return;
    play_ring_sound();
    // On the last ring `active` stays put and only `collected` rises. With 12 rings the final pass
    // leaves both at 12; the guard above then refuses further passes, and circuit_finished can
    // become true.
    if (active < ring_count()) {
        ++active;
        update_rings();
    } else {
        for (const auto& h : rings_)
            if (TotheGround* each = h.get()) {
                set_ring_on(*each, false);
                set_shown(each->find_child(kMesh), false);
            }
    }
    ++collected;
}

void Circuit::_process(double /*delta*/) { watch_plane(); }

void Circuit::watch_plane() {
    FS* p = plane();
    if (!p || !set_up_) return;
    if (!ended && circuit_finished(collected, ring_count(), p->timer_onAir, p->speedKPH)) show_end();
    // `active` stays at the last ring after it is passed, so with cPush20 at 12 in a circuit of 12
    // rings these rows can still tick during the landing.
    if (active == settings.cPush20) {
        // The plane's ck flags make each row a one-time tick: the flag is cleared here, so the
        // next frame passes over it.
        if (p->currentFlap == 45 && p->ckFLAP45) {
            tick("FLAP45");
            p->ckFLAP45 = false;
        }
        const auto* gear = dynamic_cast<const GearFlagLink*>(p->find_child("AnimManager"));
        if (gear && gear->gear_flag() == 0 && p->ckGEARDW) {
            tick("GEARDW");
            p->ckGEARDW = false;
        }
    }
}

void Circuit::show_end() {
    // Keeps watch_plane from calling this again on the next frame, when the finishing conditions
    // may still hold.
    ended = true;
    if (GameManager* g = gm(this)) g->arrivePause = true;
    orvanta::show(top_node(this, ArrivingManager::kAchievePanel));
    FS* p = plane();
    if (p && p->ckLANDED) {
        tick("LANDED");
        p->ckLANDED = false;
    }
}

// Does nothing when the current scene is no FlightSceneLink or gives no check list; the callers
// clear their flag either way.
void Circuit::tick(const char* step) {
    auto* scene = dynamic_cast<FlightSceneLink*>(screen());
    if (CheckListLink* list = scene ? scene->check_list_link() : nullptr) list->set_param(step);
}

// Sets the plane's push and the HUD slider separately, so a missing slider does not keep the plane
// from getting the value.
void Circuit::set_throttle(double t) {
    if (FS* p = plane()) p->push = t;
    orv::Node* s = screen();
    if (auto* ui = dynamic_cast<UIControl*>(s ? s->get_node("CanvasTop/UIControl") : nullptr))
        if (orv::HSlider* slider = ui->push_slider.get()) slider->set_value(t);
}

void Circuit::grant_xp() {
    // The XP total and the icon are independent: without the instancer node the XP still counts.
    if (ArrivingManager* m = arriving_manager_of(this)) m->xpFromFollow += settings.xpToGain;
    if (orv::Node* place = top_node(this, ArrivingManager::kXpInstancer))
        if (auto icon = orv::instantiate_scene(ArrivingManager::kXpIconScene))
            place->add_child(std::move(icon));
}

void Circuit::play_ring_sound() {
    orv::Node* card = top_node(this, ArrivingManager::kAchievePanel);
    // The sound node is sought inside the achievement card; without the card or the node,
    // play_own_or gets null and the kType sound.
    play_own_or(card ? card->find_child("AudioKeyboard2") : nullptr, sounds::kType);
}

const orv::PropertyTable<orv::Node>& Circuit::properties() const {
    using P = orv::Props<Circuit>;
    using C = Circuit;
    // Built on the first call and shared by all circuits; the lambdas receive the object as a
    // parameter, so the table is tied to no instance.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::make(
                "pontosDeXp", [](const C& c) { return int_list_value(c.settings.pontosDeXp); },
                [](C& c, const orv::Value& v) {
                    if (!v.is_array()) return false;
                    // Filled aside and moved in at the end, so a bad element leaves the old list
                    // whole: [3, 7.5] is refused and changes nothing.
                    std::vector<int> out;
                    for (const auto& e : v) {
                        if (!e.is_number_integer()) return false;
                        out.push_back(e.get<int>());
                    }
                    c.settings.pontosDeXp = std::move(out);
                    return true;
                }),
            P::make(
                "heights", [](const C& c) { return real_list_value(c.settings.heights); },
                [](C& c, const orv::Value& v) {
                    if (!v.is_array()) return false;
                    std::vector<double> out;
                    for (const auto& e : v) {
                        // A NaN or infinite height would reach the ring's position through
                        // read_ground.
                        if (!e.is_number() || !std::isfinite(e.get<double>())) return false;
                        out.push_back(e.get<double>());
                    }
                    c.settings.heights = std::move(out);
                    return true;
                }),
            P::make(
                "xpToGain", [](const C& c) { return orv::Value(c.settings.xpToGain); },
                [](C& c, const orv::Value& v) {
                    if (!v.is_number()) return false;
                    c.settings.xpToGain = v.get<double>();
                    return true;
                }),
            P::make(
                "cPush60", [](const C& c) { return orv::Value(c.settings.cPush60); },
                [](C& c, const orv::Value& v) {
                    if (!v.is_number_integer()) return false;
                    c.settings.cPush60 = v.get<int>();
                    return true;
                }),
            P::make(
                "cPush20", [](const C& c) { return orv::Value(c.settings.cPush20); },
                [](C& c, const orv::Value& v) {
                    if (!v.is_number_integer()) return false;
                    c.settings.cPush20 = v.get<int>();
                    return true;
                }),
            P::read_only("active", [](const C& c) { return c.active; }),
            P::read_only("collected", [](const C& c) { return c.collected; }),
            P::read_only("ended", [](const C& c) { return c.ended; }),
            P::read_only("ring_count", [](const C& c) { return c.ring_count(); }),
        });
    return table;
}

}  // namespace orvanta
