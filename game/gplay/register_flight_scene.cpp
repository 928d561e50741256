/*
 * Adds the flight scene's root class, Scn_Scene, to the engine's class database.
 */
#include "game/gplay/register_flight_scene.h"

#include "orv/class_db.h"

#include "game/gplay/Scn_Scene.h"

namespace orvanta {

void register_flight_scene_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<Scn_Scene>();
}

}  // namespace orvanta
