#pragma once
// Pivot: the plane-view rig of the hangar and pre-flight scenes (`Pivot`
// under their `World`). A pivot with a pitch pivot `gear` that holds the
// camera; the stick turns it, a mouse drag spins the rig itself, the wheel
// zooms. The pre-flight scene clears `canDrag` while its map panel is open.
#include "orv/scene3d/node3d.h"

namespace orv {
class Camera3D;
}

namespace orvanta {

class Pivot : public orv::Node3D {
    ORV_CLASS(Pivot, orv::Node3D)
public:
    Pivot();
    ~Pivot() override;

    bool dragging = false;
    double mouse_sensitivity = 0.008;  // radians per pixel of drag
    bool canDrag = true;

    static constexpr double kFovMin = 30.0;
    static constexpr double kFovMax = 90.0;

    orv::Node3D* pitch_pivot() const;
    // The rig's camera (under `gear`), nullptr when missing.
    orv::Camera3D* camera() const;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _physics_process(double delta) override;
    void _input(orv::InputEvent& event) override;
};

}  // namespace orvanta
