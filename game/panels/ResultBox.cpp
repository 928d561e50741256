/*
 * Types the result page from the caller's three values; the constructor sets the typing click's
 * ancestor level.
 */
#include "game/panels/ResultBox.h"

#include "game/panels/rules/result_pages.h"

namespace orvanta {

ResultBox::ResultBox() { writer.setup.click_ancestor = 6; }

void ResultBox::_call_menu(double xp, double contentment, bool promoted) {
    fill_box(*this, result_box_page(xp, contentment, promoted, palette));
}

}  // namespace orvanta
