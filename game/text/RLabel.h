#pragma once
// The older coloured typewriter: a coloured text box whose characters come one
// per timeout of the screen's repeating timer (`timer_path`, a TypeTimer),
// while its pause clocks run per frame with the standard rule.
#include <string>

#include "game/text/typed_text.h"

namespace orvanta {

class RLabel : public TypeWriterRich {
    ORV_CLASS(RLabel, TypeWriterRich)
public:
    RLabel();
    std::string timer_path;
    // Kept for the screens that call it: the text comes from the layout.
    void _call_menu() {}

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
};

}  // namespace orvanta
