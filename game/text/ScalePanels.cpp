#include "game/text/ScalePanels.h"

#include "game/text/scroll_fit.h"

namespace orvanta {

// The stored size starts at -1 by -1, so the first real window size counts as a change.
void ScalePanels::_physics_process(double /*delta*/) {
    int w = 0, h = 0;
    window_size(w, h);
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    scale_ = {w / orv::kDesignWidth, h / orv::kDesignHeight};
    ++updates_;
}

}  // namespace orvanta
