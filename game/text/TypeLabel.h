#pragma once
// The older plain typewriter label: its text comes from the layout and is
// typed one character per 0.1-s tick, every frame, without pauses or gate.
#include "game/text/typed_text.h"

namespace orvanta {

class TypeLabel : public TypeWriterLabel {
    ORV_CLASS(TypeLabel, TypeWriterLabel)
public:
    TypeLabel();
};

}  // namespace orvanta
