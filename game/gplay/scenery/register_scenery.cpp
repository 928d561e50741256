/*
 * Hands the scenery node types to the class database that orv::ClassDB::get() returns. One call to
 * register_scenery_classes() registers them all in the order listed, and no node is created here.
 */
#include "game/gplay/scenery/register_scenery.h"

#include "game/gplay/scenery/distance_rules.h"
#include "game/gplay/scenery/night_lights.h"
#include "game/gplay/scenery/rain_streaks.h"
#include "game/gplay/scenery/scenery_fx.h"
#include "game/gplay/scenery/scenery_once.h"
#include "game/gplay/scenery/sky_follow.h"
#include "orv/class_db.h"

namespace orvanta {

void register_scenery_classes() {
    // Held by reference, so the registrations land in the shared database and not in a copy of it.
    auto& db = orv::ClassDB::get();
    db.register_class<Dome>();
    db.register_class<CloudsDome>();
    db.register_class<SunPivot>();
    db.register_class<DistanceRule>();
    db.register_class<CLD>();
    db.register_class<lightPoint2>();
    db.register_class<LODSimples>();
    db.register_class<LevelOfDetail>();
    db.register_class<zFight>();
    db.register_class<rainCone>();
    db.register_class<RainStreaks>();
    db.register_class<NightLights>();
    db.register_class<blink>();
    db.register_class<UIFlicker>();
    db.register_class<SShotPause>();
    db.register_class<generateStBody>();
    db.register_class<lowFPS>();
    db.register_class<LoadParticles2>();
    db.register_class<MainIMG2>();
}

}  // namespace orvanta
