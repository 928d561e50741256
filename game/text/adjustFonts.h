#pragma once
// adjustFonts: at its screen's set-up gives the seven shared fonts the
// typeface of the current language and their sizes: fixed sizes on desktops,
// sizes scaled by the screen factor on phones. On phones it then runs the
// scroll check every frame for five seconds (shrinking boxes whose text does
// not fit) and frees itself; a window size change within that time sets the
// sizes again from the set-up measurement, so sizes never compound.
#include "game/text/rules/font_choice.h"
#include "orv/node.h"

namespace orvanta {

class adjustFonts : public orv::Node {
    ORV_CLASS(adjustFonts, orv::Node)
public:
    static constexpr double kLifetime = 5.0;

    double timer() const { return timer_; }
    bool scroll_check() const { return scroll_check_; }
    // The screen factor measured at set-up (phones).
    double factor() const { return factor_; }

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    bool mobile_ = false;
    bool scroll_check_ = false;
    double timer_ = 0.0;
    double factor_ = 1.0;
    int width_ = 0, height_ = 0;
};

}  // namespace orvanta
