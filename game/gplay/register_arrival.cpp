/*
 * Adds seven node classes to the engine's shared class database: the cockpit instruments, the
 * arrival and final gates, the result animation and the trail. Call it before any of them is
 * looked up there by name.
 */
#include "game/gplay/register_arrival.h"

#include "orv/class_db.h"

#include "game/gplay/Chegada.h"
#include "game/gplay/GatesFinal.h"
#include "game/gplay/ResultAnim.h"
#include "game/gplay/Trail.h"
#include "game/plane/ADFUI.h"
#include "game/plane/GAUGES.h"
#include "game/plane/PointerCPRot.h"

namespace orvanta {

void register_arrival_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<GAUGES>();
    db.register_class<ADFUI>();
    db.register_class<PointerCPRot>();
    db.register_class<Chegada>();
    db.register_class<GatesFinal>();
    db.register_class<ResultAnim>();
    db.register_class<Trail>();
}

}  // namespace orvanta
