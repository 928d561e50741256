/*
 * Enters four node classes in the engine's shared ClassDB with one call, the flap experiment's
 * AnimManager among them.
 */
#include "game/managers/register_managers.h"

#include "game/managers/AnimManager.h"
#include "game/managers/playList.h"
#include "game/managers/route_generator.h"
#include "game/managers/world.h"
#include "orv/class_db.h"

namespace orvanta {

void register_managers_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<world>();
    db.register_class<RouteGenerator>();
    db.register_class<playList>();
    db.register_class<AnimManager>();
}

}  // namespace orvanta
