#pragma once
// waterLoad2: one dropped water load, a body moved by code. Every tick its
// velocity is set afresh: forward along its own z axis with the plane's
// speed (the plane's own formula, x 1.3) and down at 400 x 1.3 per tick
// time; it slides along what it touches. Each body entering its area `Area`
// puts a splash into the world at its place; 2 s after the first it removes
// itself. Property: "speed" (the plane's speed, the flight model's units).
#include "orv/physics/kinematic_body_3d.h"

namespace orvanta {

class waterLoad2 : public orv::KinematicBody3D {
    ORV_CLASS(waterLoad2, orv::KinematicBody3D)
public:
    static constexpr const char* kSplashScene = "Assets/Fabs/Fx/Splash2";
    static constexpr double kLifeAfterTouch = 2.0;

    double speed = 0;
    bool touched() const { return touched_; }
    // The velocity of one tick of length dt.
    glm::vec3 tick_velocity(double dt) const;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void splash();
    bool touched_ = false;
    double clock_ = 0;
};

}  // namespace orvanta
