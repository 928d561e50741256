/*
 * Lets any node of a flight reach shared parts of its screen without knowing its own place in the
 * tree. The lookups start at the screen root and give null when a step finds nothing, so callers
 * test the result.
 */
#include "game/gplay/arrival/flight_end.h"

#include "game/data/game_manager.h"
#include "game/gplay/arrival/ArrivingManager.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/localize/language.h"
#include "game/screens/screen_helpers.h"
#include "game/text/screen_sound.h"
#include "orv/scene_tree.h"
#include "orv/ui/control.h"

namespace orvanta {

void flight_key_sound(orv::Node* anywhere) {
    if (auto* scene = dynamic_cast<Scn_Scene*>(screen_root_of(anywhere))) {
        scene->keySound();
        return;
    }
    screen_key_sound(anywhere);
}

orv::Node* canvas_top_of(const orv::Node* anywhere) {
    orv::Node* root = screen_root_of(anywhere);
    if (!root) return nullptr;
    // The root is tested by itself because the screen may be the top layer, and find_node is only
    // needed for nodes below it.
    if (root->name() == "CanvasTop") return root;
    return root->find_node("CanvasTop");
}

orv::Node* top_node(const orv::Node* anywhere, const char* path) {
    orv::Node* top = canvas_top_of(anywhere);
    return top ? top->get_node(path) : nullptr;
}

orv::Node* scene_node_named(const orv::Node* anywhere, const char* name) {
    orv::Node* root = screen_root_of(anywhere);
    return root ? root->find_node(name) : nullptr;
}

void focus_sink(const orv::Node* anywhere) {
    if (!pad_connected(anywhere)) return;
    // A missing or non-Control sink leaves the focus where it is.
    if (auto* sink = dynamic_cast<orv::Control*>(scene_node_named(anywhere, "BtnNada"))) sink->grab_focus();
}

ArrivingManager* arriving_manager_of(const orv::Node* anywhere) {
    orv::Node* root = screen_root_of(anywhere);
    if (!root) return nullptr;
    if (auto* self = dynamic_cast<ArrivingManager*>(root)) return self;
    return root->find_of_type<ArrivingManager>();
}

void release_pause(orv::Node* anywhere) {
    // The tree's pause and the manager's arrivePause are separate flags, each with its own guard,
    // so one is still released when the other's owner is absent.
    if (anywhere && anywhere->tree()) anywhere->tree()->set_paused(false);
    if (GameManager* gm = game_manager_of(anywhere)) gm->arrivePause = false;
}

}  // namespace orvanta
