/*
 * Gathers the figures of one route from the running screen and GameManager, lays them out with
 * route_card_page and hands the page to fill_box to be typed.
 */
#include "game/panels/RouteCard.h"

#include "game/data/game_manager.h"
#include "game/localize/language.h"
#include "game/panels/rules/card_pages.h"
#include "game/text/screen_sound.h"

namespace orvanta {

void RouteCard::_ready() {
    Base::_ready();
    _call_menu();
}

void RouteCard::_call_menu() {
    const GameManager* gm = game_manager_of(this);
    const orv::Node* screen = screen_root_of(this);
    int position = 0;
    if (screen) orv::value_to_int(screen->get_property("idroute"), position);
    RouteFigures figures;
    if (gm) {
        if (const Route* r = gm->_dataRoutes.at(position)) {
            figures.name = r->NAME;
            figures.map = r->DECRIPT;
            figures.distance = std::to_string(r->DISTANCE);
        }
        // The price comes from the save and not from the route, so it shows even when the position
        // finds no route.
        if (gm->data.is_object() && gm->data.contains("ticket_price"))
            figures.ticket = plain_value_text(gm->data["ticket_price"]);
    }
    fill_box(*this, route_card_page(figures));
}

}  // namespace orvanta
