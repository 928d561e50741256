/*
 * Holds the state of one fire, from burning to put out. `_ready` marks the fire and its parent as
 * burning and ties the hit area to `hit`, which does its work once: it clears both marks, gives
 * the XP and hides the meshes. `_process` idles until then, and afterwards counts a few frames
 * before it stops the emitters. The mission's fire check reads `ativo` here, so that flag decides
 * whether the fire still counts.
 */
#include "game/gplay/fire/bigFireMan.h"

#include "game/gplay/arrival/ArrivingManager.h"
#include "game/gplay/arrival/flight_end.h"
#include "orv/log.h"
#include "orv/physics/area_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/properties.h"
#include "orv/scene3d/cpu_particles3d.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene_file.h"

namespace orvanta {

orv::Node3D* bigFireMan::fire_root() const { return dynamic_cast<orv::Node3D*>(parent()); }

void bigFireMan::_ready() {
    Base::_ready();
    ativo = true;
    if (orv::Node3D* root = fire_root()) root->set_property("ativo", true);
    if (auto* area = dynamic_cast<orv::Area3D*>(find_child("HitArea")))
        area->body_entered.connect(this, [this](orv::Node*) { hit(); });
}

void bigFireMan::hit() {
    if (hit_) return;
    // Set before anything else, so a second body entering the area cannot give the XP twice.
    hit_ = true;
    if (auto* area = dynamic_cast<orv::Area3D*>(find_child("HitArea")))
        for (orv::CollisionShape3D* s : area->shapes()) s->set_disabled(true);
    ativo = false;
    orv::Node3D* root = fire_root();
    if (root) root->set_property("ativo", false);
    if (ArrivingManager* m = arriving_manager_of(this)) m->xpFromFollow += xpToGain;
    if (orv::Node* place = top_node(this, ArrivingManager::kXpInstancer)) {
        if (auto icon = orv::instantiate_scene(kXpIconScene)) place->add_child(std::move(icon));
    } else {
        orv::log_warn("bigFireMan: no XP_Instancer in the top layer; no XP icon");
    }
    if (!root) return;
    // Only nodes exactly two levels below the root are reached; a mesh placed directly under the
    // root stays visible.
    for (const auto& child : root->children())
        for (const auto& grand : child->children())
            if (auto* mesh = dynamic_cast<orv::MeshInstance3D*>(grand.get())) mesh->set_visible(false);
}

void bigFireMan::_process(double) {
    if (!hit_ || particles_off_) return;
    // The count goes 3, 6, 9, and 9 is the first value above `kParticlesAfter` (8), so the
    // emitters stop on the third call after the hit.
    frames_ += 3;
    if (frames_ <= kParticlesAfter) return;
    particles_off_ = true;
    if (orv::Node3D* root = fire_root())
        for (const auto& child : root->children())
            for (const auto& grand : child->children())
                if (auto* fx = dynamic_cast<orv::CPUParticles3D*>(grand.get())) fx->set_emitting(false);
}

const orv::PropertyTable<orv::Node>& bigFireMan::properties() const {
    using P = orv::Props<bigFireMan>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("ativo", &bigFireMan::ativo),
                                 P::field("xpToGain", &bigFireMan::xpToGain),
                                 P::read_only("hit", [](const bigFireMan& f) { return f.was_hit(); }),
                             });
    return table;
}

}  // namespace orvanta
