#include "game/gplay/register_cameras.h"

#include "orv/class_db.h"

#include "game/gplay/PassByCam.h"
#include "game/gplay/orbit.h"

namespace orvanta {

void register_cameras_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<orbit>();
    db.register_class<PassByCam>();
}

}  // namespace orvanta
