#pragma once
// ControllerSwitch: the main menu's two-button switch (`OnBTN`, `OffBTN`) for
// whether a game controller flies the plane on a phone (GameManager's
// umobCTRL). The menu sets the value from the connected pads each time it
// opens; the switch changes it after that, so the choice holds into the
// flight. The button of the present value is highlighted, the other dimmed.
// It shows only on phones.
#include "orv/ui/control.h"

namespace orv {
class Button;
}

namespace orvanta {

class ControllerSwitch : public orv::Control {
    ORV_CLASS(ControllerSwitch, orv::Control)
public:
    void switch_on();   // OnBTN
    void switch_off();  // OffBTN
    // Gives the two buttons the looks of the present value.
    void restyle();

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void set_value(bool on);
    void click();

    int styled_ = -1;  // the value the looks show (-1: none yet)
};

}  // namespace orvanta
