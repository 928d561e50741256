/*
 * Registers the pre-flight screen and the three classes it works with in the one class database
 * that the other registration functions fill too.
 */
#include "game/screens/register_preflight.h"

#include "game/panels/ExpectedResults.h"
#include "game/panels/PanelPassport.h"
#include "game/panels/npc.h"
#include "game/screens/Scn_PreFlight.h"
#include "orv/class_db.h"

namespace orvanta {

void register_preflight_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<Scn_PreFlight>();
    db.register_class<ExpectedResults>();
    db.register_class<PanelPassport>();
    db.register_class<npc>();
}

}  // namespace orvanta
