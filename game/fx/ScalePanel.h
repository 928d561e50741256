#pragma once
// ScalePanel: with `scaleCentered` on, the panel grows with the window (never
// shrinks below, nor grows past five times, its laid-out size), stays centred
// horizontally and keeps its top at the same share of the window's height;
// recomputed at set-up and after each window size change. With it off the
// panel stays as laid out.
#include "game/fx/window_watch.h"
#include "orv/render/rect.h"
#include "orv/ui/control.h"

namespace orvanta {

class ScalePanel : public orv::Control {
    ORV_CLASS(ScalePanel, orv::Control)
public:
    bool scaleCentered = false;
    // The rectangle recorded at set-up (design units: pixels of the 1920 x 1080 layout).
    orv::Rect laid_out() const { return laid_out_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void refit();
    orv::Rect laid_out_;
    WindowWatch watch_;
};

}  // namespace orvanta
