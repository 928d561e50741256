#pragma once
// SenseSlider: the tilt sensitivity slider of the control choice's test view.
// Its range and step come from the scene; it opens at GameManager's mobSense
// (the last sensitivity of the run, 1 after the game starts) and shows its
// value in the value label beside it (`label`, a path from the slider).
#include <string>

#include "orv/ui/range.h"

namespace orvanta {

class SenseSlider : public orv::HSlider {
    ORV_CLASS(SenseSlider, orv::HSlider)
public:
    std::string label = "../Value";

    // Puts the present value on the value label.
    void show_value();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
};

}  // namespace orvanta
