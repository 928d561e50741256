#pragma once
// What the phone control choice calls on the HUD's thumb stick (`Virtual
// joystick`): the stick's script derives from it, the choice finds the node
// by name and cross-casts it, so neither needs the other's code.
namespace orvanta {

class StickLink {
public:
    virtual ~StickLink() = default;
    // Shows or hides the stick by the phone's control mode: shown only on a
    // phone steered by the stick (GameManager's umobCTRL and the flight
    // scene's usingVStick both true).
    virtual void set_visivel() = 0;
};

}  // namespace orvanta
