#pragma once
// SDW: the ground-crash effect (the world's `source/BRND`): fire and smoke
// emitters as children and an explosion sound player. Hidden until the crash
// handler shows it; while shown it follows the player's plane (`player`
// under the world) and plays its sound once, the first time. Its emitters
// run on their own (they move with it).
//
// Scene-file property "effects": scene paths instanced once at the crash
// spot the first time it is shown (self-running explosions), added beside it.
#include <string>
#include <vector>

#include "game/plane/parts/plane_parts_util.h"
#include "orv/scene3d/node3d.h"

namespace orvanta {

class SDW : public orv::Node3D {
    ORV_CLASS(SDW, orv::Node3D)
public:
    SDW();
    ~SDW() override;

    std::vector<std::string> effects;
    bool started() const { return started_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _physics_process(double delta) override;

private:
    void spawn_effects();
    bool started_ = false;
    parts::PlayerPlaneLookup plane_;
};

}  // namespace orvanta
