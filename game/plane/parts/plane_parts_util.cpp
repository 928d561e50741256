/*
 * Climbs the scene tree from a part to find its screen, its world and the player's plane, and
 * reads, turns or moves nodes on behalf of such parts. The lookups answer null when nothing fits,
 * and the helpers built on them accept that null. Work repeated every tick is kept against a
 * counter: angles against a node's transform serial, the player's plane against the tree's
 * structure version. A kept answer is dropped as soon as its counter or its node differs.
 */
#include "game/plane/parts/plane_parts_util.h"

#include "game/data/exact_cast.h"
#include "game/data/game_manager.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/plane/model/flight_links.h"
#include "game/plane/model/flight_state.h"
#include "game/plane/parts/FS.h"
#include "orv/animation/curve.h"
#include "orv/audio/audio_stream_player.h"
#include "orv/audio/audio_stream_player_3d.h"
#include "orv/scene3d/cpu_particles3d.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene_tree.h"

namespace orvanta::parts {

FlightState* flight_state_of(orv::Node* plane) { return exact_or_dynamic_cast<FlightState, FS>(plane); }

orv::Node* screen_of(const orv::Node* n) {
    if (!n || !n->tree()) return nullptr;
    const orv::Node* root = n->tree()->root();
    for (const orv::Node* a = n; a; a = a->parent())
        if (a->parent() == root) return const_cast<orv::Node*>(a);
    // Reached when `n` is the root itself, since no node on the way up then has the root as its
    // parent.
    return nullptr;
}

FlightSceneLink* flight_scene_of(const orv::Node* n) {
    return exact_or_dynamic_cast<FlightSceneLink, Scn_Scene>(screen_of(n));
}

orv::Node* world_of(const orv::Node* n) {
    // The climb starts at the parent, so a node that is itself named "World" does not count as its
    // own world.
    for (orv::Node* a = n ? n->parent() : nullptr; a; a = a->parent())
        if (a->name() == "World") return a;
    return nullptr;
}

namespace {

orv::Value property_of(const orv::Node* n, std::string_view name) {
    if (!n) return {};
    orv::Value v = n->get_property(name);
    // A property that exists but holds null is treated like a missing one, so the scene file's
    // leftover value can still answer.
    if (!v.is_null()) return v;
    const orv::Value& extra = n->extra_properties();
    if (auto it = extra.find(std::string(name)); it != extra.end()) return *it;
    return {};
}

}  // namespace

double number_property(const orv::Node* n, std::string_view name, double fallback) {
    const orv::Value v = property_of(n, name);
    if (v.is_number()) return v.get<double>();
    // Booleans count as 1 or 0 here. Text is not parsed: a property holding "5" as a string gives
    // the fallback.
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    return fallback;
}

bool bool_property(const orv::Node* n, std::string_view name, bool fallback) {
    const orv::Value v = property_of(n, name);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    return fallback;
}

void set_rotation_axis_deg(orv::Node3D* n, int axis, double degrees) {
    if (!n) return;
    glm::vec3 r = n->rotation_degrees();
    r[axis] = static_cast<float>(degrees);
    n->set_rotation_degrees(r);
}

void set_rotation_axis_deg(orv::Node3D* n, int axis, double degrees, AnglesSeen& seen) {
    if (!n) return;
    // The node is compared as well as the serial, because two nodes can happen to have the same
    // serial.
    if (seen.node.get() != n || seen.serial != n->transform_serial()) {
        seen.node = n->handle();
        seen.degrees = n->rotation_degrees();
        seen.serial = n->transform_serial();
    }
    glm::vec3 r = seen.degrees;
    r[axis] = static_cast<float>(degrees);
    // The compare is made in float, after the narrowing above, so a change too small for a float
    // causes no write and leaves the serial alone.
    if (r == seen.degrees) return;
    n->set_rotation_degrees(r);
}

glm::vec3 rotation_now(const orv::Node3D& n) {
    struct Kept {
        orv::Handle<orv::Node> node;
        uint64_t serial = 0;
        glm::vec3 radians{0.0f};
    };
    // One slot serves all callers on a thread. Asking for two nodes in turn stays correct but
    // works the angles out on each call.
    thread_local Kept kept;
    if (kept.node.get() != &n || kept.serial != n.transform_serial()) {
        kept.node = const_cast<orv::Node3D&>(n).handle();  // a weak reference only
        kept.serial = n.transform_serial();
        kept.radians = n.rotation();
    }
    return kept.radians;
}

StickActions::Strengths StickActions::read(const orv::Input& in) {
    orv::Input::ActionReading r[4];
    actions_.read_all(in, r);
    // The order is that of the names given to `actions_` (up, down, left, right) and of the fields
    // of Strengths; the three must change together.
    return {r[0].strength, r[1].strength, r[2].strength, r[3].strength};
}

orv::AudioPlayback* first_sound_player(const orv::Node* n) {
    if (!n) return nullptr;
    for (const auto& c : n->children()) {
        if (auto* p = dynamic_cast<orv::AudioStreamPlayer*>(c.get())) return p;
        if (auto* p = dynamic_cast<orv::AudioStreamPlayer3D*>(c.get())) return p;
    }
    return nullptr;
}

bool start_particles(const orv::Node* n, std::string_view name) {
    auto* fx = n ? dynamic_cast<orv::CPUParticles3D*>(n->find_child(name)) : nullptr;
    if (!fx) return false;
    fx->restart();
    return true;
}

orv::Node3D* player_plane_of(const orv::Node* n) {
    const orv::Node* world = world_of(n);
    if (!world && n) world = n->ancestor(2);
    return world ? dynamic_cast<orv::Node3D*>(world->find_child("player")) : nullptr;
}

float height_in_plane(const orv::Node3D* plane, const orv::Node3D* n) {
    if (!plane || !n) return 0.0f;
    return plane->to_local(n->global_position()).y;
}

void set_height_in_plane(const orv::Node3D* plane, orv::Node3D* n, float height) {
    if (!plane || !n) return;
    // The detour through the plane's own space keeps the point's place along the other two axes
    // even when the plane is banked: (2, 5, -3) set to height 1 becomes (2, 1, -3).
    glm::vec3 p = plane->to_local(n->global_position());
    p.y = height;
    n->set_global_position(plane->to_global(p));
}

orv::Node3D* PlayerPlaneLookup::get(const orv::Node* from) {
    const orv::SceneTree* t = from ? from->tree() : nullptr;
    // Without a tree there is no version to compare, so the search is made afresh and nothing is
    // kept.
    if (!t) return player_plane_of(from);
    const uint64_t version = t->structure_version();
    // `found_` lets a null answer be kept too, so a missing plane is not searched for on every
    // tick. `from` is not part of the check, so each asking node needs its own lookup.
    if (!found_ || t != tree_ || version != version_) {
        plane_ = handle_to<orv::Node3D>(player_plane_of(from));
        tree_ = t;
        version_ = version;
        found_ = true;
    }
    return plane_.get();
}

bool follow_crashed_plane(orv::Node3D* fx, bool& started, PlayerPlaneLookup& plane_lookup) {
    if (!fx->is_visible_in_tree()) return false;
    // Done before the `started` check, so the effect keeps following on later updates and is
    // already in place when its sound starts.
    if (const orv::Node3D* plane = plane_lookup.get(fx)) fx->set_global_position(plane->global_position());
    if (started) return false;
    started = true;
    if (orv::AudioPlayback* snd = first_sound_player(fx)) snd->play();
    return true;
}

bool curve_from_value(const orv::Value& v, const std::string& where, std::shared_ptr<const orv::Curve>& out) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    auto c = orv::Curve::from_value_or_path(v, where);
    if (!c) return false;
    out = std::move(c);
    return true;
}

orv::Value curve_value(const std::shared_ptr<const orv::Curve>& c) {
    return c ? c->to_value() : orv::Value();
}

}  // namespace orvanta::parts
