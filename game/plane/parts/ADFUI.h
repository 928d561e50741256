#pragma once
// ADFUI: the HUD's 2D beacon dial (`adf_ui`), which the gauges drive on
// phones in cargo flights. Outside cargo flights it frees itself at set-up.
// In cargo flights it sizes its card `base` to the window: height x 1.2 /
// 1080 on both axes, on its first frame and after every window resize.
#include "game/fx/window_watch.h"
#include "orv/handle.h"
#include "orv/ui/node2d.h"

namespace orvanta {

class ADFUI : public orv::Node2D {
    ORV_CLASS(ADFUI, orv::Node2D)
public:
    ADFUI();
    ~ADFUI() override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    orv::Handle<orv::Node2D> base_;
    WindowWatch window_;
};

}  // namespace orvanta
