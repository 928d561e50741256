#include "game/screens/register_startup.h"

#include "game/managers/playList.h"
#include "game/screens/Scn_InicialSteam.h"
#include "game/screens/Scn_Inicial_Mobile.h"
#include "game/screens/loadingScene.h"
#include "game/screens/start_screen.h"
#include "game/steam/SteamSetup.h"
#include "game/steam/SteamSetupMOBILE.h"
#include "orv/class_db.h"

namespace orvanta {

void register_startup_classes() {
    auto& db = orv::ClassDB::get();
    // The shared start screen is no script of its own: it is known only as
    // the base of its two variants, so it makes no node.
    db.register_factory(StartScreen::kClassName, StartScreen::Base::kClassName, [] { return nullptr; });
    db.register_class<Scn_InicialSteam>();
    db.register_class<Scn_Inicial_Mobile>();
    db.register_class<loadingScene>();
    db.register_class<playList>();
    db.register_class<SteamSetup>();
    db.register_class<SteamSetupMOBILE>();
}

}  // namespace orvanta
