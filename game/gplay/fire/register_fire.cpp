/*
 * Adds the fire, the water load and the mission node to the class database that `ClassDB::get()`
 * hands out.
 */
#include "game/gplay/fire/register_fire.h"

#include "game/gplay/fire/WildFireMaster.h"
#include "game/gplay/fire/bigFireMan.h"
#include "game/gplay/fire/waterLoad2.h"
#include "orv/class_db.h"

namespace orvanta {

void register_fire_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<bigFireMan>();
    db.register_class<waterLoad2>();
    db.register_class<WildFireMaster>();
}

}  // namespace orvanta
