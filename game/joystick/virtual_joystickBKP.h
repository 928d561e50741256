#pragma once
// virtual_joystickBKP: the older phone thumb stick, kept beside the live
// VirtualJoystick and instanced in its place on the flight HUD when a
// developer picks it. The finger, the knob's output, the label that moves the
// stick and the visibility rule are the live stick's; it differs in:
//
// - size: its scale is (window width / 1920) x 0.8, the dead and clamp zones
//   stay at their configured sizes whatever the scale, and the ring's radius
//   (both axes) is measured once at set-up, before the stick is scaled; the
//   ring's centre for the touches is the ring's top-left corner plus that
//   radius;
// - touches: judged by the stick's rectangle (edges included) and the ring
//   alone, whether the stick is shown or hidden and whatever is drawn over it;
// - a lift of the finger also releases the four configured actions
//   ("action_left" .. "action_down", "ui_left" .. "ui_down" by default) when
//   "use_input_actions" is on;
// - steering: pitch = -y and roll = x, each within -1..1; the pitch goes to the
//   plane as `up`/`down` at the strength of its own curve pitchAccelTHUMB, in the
//   air too; in the air within 80 degrees of bank it eases the plane's bank
//   (dt x 0.5) and pitch (dt x 0.25) toward the targets and turns it by the
//   flight model's bank turn rate; in a steeper bank it rolls with `left` and
//   `right` and, while centred, rolls back toward level; on the ground it rolls
//   with `left` and `right` as the live stick does. Every strength it hands
//   the input map lies within 0..1;
// - a readout `Label3/Label2` of the output ("X: 0.5 | Y: -0.25"), made
//   above the stick when the scene has none.
//
// Scene-file properties besides the live stick's: "joystick_mode" (the same
// setting as "mode"), "use_input_actions", "action_left", "action_right",
// "action_up", "action_down". The clamp zone's default is 75. Read by other
// scripts: "bnkDif" (the bank's distance from its target, a share of 45
// degrees, 0..1) and "base_radius".
#include <memory>
#include <string>

#include "game/joystick/VirtualJoystick.h"

namespace orv {
class Label;
}

namespace orvanta {

class virtual_joystickBKP : public VirtualJoystick {
    ORV_CLASS(virtual_joystickBKP, VirtualJoystick)
public:
    static constexpr float kDefaultClampzone = 75.0f;

    virtual_joystickBKP();

    bool use_input_actions = true;
    std::string action_left = "ui_left";
    std::string action_right = "ui_right";
    std::string action_up = "ui_up";
    std::string action_down = "ui_down";

    double bnkDif = 0.0;

    // Half of the ring's size as laid out, measured at set-up.
    glm::vec2 base_radius() const { return radius_; }

    void reset() override;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;

    float scale_for(int w, int h) const override;
    stick::Zones zones_at(float factor) const override;
    glm::vec2 base_centre() const override;
    float ring_radius() const override { return radius_.x; }
    bool on_stick(glm::vec2 p) const override;
    bool hears_touches() const override { return true; }
    bool touch_free_at(glm::vec2) const override { return true; }
    void fly(double delta) override;

private:
    void make_readout();

    glm::vec2 radius_{0.0f};
    std::shared_ptr<const orv::Curve> bank_curve_, pitch_curve_;
    bool curves_loaded_ = false;
    orv::Handle<orv::Label> readout_;
};

}  // namespace orvanta
