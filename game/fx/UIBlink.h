#pragma once
// UIBlink: a highlight over the control the training tutorial is talking
// about. It is invisible (opacity 0) until the flight scene's tutorial panel
// TuTorialPanel is found; then, while the tutorial's instruct_STEP is one of
// `steps` and its subCounter equals this blinker's, the opacity is a sawtooth
// falling from 0.7 to 0 at 1 per second; otherwise it is 0.
#include <vector>

#include "orv/handle.h"
#include "orv/ui/control.h"

namespace orvanta {

class UIBlink : public orv::Control {
    ORV_CLASS(UIBlink, orv::Control)
public:
    static constexpr double kFadeTop = 0.7;
    std::vector<int> steps{1};
    int subCounter = 0;

    double opacity() const { return modulate().a; }
    orv::Node* tutorial() const { return tutorial_.get(); }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void set_opacity(double a);
    orv::Handle<orv::Node> tutorial_;
    double fade_ = 0.0;
};

}  // namespace orvanta
