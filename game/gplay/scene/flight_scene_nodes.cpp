/*
 * Helpers that accept a null node, used to silence sounds, hand values to nodes whose class is not
 * known and reduce a flight scene to its world.
 */
#include "game/gplay/scene/flight_scene_nodes.h"

#include "orv/audio/audio_playback.h"
#include "orv/scene3d/node3d.h"
#include "orv/ui/control.h"
#include "orv/value.h"

namespace orvanta {

void stop_sounds_under(orv::Node* n) {
    if (!n) return;
    for (const auto& c : n->children())
        if (auto* p = dynamic_cast<orv::AudioPlayback*>(c.get())) p->stop();
}

bool put_property(orv::Node* n, const std::string& name, const orv::Value& v) {
    if (!n) return false;
    if (!n->set_property(name, v)) n->set_extra_property(name, v);
    return true;
}

void show_world_alone(orv::Node* flight_scene) {
    if (!flight_scene) return;
    // The floating origin runs from the scene's physics step, so the world stays put once that
    // step is off.
    flight_scene->set_physics_process(false);
    for (const char* layer : {"HUD", "CanvasTop", "CanvasAI", "ControlsUI"})
        set_shown(flight_scene->find_child(layer), false);
}

}  // namespace orvanta
