/*
 * Adds the map class and its camera class to the engine's shared class database.
 */
#include "game/gplay/register_map.h"

#include "orv/class_db.h"

#include "game/gplay/MAPA.h"
#include "game/gplay/MainCamera.h"

namespace orvanta {

void register_map_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<MAPA>();
    db.register_class<MainCamera>();
}

}  // namespace orvanta
