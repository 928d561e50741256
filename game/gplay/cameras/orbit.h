#pragma once
// orbit: the outside camera rig under `World` of a flight scene. A yaw pivot
// with a pitch pivot `gear` that holds the outside camera; it follows the
// plane in focus (the player's plane or an AI plane in the traffic view),
// turns by keys, stick or mouse drag, zooms by the wheel and, on phones,
// swings behind the plane by itself.
#include "game/node_helpers.h"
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
    // The pitch pivot `gear` (nullptr when missing).
    orv::Node3D* pitch_pivot() const;
    // True while the plane in focus is the player's own plane.
    bool focus_is_player() const;

    // Zoom limits of the wheel, degrees of field of view.
    static constexpr double kFovMin = 20.0;
    static constexpr double kFovMax = 80.0;
    // Pitch the phone's auto-trail settles at, degrees.
    static constexpr double kTrailPitch = -12.0;

    // Scene files and other scripts may set "cancheck", "dragging" and
    // "mouse_sensitivity" by name.
    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;
    void _input(orv::InputEvent& event) override;
    void _unhandled_input(orv::InputEvent& event) override;

private:
    void follow_focus();
    void trail_behind(double dt);
    void clear_ai_focus();
    void steer_by_keys(double dt);

    bool found_ = false;  // the player's plane has been found once
    KeptActions<2> look_keys_{{"look_R", "look_L"}};
};

}  // namespace orvanta
