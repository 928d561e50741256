#pragma once
// resizeSprites: draws a picture (a map picture) at a scale that follows the
// window's height: H x k / 1080, k = 4, or 8 on phones for the map picture of
// a map panel (`mapPicture`). With `repos` on, the picture is centred at
// (W x reposX / 1920 + 0.1 H, H x reposY / 1080); otherwise it keeps the
// centre it was laid out with. Recomputed at set-up and after each window size
// change. The pointer entering the picture's panel (its parent) shows the
// picture's child "0/info"; leaving hides it.
#include "game/fx/window_watch.h"
#include "orv/ui/controls.h"

namespace orvanta {

class resizeSprites : public orv::TextureRect {
    ORV_CLASS(resizeSprites, orv::TextureRect)
public:
    bool repos = false;
    double reposX = 450.0;
    double reposY = 450.0;
    bool mapPicture = false;

    // The scale in force (window pixels per picture pixel).
    float scale() const { return scale_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void refit();
    void show_info(bool on);
    float scale_ = 1.0f;
    glm::vec2 centre_{0.0f};
    WindowWatch watch_;
};

}  // namespace orvanta
