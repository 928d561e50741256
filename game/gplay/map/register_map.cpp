/*
 * Adds the map's node classes to the one class database that ClassDB::get() returns, in a single
 * call; OnScreenProbe goes in before MarkOn3D, which derives from it.
 */
#include "game/gplay/map/register_map.h"

#include "game/gplay/map/CargoRNWS.h"
#include "game/gplay/map/MAPA.h"
#include "game/gplay/map/MainCamera.h"
#include "game/gplay/map/screen_markers.h"
#include "orv/class_db.h"

namespace orvanta {

void register_map_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<MAPA>();
    db.register_class<MainCamera>();
    db.register_class<OnScreenProbe>();
    db.register_class<MarkOn3D>();
    db.register_class<SpriteFollow3D>();
    db.register_class<SpriteFollow3DADF>();
    db.register_class<SpriteFollowSUN>();
    db.register_class<CargoRNWS>();
}

}  // namespace orvanta
