#pragma once
// ViewportPixelation: the script of the flight scene's 3D render target (the
// SubViewport that holds `World`). It draws the world at a fraction s of the
// window's size (the game's pixelated look, shown enlarged by its container)
// and, during the first 30 s of a flight, watches the frame rate: a mean
// below 12 hides the clouds (`World/CloudsScene`), emits `lowFPS` for the
// scenery to lighten itself, and frees the vegetation groups (every
// MultiMeshInstance3D directly under `World/source`). It fires at most once.
#include <functional>
#include <glm/vec2.hpp>

#include "game/fx/pixelation.h"
#include "orv/scene3d/sub_viewport.h"
#include "orv/signal.h"

namespace orvanta {

class ViewportPixelation : public orv::SubViewport {
    ORV_CLASS(ViewportPixelation, orv::SubViewport)
public:
    orv::Signal<> lowFPS;

    // The render scale computed at set-up.
    double s = 1.0;
    // The watch's state (media, counterTimer, canCheck, ...).
    FpsWatch watch;
    double media() const { return watch.media; }
    double counterTimer() const { return watch.counterTimer; }
    bool canCheck() const { return watch.canCheck; }

    // Where readings come from (tests replace them): the running engine's
    // frames per second and drawable size (the OS window size without one).
    std::function<double()> fps_source;
    std::function<glm::ivec2()> window_source;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void fall_back();
    glm::ivec2 window_pixels() const;
    bool size_pending_ = true;
    glm::ivec2 seen_window_{-1, -1};
};

}  // namespace orvanta
