#pragma once
// BTNController: the on-screen touch pad of the phone controls layer. One
// tracked touch on its rectangle presses one of the flight actions at full
// strength by where it lies: the top band (0.33 of the height) `up`, the
// bottom band (from 0.66) `down`, in between the left half `left` and the
// right half `right`. Sliding the finger switches the action; lifting it
// releases all four. Its child buttons (stickPush, stickLeft, stickRight,
// stickPull) are only its picture: the pad takes the touches before they do.
//
// It hides itself at set-up, for good on a device without a touch screen;
// the control choice shows it. A hidden pad takes no touch.
#include <optional>
#include <string>

#include "game/gplay/phone/rules/phone_rules.h"
#include "orv/ui/control.h"

namespace orvanta {

class BTNController : public orv::Control {
    ORV_CLASS(BTNController, orv::Control)
public:
    // The action names of the four bands (scene settings).
    std::string left = "left", right = "right", up = "up", down = "down";

    bool is_pressed() const { return pressed_; }
    // The index of the tracked touch, -1 when none is tracked.
    int touch_index() const { return index_; }
    // False on a device without a touch screen: the pad never shows there.
    bool usable() const { return usable_; }
    // Shows the pad (the control choice's on-screen buttons); nothing on a
    // device without a touch screen.
    void show_pad();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _input(orv::InputEvent& event) override;

private:
    const std::string& action_of(phone::PadBand band) const;
    void apply(phone::PadBand band);
    void release_all();

    int index_ = -1;
    bool pressed_ = false;
    bool usable_ = true;
    std::optional<phone::PadBand> band_;
};

}  // namespace orvanta
