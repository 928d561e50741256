#pragma once
// SmkFXexplo: explosion smoke. At set-up it starts its emitter `Fx` and
// turns itself to a random yaw, so neighbouring explosions never look alike.
//
// Scene-file property: "seed" (the yaw's random stream; without it, the game's).
#include <cstdint>

#include "orv/scene3d/node3d.h"

namespace orvanta {

class SmkFXexplo : public orv::Node3D {
    ORV_CLASS(SmkFXexplo, orv::Node3D)
public:
    SmkFXexplo();
    ~SmkFXexplo() override;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;

private:
    bool seed_given_ = false;
    int64_t seed_ = 0;
};

}  // namespace orvanta
