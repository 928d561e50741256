#pragma once
// PictureFitter: keeps a picture fitted to the window's shape. At the first
// frame after set-up and after each window size change, the picture's right
// edge stays at the window's right edge and its left edge and width follow
// the window's aspect (fit::fitted_picture); its height and vertical place
// stay as laid out.
#include "game/fx/window_watch.h"
#include "orv/ui/controls.h"

namespace orvanta {

class PictureFitter : public orv::TextureRect {
    ORV_CLASS(PictureFitter, orv::TextureRect)

protected:
    void _process(double delta) override;

private:
    WindowWatch watch_;
};

}  // namespace orvanta
