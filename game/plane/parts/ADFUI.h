#pragma once
// ADFUI: the HUD's 2D beacon dial (`adf_ui`), an element of the HUD's left
// column that the gauges drive on phones in cargo flights: the card `base`
// turns with the heading and carries the needles `pointer` and `course`.
// Outside cargo flights it frees itself at set-up. In cargo flights it sizes
// its card `base` (and the fixed `glass` over it) to the window: height x
// 1.2 / 1080 on both axes, on its first frame and after every window resize,
// and grows its own height so that its frame holds the card.
#include "game/fx/window_watch.h"
#include "orv/handle.h"
#include "orv/ui/control.h"
#include "orv/ui/node2d.h"

namespace orvanta {

class ADFUI : public orv::Control {
    ORV_CLASS(ADFUI, orv::Control)
public:
    ADFUI();
    ~ADFUI() override;

    // The card's scale for a window `height` pixels high.
    static float card_scale(float height) { return height * 1.2f / 1080.0f; }

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    orv::Handle<orv::Node2D> base_, glass_;
    WindowWatch window_;
};

}  // namespace orvanta
