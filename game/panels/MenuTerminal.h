#pragma once
// MenuTerminal: the main menu's terminal text. A typing coloured box (0.01-s
// ticks, standard pauses, the screen's typing click) that types the menu page
// at its set-up and again whenever the menu calls _call_menu ("clear").
#include "game/text/typed_text.h"

namespace orvanta {

class MenuTerminal : public TypeWriterRich {
    ORV_CLASS(MenuTerminal, TypeWriterRich)
public:
    // Clears the box and types the banner and the numbered menu from the start.
    void _call_menu();

protected:
    void _ready() override;
};

}  // namespace orvanta
