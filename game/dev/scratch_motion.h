#pragma once
// The scratch motion and geometry tests, each a node of the scratch scene
// Scenes/Dev/ScratchMotion: easing toward a value, turning toward a target,
// banking in a turn, aligning to the ground, drifting with a random wind,
// a ribbon mesh, a circular outline, spawned effects and swapped cameras.
// None of them touches GameManager or the save. Console lines go to the log.
#include <string>
#include <vector>

#include "game/data/rng.h"
#include "game/dev/rules/scratch_rules.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene3d/visual_instance3d.h"

namespace orvanta {

// Eases the rotation of its child mesh "MeshInstance2", swaps its two
// cameras when "up" is released and shows the render figures on "Debug".
class Extra_Camera : public orv::Node3D {
    ORV_CLASS(Extra_Camera, orv::Node3D)
protected:
    void _physics_process(double delta) override;
};

// Spins about its own z axis at 10 degrees a second, staying in place.
class Extra_MeshInstance2 : public orv::KinematicBody3D {
    ORV_CLASS(Extra_MeshInstance2, orv::KinematicBody3D)
protected:
    void _process(double delta) override;

private:
    double elapsed_ = 0;
};

// Moves its child "obj" toward its child "target" and writes how long the
// approach took, once, when the x gap falls below 0.1.
class testeLerp : public orv::Node3D {
    ORV_CLASS(testeLerp, orv::Node3D)
public:
    double elapsed = 0;
    bool reported = false;

protected:
    void _process(double delta) override;
};

// Falls under gravity and aligns its up axis with the ground it slides on.
class testeAlign : public orv::KinematicBody3D {
    ORV_CLASS(testeAlign, orv::KinematicBody3D)
protected:
    void _physics_process(double delta) override;

private:
    glm::vec3 velocity_{0.0f};
};

// Builds a flat ribbon toward its sibling "MeshInstance2", twice.
class testes_MeshInstance : public orv::MeshInstance3D {
    ORV_CLASS(testes_MeshInstance, orv::MeshInstance3D)
protected:
    void _ready() override;

private:
    void build(orv::MeshData& data) const;
};

// Turns to face its sibling "MeshInstance2" across the ground plane at set-up.
class testeLookAt : public orv::KinematicBody3D {
    ORV_CLASS(testeLookAt, orv::KinematicBody3D)
protected:
    void _ready() override;
};

// Writes the course between its child points "P" and "Q" at set-up.
class angulo : public orv::Node3D {
    ORV_CLASS(angulo, orv::Node3D)
protected:
    void _ready() override;
};

// Sets the outline of its child "CSGPolygon" to a circle every frame. The
// engine has no extruded-polygon shape: the outline is the child's
// "polygon" value, for whatever draws it.
class polygonTrail : public orv::Node3D {
    ORV_CLASS(polygonTrail, orv::Node3D)
public:
    double lineRadius = 0.5;
    int lineResolution = 16;
    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _process(double delta) override;
};

// Eases its yaw toward the yaw that faces its sibling "target".
class rotateTowards : public orv::KinematicBody3D {
    ORV_CLASS(rotateTowards, orv::KinematicBody3D)
protected:
    void _ready() override;
    void _process(double delta) override;
};

// Turns toward its sibling "target" by the shorter side and banks into the turn.
class rotateTowards2 : public orv::KinematicBody3D {
    ORV_CLASS(rotateTowards2, orv::KinematicBody3D)
protected:
    void _ready() override;
    void _process(double delta) override;

private:
    TurnTowards turn_;
};

// Spawns the effect scene on action "cam", at most one each 0.1 s.
class testeExplo : public orv::Node3D {
    ORV_CLASS(testeExplo, orv::Node3D)
public:
    std::string effect = "Assets/Fabs/Fx/afx2_Explo";
    Rng rng;
    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _physics_process(double delta) override;

private:
    bool blocked_ = false;
    double counter_ = 0;
};

// Drifts with a random calm-wind velocity, drawn anew on action "Map".
class wind : public orv::KinematicBody3D {
    ORV_CLASS(wind, orv::KinematicBody3D)
public:
    Rng rng;
    glm::vec3 velocity() const { return velocity_; }

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void draw_velocity();
    glm::vec3 velocity_{0.0f};
};

}  // namespace orvanta
