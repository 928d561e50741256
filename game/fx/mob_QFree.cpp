/*
 * Decides once, at set-up, by GameManager's droid flag, or by the OS platform when there is no
 * manager.
 */
#include "game/fx/mob_QFree.h"

#include "game/data/game_manager.h"
#include "game/localize/language.h"
#include "orv/os.h"

namespace orvanta {

void mob_QFree::_ready() {
    const GameManager* gm = game_manager_of(this);
    const bool droid = gm ? gm->droid : orv::os().profile().platform == orv::Platform::Android;
    if (droid) queue_free();
}

}  // namespace orvanta
