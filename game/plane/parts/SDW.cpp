#include "game/plane/parts/SDW.h"

#include "game/plane/parts/plane_parts_util.h"
#include "orv/audio/audio_playback.h"
#include "orv/log.h"
#include "orv/scene_file.h"

namespace orvanta {

using namespace parts;

SDW::SDW() = default;
SDW::~SDW() = default;

bool SDW::set_property(std::string_view name, const orv::Value& value) {
    if (name == "effects") {
        if (!value.is_array()) return false;
        effects.clear();
        for (const orv::Value& v : value)
            if (v.is_string()) effects.push_back(v.get<std::string>());
        return true;
    }
    return Base::set_property(name, value);
}

orv::Value SDW::get_property(std::string_view name) const {
    if (name == "effects") {
        orv::Value list = orv::Value::array();
        for (const std::string& e : effects) list.push_back(e);
        return list;
    }
    return Base::get_property(name);
}

void SDW::spawn_effects() {
    orv::Node* at = parent();
    if (!at) return;
    for (const std::string& path : effects) {
        std::unique_ptr<orv::Node> fx = orv::instantiate_scene(path);
        if (!fx) continue;  // logged by the loader
        auto* fx3 = dynamic_cast<orv::Node3D*>(fx.get());
        orv::Node* added = at->add_child(std::move(fx));
        if (fx3 && added) fx3->set_global_position(global_position());
    }
}

void SDW::_physics_process(double delta) {
    Base::_physics_process(delta);
    if (!follow_crashed_plane(this, started_)) return;
    call_deferred([this] { spawn_effects(); });  // not while the tree walks the nodes
}

}  // namespace orvanta
