#pragma once
// CameraLook: the cockpit camera of the player's plane (`CG/Camera`). The
// pilot looks around by the look actions and by mouse drag; the view never
// turns to face backwards and never rolls, and the lens shifts a little with
// the flight stick so that the horizon seems to lead the plane's moves.
#include "orv/scene3d/camera3d.h"

namespace orvanta {

class CameraLook : public orv::Camera3D {
    ORV_CLASS(CameraLook, orv::Camera3D)
public:
    CameraLook();
    ~CameraLook() override;

    bool dragging = false;
    double mouse_sensitivity = 0.002;  // radians per pixel of drag
    // Where the lens shift is heading (the stick's deflection, scaled).
    double v_target = 0.0;
    double h_target = 0.0;

protected:
    void _physics_process(double delta) override;
    void _input(orv::InputEvent& event) override;
    void _unhandled_input(orv::InputEvent& event) override;

private:
    void head_look(double dt);
    void lens_shift(double dt);
    void hold_in_limits();
};

}  // namespace orvanta
