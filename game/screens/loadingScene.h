#pragma once
// loadingScene: the short screen between a screen and a large one. The
// caller puts the target's path in GameManager's `goScene` and switches
// here; 0.2 s later this screen switches to the target. With a game pad
// connected it shows a hint: the flight controls for the training and map
// scenes (paths holding "Scena"), the pad's menu keys for the others.
//
// Nodes: the loading label `title` and the hint label `mssg`.
#include "orv/ui/control.h"

namespace orvanta {

class loadingScene : public orv::Control {
    ORV_CLASS(loadingScene, orv::Control)
public:
    static constexpr double kDelay = 0.2;
    double timer = 0.0;

    // The hint key for a target path ("K_PRESSB" or "K_DPAD").
    static const char* hint_key(const std::string& target);

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    bool switched_ = false;
};

}  // namespace orvanta
