/*
 * Makes the arrival scripts known to the engine's class database, after the cockpit instruments,
 * which come in through their own registration function. Each class has one register_class call,
 * and the template needs its full definition, hence the include of every class header.
 */
#include "game/gplay/arrival/register_arrival.h"

#include "game/gplay/arrival/AchievePanel.h"
#include "game/gplay/arrival/ArrivingManager.h"
#include "game/gplay/arrival/Chegada.h"
#include "game/gplay/arrival/GatesFinal.h"
#include "game/gplay/arrival/ResultAnim.h"
#include "game/gplay/arrival/ResultPanel.h"
#include "game/gplay/arrival/Trail.h"
#include "game/gplay/arrival/readyscreen.h"
#include "game/gplay/arrival/xpfx.h"
#include "game/plane/parts/register_plane_parts.h"
#include "orv/class_db.h"

namespace orvanta {

void register_arrival_classes() {
    auto& db = orv::ClassDB::get();
    register_plane_instrument_classes();
    db.register_class<Chegada>();
    db.register_class<GatesFinal>();
    db.register_class<ResultAnim>();
    db.register_class<Trail>();
    db.register_class<ArrivingManager>();
    db.register_class<ResultPanel>();
    db.register_class<AchievePanel>();
    db.register_class<xpfx>();
    db.register_class<readyscreen>();
}

}  // namespace orvanta
