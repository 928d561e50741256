#pragma once
// AreaDestruc: the crash trigger of every plane (`FX/AreaDestruc`). When a
// body enters the area the plane crashes, into water when that body is named
// "water". Which bodies can enter is the area's shape and collision mask; the
// trigger is off while its monitoring or its shape is disabled (around an
// origin shift, on an AI plane's final leg, while the runway detector's
// AreaDIRT touches something).
#include "orv/physics/area_3d.h"

namespace orvanta {

// What a plane that can crash offers the trigger: the player's flight model
// and the AI planes' model implement it (the player's FS is also found
// without it).
class PlaneCrashLink {
public:
    virtual ~PlaneCrashLink() = default;
    virtual void calldestruct(bool hitw) = 0;
};

class AreaDestruc : public orv::Area3D {
    ORV_CLASS(AreaDestruc, orv::Area3D)
public:
    AreaDestruc();
    ~AreaDestruc() override;

    // The plane this trigger belongs to: two levels up (plane/FX/AreaDestruc).
    orv::Node* plane() const { return ancestor(2); }
    // What entering `body` does: the plane's crash with the water flag.
    void on_body_entered(orv::Node* body);

protected:
    void _ready() override;
};

}  // namespace orvanta
