#pragma once
// PassByCam: the fly-by camera under `World` of a flight scene. It binds the
// player's plane once the flight scene has placed it and, while current,
// turns to watch it pass. The flight scene places it ahead of the plane.
#include "orv/handle.h"
#include "orv/scene3d/camera3d.h"

namespace orvanta {

class PassByCam : public orv::Camera3D {
    ORV_CLASS(PassByCam, orv::Camera3D)
public:
    PassByCam();
    ~PassByCam() override;

    bool canfind = false;
    orv::Handle<orv::Node3D> target;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _physics_process(double delta) override;
};

}  // namespace orvanta
