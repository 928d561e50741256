/*
 * Registers both set-up classes in every build; nothing here chooses between them.
 */
#include "game/steam/register_steam.h"

#include "game/steam/SteamSetup.h"
#include "game/steam/SteamSetupMOBILE.h"
#include "orv/class_db.h"

namespace orvanta {

void register_steam_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<SteamSetup>();
    db.register_class<SteamSetupMOBILE>();
}

}  // namespace orvanta
