#pragma once
// Specs: the plane shop's spec sheet. It types the seven figures of the plane
// on display (weight, length, seats, top speed, engine, durability, fuel),
// read from the screen root's "idplane", at its own set-up and whenever the
// shop shows another plane.
#include "game/text/typed_text.h"

namespace orvanta {

class Specs : public TypeWriterRich {
    ORV_CLASS(Specs, TypeWriterRich)
public:
    // Rewrites the sheet for the plane on display and types it from the start.
    void _call_specs();

protected:
    void _ready() override;
};

}  // namespace orvanta
