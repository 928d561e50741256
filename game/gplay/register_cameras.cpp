/*
 * Adds seven node classes to the engine's shared class database: five for the camera work and two
 * for plane sounds. It has to run before any of them is looked up there by name.
 */
#include "game/gplay/register_cameras.h"

#include "orv/class_db.h"

#include "game/gplay/CameraLook.h"
#include "game/gplay/PassByCam.h"
#include "game/gplay/Pivot.h"
#include "game/gplay/followPlayer.h"
#include "game/gplay/orbit.h"
#include "game/plane/Sounds.h"
#include "game/plane/Sounds_AI.h"

namespace orvanta {

void register_cameras_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<orbit>();
    db.register_class<PassByCam>();
    db.register_class<CameraLook>();
    db.register_class<Pivot>();
    db.register_class<followPlayer>();
    db.register_class<Sounds>();
    db.register_class<Sounds_AI>();
}

}  // namespace orvanta
