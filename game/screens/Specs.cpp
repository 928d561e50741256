/*
 * Set-up and later refreshes share one path: the displayed plane's keys become a page in the
 * palette's colours, which fills this box.
 */
#include "game/screens/Specs.h"

#include "game/data/game_manager.h"
#include "game/localize/language.h"
#include "game/panels/displayed_plane.h"
#include "game/panels/rules/card_pages.h"
#include "game/text/screen_sound.h"

namespace orvanta {

void Specs::_ready() {
    Base::_ready();
    _call_specs();
}

void Specs::_call_specs() { fill_box(*this, spec_sheet_page(displayed_plane_keys(this), palette)); }

}  // namespace orvanta
