/*
 * Turns the plane on show into a lookup function that the page builders can query key by key.
 */
#include "game/panels/displayed_plane.h"

#include "game/data/game_manager.h"
#include "game/localize/language.h"
#include "game/text/screen_sound.h"

namespace orvanta {

PlaneKeys displayed_plane_keys(const orv::Node* from) {
    const GameManager* gm = game_manager_of(from);
    const orv::Node* screen = screen_root_of(from);
    int id = 0;
    if (screen) orv::value_to_int(screen->get_property("idplane"), id);
    // Captures the id by value, so a later "idplane" needs a new lookup; the GameManager must
    // outlive the function.
    return [gm, id](std::string_view key) { return gm ? gm->get_airliner_key(id, key) : orv::Value(); };
}

}  // namespace orvanta
