/*
 * Adds seven node classes to the engine's shared class database, for the arrival, the ready screen
 * and the panels shown around a flight's result. Run it before any of them is looked up by name.
 */
#include "game/gplay/register_result.h"

#include "orv/class_db.h"

#include "game/gplay/AchievePanel.h"
#include "game/gplay/ArrivingManager.h"
#include "game/gplay/ResultPanel.h"
#include "game/gplay/readyscreen.h"
#include "game/gplay/xpfx.h"
#include "game/panels/GoTraining.h"
#include "game/panels/ResultBox.h"

namespace orvanta {

void register_result_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<ArrivingManager>();
    db.register_class<ResultPanel>();
    db.register_class<AchievePanel>();
    db.register_class<xpfx>();
    db.register_class<readyscreen>();
    db.register_class<ResultBox>();
    db.register_class<GoTraining>();
}

}  // namespace orvanta
