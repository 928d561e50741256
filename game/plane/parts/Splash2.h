#pragma once
// Splash2: the splash of a dropped water load hitting the ground, created by
// the fire-fighting mission at the impact point. It starts its emitters `Fx`
// and `Fx2` at set-up and removes itself once both one-shot bursts are over.
#include "orv/scene3d/node3d.h"

namespace orvanta {

class Splash2 : public orv::Node3D {
    ORV_CLASS(Splash2, orv::Node3D)
public:
    Splash2();
    ~Splash2() override;

protected:
    void _ready() override;

private:
    void burst_over();
    int bursts_left_ = 0;
};

}  // namespace orvanta
