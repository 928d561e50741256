#pragma once
// AboutLabel: the plane shop's about text. It types the translation of the
// key "K_" + the NAME of the plane on display (one text per aircraft) at its
// own set-up and whenever the shop shows another plane.
#include "game/text/typed_text.h"

namespace orvanta {

class AboutLabel : public TypeWriterRich {
    ORV_CLASS(AboutLabel, TypeWriterRich)
public:
    void _call_about();

protected:
    void _ready() override;
};

}  // namespace orvanta
