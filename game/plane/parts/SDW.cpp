/*
 * Asks follow_crashed_plane in every physics step and, when it returns true, defers adding an
 * instance of each listed effect scene at this node's position. The instances go under the parent,
 * so they stay put when this node moves on with the plane.
 */
#include "game/plane/parts/SDW.h"

#include "game/plane/parts/plane_parts_util.h"
#include "orv/audio/audio_playback.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene_file.h"

namespace orvanta {

using namespace parts;

SDW::SDW() = default;
SDW::~SDW() = default;

const orv::PropertyTable<orv::Node>& SDW::properties() const {
    using P = orv::Props<SDW>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 // A list of scene paths; entries that are not text are skipped.
                                 P::make(
                                     "effects",
                                     [](const SDW& s) {
                                         orv::Value list = orv::Value::array();
                                         for (const std::string& e : s.effects) list.push_back(e);
                                         return list;
                                     },
                                     [](SDW& s, const orv::Value& v) {
                                         // A value that is not an array is refused before the old
                                         // list is cleared, so effects stays as it was.
                                         if (!v.is_array()) return false;
                                         s.effects.clear();
                                         for (const orv::Value& e : v)
                                             if (e.is_string()) s.effects.push_back(e.get<std::string>());
                                         return true;
                                     }),
                             });
    return table;
}

void SDW::spawn_effects() {
    orv::Node* at = parent();
    if (!at) return;
    for (const std::string& path : effects) {
        std::unique_ptr<orv::Node> fx = orv::instantiate_scene(path);
        if (!fx) continue;  // logged by the loader
        // The typed pointer is taken first, because fx is empty once add_child has received it.
        auto* fx3 = dynamic_cast<orv::Node3D*>(fx.get());
        orv::Node* added = at->add_child(std::move(fx));
        // Placing comes after adding, when the new parent's transform counts towards the global
        // position. A scene whose root is no Node3D is added without being placed.
        if (fx3 && added) fx3->set_global_position(global_position());
    }
}

void SDW::_physics_process(double delta) {
    Base::_physics_process(delta);
    if (!follow_crashed_plane(this, started_, plane_)) return;
    call_deferred([this] { spawn_effects(); });  // not while the tree walks the nodes
}

}  // namespace orvanta
