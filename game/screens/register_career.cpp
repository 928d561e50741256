/*
 * Enters the career's screen and panel classes in the class database that ClassDB::get() returns,
 * all in one call.
 */
#include "game/screens/register_career.h"

#include "game/panels/MenuTerminal.h"
#include "game/panels/OfficeTerminal.h"
#include "game/panels/PanelHire.h"
#include "game/panels/PlaneSheet.h"
#include "game/panels/RouteCard.h"
#include "game/panels/WeatherMonitor.h"
#include "game/screens/AboutLabel.h"
#include "game/screens/Scn_Buy_Plane.h"
#include "game/screens/Scn_Companies.h"
#include "game/screens/Scn_Menu.h"
#include "game/screens/Specs.h"
#include "game/screens/career_screen.h"
#include "orv/class_db.h"

namespace orvanta {

// Each class is named as a template argument, so a further one needs its header included above as
// well as its own line here. Stats1 and loadingScene are not in this list; calling this function
// does not register them.
void register_career_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<MenuTerminal>();
    db.register_class<OfficeTerminal>();
    db.register_class<PlaneSheet>();
    db.register_class<RouteCard>();
    db.register_class<WeatherMonitor>();
    db.register_class<CareerScreen>();
    db.register_class<Scn_Menu>();
    db.register_class<Scn_Companies>();
    db.register_class<Scn_Buy_Plane>();
    db.register_class<Specs>();
    db.register_class<AboutLabel>();
    db.register_class<PanelHire>();
}

}  // namespace orvanta
