#pragma once
// SmkFX: the touchdown smoke under the player's plane's `FX`, an area at the
// wheels with the smoke emitter `Fx`. Every touchdown smokes for a second and
// plays the touchdown sound of the plane's `Sounds` once, after more than 2 s
// in the air and never in the flight scene's first 5 s.
#include "game/plane/model/plane_fx_rules.h"
#include "orv/handle.h"
#include "orv/physics/area_3d.h"

namespace orv {
class CPUParticles3D;
}

namespace orvanta {

class SmkFX : public orv::Area3D {
    ORV_CLASS(SmkFX, orv::Area3D)
public:
    SmkFX();
    ~SmkFX() override;

    // The plane: two levels up (plane/FX/SmkFX).
    orv::Node* plane() const { return ancestor(2); }
    const TouchdownSmoke& smoke() const { return smoke_; }
    bool smoke_on() const;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    TouchdownSmoke smoke_;
    orv::Handle<orv::CPUParticles3D> fx_;
    orv::Handle<orv::Node> sounds_;
};

}  // namespace orvanta
