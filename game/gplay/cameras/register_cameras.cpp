/*
 * Enters the five rig classes in the shared ClassDB, then has register_plane_sound_classes add the
 * sound ones. None of the five derives from another, so their order carries no dependency between
 * them.
 */
#include "game/gplay/cameras/register_cameras.h"

#include "game/gplay/cameras/CameraLook.h"
#include "game/gplay/cameras/PassByCam.h"
#include "game/gplay/cameras/Pivot.h"
#include "game/gplay/cameras/followPlayer.h"
#include "game/gplay/cameras/orbit.h"
#include "game/plane/parts/register_plane_parts.h"
#include "orv/class_db.h"

namespace orvanta {

void register_cameras_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<orbit>();
    db.register_class<PassByCam>();
    db.register_class<CameraLook>();
    db.register_class<Pivot>();
    db.register_class<followPlayer>();
    register_plane_sound_classes();
}

}  // namespace orvanta
