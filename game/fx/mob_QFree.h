#pragma once
// mob_QFree: heavy scenery that Android devices go without. At set-up, when
// GameManager's `droid` is set, the object frees itself at the end of the frame.
#include "orv/scene3d/node3d.h"

namespace orvanta {

class mob_QFree : public orv::Node3D {
    ORV_CLASS(mob_QFree, orv::Node3D)

protected:
    void _ready() override;
};

}  // namespace orvanta
