/*
 * Keeps a visible splash effect at the player's plane and starts its sound and two particle nodes
 * once.
 */
#include "game/plane/Splash.h"

#include "orv/audio/audio_playback.h"

#include "game/plane/plane_parts_util.h"

namespace orvanta {

using namespace parts;

Splash::Splash() = default;
Splash::~Splash() = default;

void Splash::_physics_process(double delta) {
    Base::_physics_process(delta);
    if (!is_visible_in_tree()) return;
    if (const orv::Node3D* plane = player_plane_of(this)) set_global_position(plane->global_position());
    if (started_) return;
    // Nothing here clears the flag, so hiding and showing the node again does not replay them.
    started_ = true;
    if (orv::AudioPlayback* snd = first_sound_player(this)) snd->play();
    start_particles(this, "Fx");
    start_particles(this, "Fx2");
}

}  // namespace orvanta
