/*
 * Gives the career screens their access to the GameManager, found from any node of a screen, and
 * to parts of its save. Without a GameManager, pad_connected answers false and ensure_career does
 * nothing.
 */
#include "game/screens/screen_helpers.h"

#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/localize/language.h"
#include "game/text/screen_sound.h"
#include "orv/log.h"
#include "orv/ui/control.h"

namespace orvanta {

bool pad_connected(const orv::Node* anywhere) {
    const GameManager* gm = game_manager_of(anywhere);
    return gm && !gm->controllers.empty();
}

void focus_with_pad(const orv::Node* from, const std::string& path) {
    if (!from || !pad_connected(from)) return;
    if (auto* c = from->get_node_as<orv::Control>(path)) c->grab_focus();
}

void screen_key_sound(orv::Node* anywhere) { keySound(screen_root_of(anywhere), game_random(anywhere)); }

void ensure_career(const orv::Node* anywhere) {
    GameManager* gm = game_manager_of(anywhere);
    if (!gm || gm->has_career()) return;
    orv::log_warn("career screen opened without a career in memory: loading the save");
    gm->load_game();
}

double career_cash(const GameManager& gm) { return player_cash(gm.data); }

// The reference points into gm.data, so changes made through it change the save in memory. An
// entry of another type is replaced by an empty list.
orv::Value& save_list(GameManager& gm, const char* key) {
    orv::Value& v = gm.data[key];
    if (!v.is_array()) v = orv::Value::array();
    return v;
}

}  // namespace orvanta
