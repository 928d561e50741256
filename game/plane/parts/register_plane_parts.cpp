/*
 * Enters the script classes of the plane scenes into the engine's class registry, which scene
 * files draw on by class name. Four small functions each cover one group of parts, and
 * register_plane_parts_classes() registers the remaining classes itself and then calls all four.
 * The small groups do not call each other, so a caller that needs gauges and sounds but not the
 * whole plane has to call both.
 */
#include "game/plane/parts/register_plane_parts.h"

#include "game/plane/parts/ADFUI.h"
#include "game/plane/parts/AnimManagerK.h"
#include "game/plane/parts/AnimManager_AI.h"
#include "game/plane/parts/AreaDestruc.h"
#include "game/plane/parts/CoPilot.h"
#include "game/plane/parts/Dispenser.h"
#include "game/plane/parts/FS.h"
#include "game/plane/parts/FailureSys.h"
#include "game/plane/parts/GAUGES.h"
#include "game/plane/parts/PointerCPRot.h"
#include "game/plane/parts/Radar.h"
#include "game/plane/parts/SDW.h"
#include "game/plane/parts/SmkFX.h"
#include "game/plane/parts/SmkFX2.h"
#include "game/plane/parts/SmkFX3.h"
#include "game/plane/parts/SmkFXexplo.h"
#include "game/plane/parts/Sounds.h"
#include "game/plane/parts/Sounds_AI.h"
#include "game/plane/parts/Splash.h"
#include "game/plane/parts/Splash2.h"
#include "game/plane/parts/afx2_Explo.h"
#include "game/plane/parts/cockpit_parts.h"
#include "orv/class_db.h"

namespace orvanta {

void register_plane_instrument_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<GAUGES>();
    db.register_class<ADFUI>();
    db.register_class<PointerCPRot>();
}

void register_plane_sound_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<Sounds>();
    db.register_class<Sounds_AI>();
}

void register_moving_part_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<doorActor>();
    db.register_class<throttle_knob>();
    db.register_class<yoke>();
    db.register_class<weel>();
    db.register_class<CollisionWheel>();
    db.register_class<Monitor01>();
}

void register_copilot_class() { orv::ClassDB::get().register_class<CoPilot>(); }

void register_plane_parts_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<FS>();
    db.register_class<AnimManagerK>();
    db.register_class<AnimManager_AI>();
    db.register_class<FailureSys>();
    db.register_class<AreaDestruc>();
    db.register_class<SmkFX3>();
    db.register_class<SmkFX>();
    db.register_class<SmkFX2>();
    db.register_class<Splash>();
    db.register_class<SDW>();
    db.register_class<Splash2>();
    db.register_class<SmkFXexplo>();
    db.register_class<afx2_Explo>();
    db.register_class<Dispenser>();
    db.register_class<Radar>();
    // The groups are called rather than listed again, so a class added to one of them reaches the
    // full set as well. The classes named above, such as FailureSys, Dispenser and Radar, are in
    // none of the groups and come with this function alone.
    register_plane_instrument_classes();
    register_plane_sound_classes();
    register_copilot_class();
    register_moving_part_classes();
}

}  // namespace orvanta
