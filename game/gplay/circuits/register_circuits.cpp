/*
 * Enters the two circuit node classes in the engine's class database, TotheGround ahead of the
 * Circuit that drives it.
 */
#include "game/gplay/circuits/register_circuits.h"

#include "game/gplay/circuits/Circuit.h"
#include "game/gplay/circuits/TotheGround.h"
#include "orv/class_db.h"

namespace orvanta {

void register_circuits_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<TotheGround>();
    db.register_class<Circuit>();
}

}  // namespace orvanta
