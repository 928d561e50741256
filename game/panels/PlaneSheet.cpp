#include "game/panels/PlaneSheet.h"

#include "game/data/game_manager.h"
#include "game/localize/language.h"
#include "game/panels/card_pages.h"
#include "game/text/screen_sound.h"

namespace orvanta {

void PlaneSheet::_call_menu() {
    const GameManager* gm = game_manager_of(this);
    const orv::Node* screen = screen_root_of(this);
    int id = 0;
    if (screen) orv::value_to_int(screen->get_property("idplane"), id);
    PlaneKeys keys = [gm, id](std::string_view key) {
        return gm ? gm->get_airliner_key(id, key) : orv::Value();
    };
    fill_box(*this, plane_sheet_page(keys, palette));
}

}  // namespace orvanta
