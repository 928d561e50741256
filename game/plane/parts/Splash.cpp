/*
 * Runs the shared crash-follow helper each physics tick and starts the two emitters only in a tick
 * when that helper returns true.
 */
#include "game/plane/parts/Splash.h"

#include "game/plane/parts/plane_parts_util.h"
#include "orv/audio/audio_playback.h"

namespace orvanta {

using namespace parts;

Splash::Splash() = default;
Splash::~Splash() = default;

void Splash::_physics_process(double delta) {
    Base::_physics_process(delta);
    if (!follow_crashed_plane(this, started_, plane_)) return;
    start_particles(this, "Fx");
    start_particles(this, "Fx2");
}

}  // namespace orvanta
