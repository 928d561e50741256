/*
 * Adds the route classes to the shared class database, after the co-pilot class and the map's
 * screen probe.
 */
#include "game/gplay/route/register_route_air.h"

#include "game/gplay/map/register_map.h"
#include "game/gplay/route/SkipToFinal.h"
#include "game/gplay/route/WP.h"
#include "game/gplay/route/WP_Rwy.h"
#include "game/plane/parts/register_plane_parts.h"
#include "orv/class_db.h"

namespace orvanta {

void register_route_air_classes() {
    auto& db = orv::ClassDB::get();
    // WP stands for the whole set: once it is registered, a repeated call returns here and
    // registers nothing twice.
    if (db.exists("WP")) return;
    register_copilot_class();
    // The runway marker is a screen probe of the map's markers.
    if (!db.exists("OnScreenProbe")) register_map_classes();
    db.register_class<WP>();
    db.register_class<WP_END>();
    db.register_class<WP_Rwy>();
    db.register_class<WP_RwyMESHINSTANCE>();
    db.register_class<SkipToFinal>();
    db.register_class<RunwayMark>();
}

}  // namespace orvanta
