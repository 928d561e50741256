/*
 * Helpers that find out a node's kind by `dynamic_cast` and then call the matching setter or
 * getter. A cast of a null pointer gives null, so the visibility and alpha helpers need no null
 * test of their own.
 */
#include "game/gplay/flight_scene_nodes.h"

#include "orv/audio/audio_playback.h"
#include "orv/scene3d/node3d.h"
#include "orv/ui/control.h"
#include "orv/value.h"

namespace orvanta {

void set_shown(orv::Node* n, bool on) {
    if (auto* c = dynamic_cast<orv::CanvasItem*>(n))
        c->set_visible(on);
    else if (auto* l = dynamic_cast<orv::CanvasLayer*>(n))
        l->set_visible(on);
    else if (auto* d = dynamic_cast<orv::Node3D*>(n))
        d->set_visible(on);
}

bool is_shown(const orv::Node* n) {
    if (auto* c = dynamic_cast<const orv::CanvasItem*>(n)) return c->visible();
    if (auto* l = dynamic_cast<const orv::CanvasLayer*>(n)) return l->visible();
    if (auto* d = dynamic_cast<const orv::Node3D*>(n)) return d->visible();
    return false;
}

void set_alpha(orv::Node* n, float alpha) {
    if (auto* c = dynamic_cast<orv::CanvasItem*>(n)) {
        // The whole colour is read and written back, so the red, green and blue of the tint
        // survive.
        glm::vec4 m = c->modulate();
        m.a = alpha;
        c->set_modulate(m);
    }
}

void stop_sounds_under(orv::Node* n) {
    if (!n) return;
    for (const auto& c : n->children())
        if (auto* p = dynamic_cast<orv::AudioPlayback*>(c.get())) p->stop();
}

bool put_property(orv::Node* n, const std::string& name, const orv::Value& v) {
    if (!n) return false;
    // A false from `set_property` is what sends the value to the extra properties.
    if (!n->set_property(name, v)) n->set_extra_property(name, v);
    return true;
}

void show_world_alone(orv::Node* flight_scene) {
    if (!flight_scene) return;
    flight_scene->set_physics_process(false);
    // A layer the scene lacks comes back null, which `set_shown` ignores.
    for (const char* layer : {"HUD", "CanvasTop", "CanvasAI", "ControlsUI"}) set_shown(flight_scene->find_child(layer), false);
}

}  // namespace orvanta
