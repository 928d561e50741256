#pragma once
// xpfx: the XP gain icon. Set up, it plays its animation "fx_anim" (on its
// AnimationPlayer child) and removes itself when that has finished; without
// the animation it removes itself at once.
#include "orv/ui/control.h"

namespace orvanta {

class xpfx : public orv::Control {
    ORV_CLASS(xpfx, orv::Control)
public:
    static constexpr const char* kAnimation = "fx_anim";

protected:
    void _ready() override;
};

}  // namespace orvanta
