#pragma once
// followPlayer: a node beside a scene's 3D view that stays on the plane shown
// in it. At set-up it takes the node `SJ100K` inside the scene's view; every
// physics step it moves to that node's world position.
#include "orv/handle.h"
#include "orv/scene3d/node3d.h"

namespace orvanta {

class followPlayer : public orv::Node3D {
    ORV_CLASS(followPlayer, orv::Node3D)
public:
    followPlayer();
    ~followPlayer() override;

    static constexpr const char* kFollowedName = "SJ100K";
    orv::Handle<orv::Node3D> followed;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void find_followed();
};

}  // namespace orvanta
