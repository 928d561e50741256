#pragma once
// SmkFX2: the vapour of hard pulls, a particle emitter two levels below the
// player's plane (plane/FX/SmkFX2): it emits while the `down` action is held
// harder than 0.8 above 260 knots. The scenes put it at one wing tip and a
// second emitter under it at the other; both follow the same switch.
#include "orv/scene3d/cpu_particles3d.h"

namespace orvanta {

class SmkFX2 : public orv::CPUParticles3D {
    ORV_CLASS(SmkFX2, orv::CPUParticles3D)
public:
    SmkFX2();
    ~SmkFX2() override;

    orv::Node* plane() const { return ancestor(2); }

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void set_all_emitting(bool on);
};

}  // namespace orvanta
