#pragma once
// adjustScroll: the font adjuster's scroll check alone, for screens that need
// only that: on phones, for five seconds from set-up, every frame shrinks the
// shared font of each coloured text box whose text does not fit, then the
// node frees itself. It sets no typeface and no size; on desktops it does nothing.
#include "orv/node.h"

namespace orvanta {

class adjustScroll : public orv::Node {
    ORV_CLASS(adjustScroll, orv::Node)
public:
    static constexpr double kLifetime = 5.0;
    double timer() const { return timer_; }

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    bool scroll_check_ = false;
    double timer_ = 0.0;
};

}  // namespace orvanta
