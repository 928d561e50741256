/*
 * Turns each menu call into a page number, which fill() records in page_ and types through
 * fill_box(); _ready() runs the base class's setup first and then types page 0.
 */
#include "game/panels/OfficeTerminal.h"

#include "game/panels/rules/card_pages.h"

namespace orvanta {

OfficeTerminal::OfficeTerminal() { writer.setup.click_ancestor = 6; }

void OfficeTerminal::_ready() {
    Base::_ready();
    _call_menu0();
}

void OfficeTerminal::fill(int page) {
    page_ = page;
    fill_box(*this, office_terminal_page(page, palette));
}

void OfficeTerminal::_call_menu0() { fill(0); }
void OfficeTerminal::_call_menu1() { fill(1); }
void OfficeTerminal::_call_menu2() { fill(2); }
void OfficeTerminal::_call_menu3() { fill(3); }
void OfficeTerminal::_call_menu6() { fill(6); }

}  // namespace orvanta
