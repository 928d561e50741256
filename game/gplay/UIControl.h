#pragma once
// UIControl: the cockpit HUD controller, on the node `UIControl` under
// `CanvasTop` of every flight scene. It owns the NAV panel and its keypad
// (the four navigation fields and the accept operation that commits them into
// GameManager), the per-frame ATC compliance test, and the handlers of the
// cockpit's on-screen buttons and the phone throttle slider.
#include <string>

#include "orv/handle.h"
#include "orv/ui/control.h"

namespace orv {
class HSlider;
}

namespace orvanta {

class UIControl : public orv::Control {
    ORV_CLASS(UIControl, orv::Control)
public:
    UIControl();
    ~UIControl() override;

    // The four fields as shown: ADF, course (degrees), altitude (feet), heading (degrees).
    std::string adfString, courseString, altString, hdgString;
    // The NAV button's enabled state is refreshed on the next frame.
    bool canCheck = true;
    bool uiPushing = false;
    orv::Handle<orv::HSlider> push_slider;

    // The accept operation of the NAV keypad: commits the four fields.
    void accept();
    // Opens or closes the NAV panel (NAV button and the "ADF" action).
    void adf_set();

protected:
    void _ready() override;
    void _process(double delta) override;
};

}  // namespace orvanta
