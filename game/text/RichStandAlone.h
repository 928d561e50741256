#pragma once
// The stand-alone coloured text box: its text comes from the layout and types
// (0.01-s ticks, standard pauses) while the owner panel is shown. Hiding the
// owner hides the text but keeps the tick clock running; an owner that does
// not resolve leaves the text as laid out, never typed.
#include <string>

#include "game/text/typed_text.h"

namespace orvanta {

class RichStandAlone : public TypeWriterRich {
    ORV_CLASS(RichStandAlone, TypeWriterRich)
public:
    RichStandAlone();
    void _call_text(const std::string& /*texto*/) {}
};

}  // namespace orvanta
