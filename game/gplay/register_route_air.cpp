/*
 * Adds the co-pilot and the waypoint trigger classes to the engine's class database, at most once.
 */
#include "game/gplay/register_route_air.h"

#include "orv/class_db.h"

#include "game/gplay/WP.h"
#include "game/gplay/WP_Rwy.h"
#include "game/plane/CoPilot.h"

namespace orvanta {

void register_route_air_classes() {
    auto& db = orv::ClassDB::get();
    // WP stands for the whole group: once it exists, a repeated call returns before registering
    // anything twice.
    if (db.exists("WP")) return;
    db.register_class<CoPilot>();
    db.register_class<WP>();
    db.register_class<WP_END>();
    db.register_class<WP_Rwy>();
    db.register_class<WP_RwyMESHINSTANCE>();
}

}  // namespace orvanta
