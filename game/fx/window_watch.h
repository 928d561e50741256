#pragma once
// Tells when the window size changed since the last look (the fit helpers
// recompute after each change). The first look always counts as a change.
#include "game/text/scroll_fit.h"

namespace orvanta {

class WindowWatch {
public:
    // True when the size differs from the one seen last time (or on the first call).
    bool changed() {
        int w = 0, h = 0;
        window_size(w, h);
        if (w == w_ && h == h_) return false;
        w_ = w;
        h_ = h;
        return true;
    }
    float width() const { return static_cast<float>(w_); }
    float height() const { return static_cast<float>(h_); }

private:
    int w_ = -1, h_ = -1;
};

}  // namespace orvanta
