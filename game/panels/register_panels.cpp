/*
 * Registers the seventeen panel classes included above with the engine's class database, in a
 * single function that takes no arguments and keeps no state of its own.
 */
#include "game/panels/register_panels.h"

#include "game/panels/C2.h"
#include "game/panels/ControlsManual.h"
#include "game/panels/ExpectedResults.h"
#include "game/panels/GoTraining.h"
#include "game/panels/MenuTerminal.h"
#include "game/panels/OfferPanel.h"
#include "game/panels/OfficeTerminal.h"
#include "game/panels/PanelHire.h"
#include "game/panels/PanelHireEng.h"
#include "game/panels/PanelHireOP.h"
#include "game/panels/PanelPassport.h"
#include "game/panels/PlaneSheet.h"
#include "game/panels/ResultBox.h"
#include "game/panels/RouteCard.h"
#include "game/panels/Settings.h"
#include "game/panels/WeatherMonitor.h"
#include "game/panels/npc.h"
#include "orv/class_db.h"

namespace orvanta {

// A further panel class needs both its header above and a line here. CrewCardHost, EngineerHost
// and FleetCardView have no line because they are abstract interfaces: no object can be made of
// them alone, and a host's script implements them.
void register_panels_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<MenuTerminal>();
    db.register_class<OfficeTerminal>();
    db.register_class<PlaneSheet>();
    db.register_class<RouteCard>();
    db.register_class<WeatherMonitor>();
    db.register_class<PanelHire>();
    db.register_class<PanelHireEng>();
    db.register_class<ExpectedResults>();
    db.register_class<PanelPassport>();
    db.register_class<npc>();
    db.register_class<ResultBox>();
    db.register_class<GoTraining>();
    db.register_class<Settings>();
    db.register_class<C2>();
    db.register_class<OfferPanel>();
    db.register_class<PanelHireOP>();
    db.register_class<ControlsManual>();
}

}  // namespace orvanta
