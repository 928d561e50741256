/*
 * Looks up the plane its screen shows and has the text box type that plane's translated about
 * text.
 */
#include "game/screens/AboutLabel.h"

#include "game/data/game_manager.h"
#include "game/localize/language.h"
#include "game/panels/rules/text_page.h"
#include "game/text/screen_sound.h"
#include "orv/translation.h"

namespace orvanta {

void AboutLabel::_ready() {
    Base::_ready();
    _call_about();
}

void AboutLabel::_call_about() {
    const GameManager* gm = game_manager_of(this);
    const orv::Node* screen = screen_root_of(this);
    // Without a screen the text is that of plane 0.
    int id = 0;
    if (screen) orv::value_to_int(screen->get_property("idplane"), id);
    const orv::Value name = gm ? gm->get_airliner_key(id, "NAME") : orv::Value();
    TextPage page;
    // A plane whose NAME is "ABC" gets the translation of "K_ABC".
    page.add(palette.textInfo, orv::tr("K_" + plain_value_text(name)));
    fill_box(*this, page);
}

}  // namespace orvanta
