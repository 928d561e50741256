#pragma once
// FS3: the early test flyer, a code-moved body for trying out a plane in a
// 3D scene (rules/test_flyer_rules.h). It reads the actions "acel",
// "desacel", "up", "down", "left" and "right" every rendered frame and links
// to no other node. Scene-file settings: "gravity", "speed", "rot_speed".
#include "game/bkp/rules/test_flyer_rules.h"
#include "orv/physics/kinematic_body_3d.h"

namespace orvanta {

class FS3 : public orv::KinematicBody3D {
    ORV_CLASS(FS3, orv::KinematicBody3D)
public:
    // Settings (the scene may override them).
    glm::vec3 gravity{0.0f, -10.0f, 0.0f};
    double speed = 400;
    double rot_speed = 0.85;
    glm::vec3 velocity{0.0f};

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _process(double delta) override;
};

}  // namespace orvanta
