/*
 * Lets phone controls anywhere in the tree reach the flight scene, its plane and its layers
 * without keeping pointers. The lookups start from flight_scene_of(), and outside a flight scene
 * they give nullptr and the click stays silent.
 */
#include "game/gplay/phone/phone_links.h"

#include "game/data/exact_cast.h"
#include "game/data/game_manager.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/node_helpers.h"
#include "game/plane/parts/FS.h"
#include "game/text/screen_sound.h"
#include "orv/input.h"
#include "orv/scene3d/node3d.h"

namespace orvanta::phone {

Scn_Scene* flight_scene_of(const orv::Node* anywhere) {
    return exact_or_dynamic_cast<Scn_Scene, Scn_Scene>(screen_root_of(anywhere));
}

FS* player_plane_of(const orv::Node* anywhere) {
    const Scn_Scene* scene = flight_scene_of(anywhere);
    return scene ? exact_or_dynamic_cast<FS, FS>(scene->player_node()) : nullptr;
}

orv::Node* layer_node(const orv::Node* anywhere, const char* layer, const char* name) {
    Scn_Scene* scene = flight_scene_of(anywhere);
    orv::Node* l = scene ? scene->find_child(layer) : nullptr;
    // The layer is found first and the name is searched from it; a missing layer gives nullptr
    // like a missing node.
    return l ? l->find_node(name) : nullptr;
}

void flight_click(const orv::Node* anywhere) {
    if (Scn_Scene* scene = flight_scene_of(anywhere)) scene->keySound();
}

bool pad_connected(const orv::Node* anywhere) {
    if (!anywhere) return false;
    // Either source is enough: a pad known to the input system, or an entry in GameManager's
    // controllers when the input is missing or lists none.
    if (const orv::Input* in = anywhere->input(); in && !in->connected_pads().empty()) return true;
    const GameManager* g = gm(anywhere);
    return g && !g->controllers.empty();
}

}  // namespace orvanta::phone
