#pragma once
// OfficeTerminal: the office's text box. It types one page at a time (main
// page, airline list, character, settings, tips); the office calls the page it
// shows. Its typing click is the player among the children of its 6th
// ancestor (the office screen as laid out).
#include "game/text/typed_text.h"

namespace orvanta {

class OfficeTerminal : public TypeWriterRich {
    ORV_CLASS(OfficeTerminal, TypeWriterRich)
public:
    OfficeTerminal();
    void _call_menu0();  // "Office [Options]": 1, 2, 3, 4, 6 and 8
    void _call_menu1();  // the seven airlines, 8 cancel
    void _call_menu2();  // character page
    void _call_menu3();  // settings page
    void _call_menu6();  // tips page
    // The page last filled (0, 1, 2, 3 or 6).
    int page() const { return page_; }

protected:
    void _ready() override;

private:
    void fill(int page);
    int page_ = 0;
};

}  // namespace orvanta
