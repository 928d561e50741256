#pragma once
// Dispenser: the water bomber's water tank, a child of the plane (`FS`).
// Each press of `water` or `brake` in the air drops one of seven loads: a
// `waterLoad2` body created under the world at the plane's place, with the
// plane's speed, while the spray under the plane starts and the water sound
// plays. The fire mission refills it on the ground; it never refills itself.
//
// Children: `waterLoad` with the emitters `Fx` and `Fx2`, the sound player
// `AudioWater`. Property: "loads".
#include "game/plane/model/water_rules.h"
#include "orv/handle.h"
#include "orv/scene3d/node3d.h"

namespace orvanta {

class FS;

class Dispenser : public orv::Node3D {
    ORV_CLASS(Dispenser, orv::Node3D)
public:
    static constexpr const char* kLoadScene = "Scenes/TerrainNodes/waterLoad2";
    static constexpr double kSoundFallDbPerSecond = 15.0;
    static constexpr double kSoundStopAfter = 2.0;

    int loads = kFullLoads;
    bool dispensing = false, canDispense = false;

    // The plane as last remembered: speed, place and turn in the World's own
    // space (so an origin shift in between does not move a drop).
    double remembered_speed() const { return speed_; }
    const orv::Transform3D& remembered_place() const { return place_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void remember(const FS& plane);
    void drop_one();
    void sound(bool armed, double delta);

    orv::Handle<FS> plane_;
    double speed_ = 0;
    orv::Transform3D place_;
    double sound_clock_ = 0;
};

}  // namespace orvanta
