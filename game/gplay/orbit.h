#pragma once
// orbit: the outside camera rig under `World` of a flight scene. A yaw pivot
// with a pitch pivot `gear` that holds the outside camera; it follows the
// plane in focus (the player's plane or an AI plane in the traffic view),
// turns by keys, stick or mouse drag, zooms by the wheel and, on phones,
// swings behind the plane by itself.
#include "orv/handle.h"
#include "orv/scene3d/node3d.h"

namespace orv {
class Camera3D;
}

namespace orvanta {

class orbit : public orv::Node3D {
    ORV_CLASS(orbit, orv::Node3D)
public:
    orbit();
    ~orbit() override;

    orv::Handle<orv::Node3D> player;  // the plane in focus
    bool dragging = false;
    double mouse_sensitivity = 0.0001;
    bool cancheck = true;

    // The outside camera, the camera under `gear` (nullptr when missing).
    orv::Camera3D* camera() const;

protected:
    void _ready() override;
    void _physics_process(double delta) override;
};

}  // namespace orvanta
