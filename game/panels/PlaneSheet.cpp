/*
 * Types the displayed plane's page, looking its keys up on each call so that the text follows the
 * current plane.
 */
#include "game/panels/PlaneSheet.h"

#include "game/data/game_manager.h"
#include "game/localize/language.h"
#include "game/panels/displayed_plane.h"
#include "game/panels/rules/card_pages.h"
#include "game/text/screen_sound.h"

namespace orvanta {

void PlaneSheet::_call_menu() { fill_box(*this, plane_sheet_page(displayed_plane_keys(this), palette)); }

}  // namespace orvanta
