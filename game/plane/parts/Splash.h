#pragma once
// Splash: the water-crash effect under the world's `source` (children `Fx`
// and `Fx2`, particle emitters, and an explosion sound player). Hidden until
// the crash handler shows it; while shown it follows the player's plane
// (`player` under the world), and the first time it starts both emitters and
// plays its sound, once.
#include "game/plane/parts/plane_parts_util.h"
#include "orv/scene3d/node3d.h"

namespace orvanta {

class Splash : public orv::Node3D {
    ORV_CLASS(Splash, orv::Node3D)
public:
    Splash();
    ~Splash() override;

    bool started() const { return started_; }

protected:
    void _physics_process(double delta) override;

private:
    bool started_ = false;
    parts::PlayerPlaneLookup plane_;
};

}  // namespace orvanta
