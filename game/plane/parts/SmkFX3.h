#pragma once
// SmkFX3: the runway detector under the player's plane's `FX`, an area whose
// collision mask sees runway bodies only, with the dust emitter `Fx`. Every
// frame it tells the flight model whether the plane rolls on a runway
// (`on_runway`: exactly one runway body under it), and rolling slowly off the
// runway or on its belly it raises dust, rumbles the cockpit camera and cuts
// the throttle to 0 once a second. In a world without any runway body (a
// bare stage) there is nothing to be off: only a belly landing raises dust. It also switches the crash
// trigger's first shape off while the sibling area `AreaDIRT` touches a body.
//
// Scene-file property: "seed" (the rumble's random stream; without it the
// stream is seeded from the game's).
#include <cstdint>

#include "game/data/rng.h"
#include "game/plane/model/plane_fx_rules.h"
#include "orv/handle.h"
#include "orv/physics/area_3d.h"

namespace orv {
class Camera3D;
class CPUParticles3D;
}  // namespace orv

namespace orvanta {

class SmkFX3 : public orv::Area3D {
    ORV_CLASS(SmkFX3, orv::Area3D)
public:
    SmkFX3();
    ~SmkFX3() override;

    // The plane: two levels up (plane/FX/SmkFX3).
    orv::Node* plane() const { return ancestor(2); }
    bool dust_on() const;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void set_crash_shape(bool enabled);
    int gear_flag() const;
    // Looks for a body this area could see anywhere in the world (once found
    // it is assumed to stay; until then it looks again every second).
    bool runways_in_world(double delta);

    RunwayDetector detector_;
    Rng rng_;
    bool seed_given_ = false;
    int64_t seed_ = 0;
    bool runways_seen_ = false;
    double runway_search_timer_ = 1.0;
    orv::Handle<orv::CPUParticles3D> fx_;
    orv::Handle<orv::Camera3D> camera_;
    orv::Handle<orv::Area3D> crash_area_;
    orv::Handle<orv::Node> anim_;
};

}  // namespace orvanta
