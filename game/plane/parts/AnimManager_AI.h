#pragma once
// AnimManager_AI: the animation manager of an AI plane (`AnimManager` under
// the AI aircraft scene's root), a reduced copy of the player's: once per
// frame the touchdown bounce, the flap meshes, and the gear coming down once
// at the start of the AI pilot's final leg. The plane is spawned in flight
// with the gear up ("InstanceFlying").
//
// The AI plane's values are read from its flight model by name: `speed`,
// `push`, `timer_onAir`, `currentFlap` (a plane carrying the player's flight
// state is read directly), and `finalLeg` from the AI pilot (the plane's
// `AIComander`, else the plane itself).
//
// Scene-file properties: "gearFlag" and the surface paths, as the player's.
#include <string>

#include "game/plane/model/anim_rules.h"
#include "game/plane/model/flight_links.h"
#include "game/plane/parts/anim_surfaces.h"
#include "orv/animation/animation_method_target.h"
#include "orv/handle.h"
#include "orv/node.h"

namespace orv {
class AnimationPlayer;
class Node3D;
}  // namespace orv

namespace orvanta {

class AnimManager_AI : public orv::Node, public GearFlagLink, public orv::AnimationMethodTarget {
    ORV_CLASS(AnimManager_AI, orv::Node)
public:
    AnimManager_AI();
    ~AnimManager_AI() override;

    int gearFlag = 1;
    bool grounded = false;
    bool door_is_up = true;
    bool bouncing = false;
    double flapTarget = 0;
    double angleFlap = 0;
    BounceState bounce;
    SurfacePaths paths;

    int gear_flag() const override { return gearFlag; }
    bool manager_grounded() const override { return grounded; }
    void _gear_is_up() { gearFlag = 1; }
    void _gear_is_down() { gearFlag = 0; }
    bool call_animation_method(std::string_view method, const orv::Value& args) override;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    // The plane's values this manager needs, from whichever model flies it.
    struct PlaneValues {
        double speed = 0, push = 0, timer_onAir = 99, currentFlap = 0;
        bool finalLeg = false;
    };
    PlaneValues read_plane() const;

    orv::Handle<orv::Node3D> plane_;
    orv::Handle<orv::AnimationPlayer> player_;
    orv::Handle<orv::Node> pilot_;
    PlaneSurfaces surfaces_;
};

}  // namespace orvanta
