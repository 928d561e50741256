#pragma once
// CameraLook: the cockpit camera of the player's plane (`CG/Camera`). The
// pilot looks around by the look actions and by mouse drag; the view never
// turns to face backwards and never rolls, and the lens shifts a little with
// the flight stick so that the horizon seems to lead the plane's moves.
#include "game/node_helpers.h"
#include "orv/input.h"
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
    // The head turns the look actions ask for this tick, in the order they are made.
    struct HeadTurns {
        int count = 0;
        glm::vec3 axis[4];
        float amount[4] = {};
    };
    HeadTurns head_turns(double dt);
    void lens_shift(double dt);
    void hold_in_limits();

    // The look and stick actions, found once per input map (found again when
    // the tree's Input or its map changes).
    enum Action {
        kLookLeft,
        kLookRight,
        kLookUp,
        kLookDown,
        kStickDown,
        kStickUp,
        kStickRight,
        kStickLeft,
        kActions
    };
    KeptActions<kActions> actions_{{"look_L", "look_R", "look_up", "look_dw", "down", "up", "right", "left"}};

    // The last tick left the transform as it found it, and this is the serial
    // it had then.
    bool steady_ = false;
    uint64_t steady_serial_ = 0;
};

}  // namespace orvanta
