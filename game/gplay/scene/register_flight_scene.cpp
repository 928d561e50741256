/*
 * Adds Scn_Scene, the one class this function registers, to the shared class database.
 */
#include "game/gplay/scene/register_flight_scene.h"

#include "game/gplay/scene/Scn_Scene.h"
#include "orv/class_db.h"

namespace orvanta {

void register_flight_scene_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<Scn_Scene>();
}

}  // namespace orvanta
