/*
 * Registers eleven script classes in one call, the two animation managers and nine others, using
 * the headers directly under game/plane. There are no smaller groups here, and the call has to be
 * made before a scene that names one of these classes is loaded.
 */
#include "game/plane/register_plane_parts.h"

#include "orv/class_db.h"

#include "game/plane/AnimManagerK.h"
#include "game/plane/AnimManager_AI.h"
#include "game/plane/AreaDestruc.h"
#include "game/plane/SDW.h"
#include "game/plane/SmkFX.h"
#include "game/plane/SmkFX2.h"
#include "game/plane/SmkFX3.h"
#include "game/plane/SmkFXexplo.h"
#include "game/plane/Splash.h"
#include "game/plane/Splash2.h"
#include "game/plane/afx2_Explo.h"

namespace orvanta {

void register_plane_parts_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<AnimManagerK>();
    db.register_class<AnimManager_AI>();
    db.register_class<AreaDestruc>();
    db.register_class<SmkFX3>();
    db.register_class<SmkFX>();
    db.register_class<SmkFX2>();
    db.register_class<Splash>();
    db.register_class<SDW>();
    db.register_class<Splash2>();
    db.register_class<SmkFXexplo>();
    db.register_class<afx2_Explo>();
}

}  // namespace orvanta
