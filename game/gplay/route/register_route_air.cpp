#include "game/gplay/route/register_route_air.h"

#include "game/gplay/route/WP.h"
#include "game/gplay/route/WP_Rwy.h"
#include "game/plane/parts/register_plane_parts.h"
#include "orv/class_db.h"

namespace orvanta {

void register_route_air_classes() {
    auto& db = orv::ClassDB::get();
    if (db.exists("WP")) return;
    register_copilot_class();
    db.register_class<WP>();
    db.register_class<WP_END>();
    db.register_class<WP_Rwy>();
    db.register_class<WP_RwyMESHINSTANCE>();
}

}  // namespace orvanta
