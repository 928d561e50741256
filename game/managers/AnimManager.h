#pragma once
// AnimManager: a developer experiment from the early work on the plane's
// moving parts, not the plane's animation manager (that is AnimManagerK,
// whose node the plane scenes also name "AnimManager"). Put inside a plane
// scene (the developer scene "Scenes/Dev/FlapExperiment"), from the start it
// swings the left flap down about its own x axis until it stands at -80
// degrees, and does nothing else: no input, no other part moved.
//
// Scene-file properties: the node paths (from this node) of the wheels
// roda_L, roda_R, roda_C, the ailerons aileron_L, aileron_R, the flaps flap_L,
// flap_R and the elevators profund_L, profund_R. All nine are looked up at
// set-up, as are the parent plane's collision shapes Collision_C, Collision_L,
// Collision_R and CollisionMain; only flap_L is ever moved.
#include <array>
#include <string>

#include "orv/handle.h"
#include "orv/node.h"

namespace orv {
class Node3D;
}

namespace orvanta {

class AnimManager : public orv::Node {
    ORV_CLASS(AnimManager, orv::Node)
public:
    static constexpr std::array<const char*, 9> kPartNames = {
        "roda_L", "roda_R", "roda_C", "aileron_L", "aileron_R", "flap_L", "flap_R", "profund_L", "profund_R"};
    static constexpr std::array<const char*, 4> kShapeNames = {"Collision_C", "Collision_L", "Collision_R",
                                                               "CollisionMain"};

    std::array<std::string, 9> paths;

    // The parts and shapes found at set-up.
    orv::Node3D* part(size_t i) const { return parts_[i].get(); }
    orv::Node* shape(size_t i) const { return shapes_[i].get(); }
    orv::Node3D* flap_L() const { return part(5); }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    std::array<orv::Handle<orv::Node3D>, 9> parts_;
    std::array<orv::Handle<orv::Node>, 4> shapes_;
};

}  // namespace orvanta
