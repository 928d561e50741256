#pragma once
// Stand-alone typing labels: the text comes from the layout and types while
// the owner panel (path_to_Owner) is shown. Hiding the owner clears the text
// and the tick clock; showing it again retypes from the first character.
// LabelStandAlone ticks every 0.01 s (one character per frame),
// LabelStdAloneLocal every 0.05 s. Both start empty.
#include <string>

#include "game/text/typed_text.h"

namespace orvanta {

class LabelStandAlone : public TypeWriterLabel {
    ORV_CLASS(LabelStandAlone, TypeWriterLabel)
public:
    LabelStandAlone();
    // The text comes from the layout: this has no effect.
    void _call_text(const std::string& /*texto*/) {}
};

class LabelStdAloneLocal : public TypeWriterLabel {
    ORV_CLASS(LabelStdAloneLocal, TypeWriterLabel)
public:
    LabelStdAloneLocal();
    void _call_text(const std::string& /*texto*/) {}
};

}  // namespace orvanta
