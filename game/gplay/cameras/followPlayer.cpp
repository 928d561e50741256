#include "game/gplay/cameras/followPlayer.h"

#include "orv/log.h"

namespace orvanta {

followPlayer::followPlayer() = default;
followPlayer::~followPlayer() = default;

void followPlayer::find_followed() {
    // The followed node sits somewhere inside the scene (in its 3D view), so
    // the whole scene under our parent is searched.
    orv::Node* scene = parent();
    auto* n = scene ? dynamic_cast<orv::Node3D*>(scene->find_node(kFollowedName)) : nullptr;
    if (n) followed = n->handle_as<orv::Node3D>();
}

void followPlayer::_ready() {
    find_followed();
    if (!followed.valid())
        orv::log_info(std::string("followPlayer: no ") + kFollowedName + " in the scene yet");
}

void followPlayer::_physics_process(double) {
    // A scene may add the followed plane after set-up: look again until it is there.
    if (!followed.valid()) find_followed();
    if (orv::Node3D* n = followed.get()) set_global_position(n->global_position());
}

}  // namespace orvanta
