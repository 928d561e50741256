#pragma once
// ScalePanels: keeps a panel laid out for a 1920 x 1080 window at the same
// share of any window. At the first fixed-rate update after set-up and after
// each window size change, its scale becomes W / 1920 by H / 1080 of the
// window's pixels.
//
// The engine already draws the 1920 x 1080 design space stretched over the
// whole window by exactly these factors, so in design units the panel keeps
// its laid-out rectangle; `scale()` is the panel's scale in window pixels.
#include <glm/vec2.hpp>

#include "orv/ui/control.h"

namespace orvanta {

class ScalePanels : public orv::Control {
    ORV_CLASS(ScalePanels, orv::Control)
public:
    glm::vec2 scale() const { return scale_; }
    // How many times the scale was set (the first update, then one per size change).
    int updates() const { return updates_; }

protected:
    void _physics_process(double delta) override;

private:
    glm::vec2 scale_{1.0f};
    int width_ = -1, height_ = -1;
    int updates_ = 0;
};

}  // namespace orvanta
