/*
 * Fills the shared class database with the start, loading and career screen classes in a single
 * call. The base of the start screens goes in through a factory that returns null, while the
 * others go in as ordinary classes. Scn_PreFlight and Scn_Slct_Plane are also registered by
 * register_preflight_classes and register_select_classes, so a change to how either one is
 * registered concerns two places.
 */
#include "game/screens/register_screens.h"

#include "game/screens/AboutLabel.h"
#include "game/screens/Office.h"
#include "game/screens/Rankings.h"
#include "game/screens/Scn_Buy_Plane.h"
#include "game/screens/Scn_Companies.h"
#include "game/screens/Scn_Hangar.h"
#include "game/screens/Scn_InicialSteam.h"
#include "game/screens/Scn_Inicial_Mobile.h"
#include "game/screens/Scn_Menu.h"
#include "game/screens/Scn_PreFlight.h"
#include "game/screens/Scn_Slct_Plane.h"
#include "game/screens/Specs.h"
#include "game/screens/Stats1.h"
#include "game/screens/career_screen.h"
#include "game/screens/loadingScene.h"
#include "game/screens/start_screen.h"
#include "orv/class_db.h"

namespace orvanta {

void register_screens_classes() {
    auto& db = orv::ClassDB::get();
    // The shared start screen is no script of its own: it is known only as
    // the base of its two variants, so it makes no node.
    db.register_factory(StartScreen::kClassName, StartScreen::Base::kClassName, [] { return nullptr; });
    // These two name the entry above as their base, so it is put in ahead of them.
    db.register_class<Scn_InicialSteam>();
    db.register_class<Scn_Inicial_Mobile>();
    db.register_class<loadingScene>();
    db.register_class<CareerScreen>();
    db.register_class<Scn_Menu>();
    db.register_class<Scn_Companies>();
    db.register_class<Scn_Buy_Plane>();
    db.register_class<Specs>();
    db.register_class<AboutLabel>();
    db.register_class<Scn_PreFlight>();
    db.register_class<Scn_Hangar>();
    db.register_class<Scn_Slct_Plane>();
    db.register_class<Stats1>();
    db.register_class<Rankings>();
    db.register_class<Office>();
}

}  // namespace orvanta
