/*
 * Runs the base set-up first, then fills the box with the menu page.
 */
#include "game/panels/MenuTerminal.h"

#include "game/panels/rules/card_pages.h"

namespace orvanta {

void MenuTerminal::_ready() {
    Base::_ready();
    _call_menu();
}

void MenuTerminal::_call_menu() { fill_box(*this, menu_terminal_page(palette)); }

}  // namespace orvanta
