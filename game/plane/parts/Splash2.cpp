/*
 * Starts the emitters at set-up, counts the one-shot ones and frees the node when the last of them
 * reports its end.
 */
#include "game/plane/parts/Splash2.h"

#include "game/plane/parts/plane_parts_util.h"
#include "orv/scene3d/cpu_particles3d.h"

namespace orvanta {

using namespace parts;

Splash2::Splash2() = default;
Splash2::~Splash2() = default;

void Splash2::_ready() {
    Base::_ready();
    for (const char* name : {"Fx", "Fx2"}) {
        if (!start_particles(this, name)) continue;
        auto* fx = static_cast<orv::CPUParticles3D*>(find_child(name));
        if (!fx->one_shot) continue;  // a looping splash stays until its owner frees it
        ++bursts_left_;
        fx->finished.connect(this, [this] { burst_over(); });
    }
}

void Splash2::burst_over() {
    // Two one-shot bursts take the count from 2 to 1 to 0, and only 0 frees the node.
    if (--bursts_left_ == 0) queue_free();
}

}  // namespace orvanta
