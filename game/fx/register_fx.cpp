/*
 * Hands the effect node classes to the shared ClassDB instance, one call per type, and keeps no
 * state of its own.
 */
#include "game/fx/register_fx.h"

#include "game/fx/Debug.h"
#include "game/fx/PictureFitter.h"
#include "game/fx/ScalePanel.h"
#include "game/fx/ScreenStyle.h"
#include "game/fx/UIBlink.h"
#include "game/fx/ViewportPixelation.h"
#include "game/fx/mob_QFree.h"
#include "game/fx/resizeSprites.h"
#include "orv/class_db.h"

namespace orvanta {

void register_fx_classes() {
    auto& db = orv::ClassDB::get();
    // A new effect class needs both its include above and a line here.
    db.register_class<ViewportPixelation>();
    db.register_class<ScreenStyle>();
    db.register_class<PictureFitter>();
    db.register_class<ScalePanel>();
    db.register_class<resizeSprites>();
    db.register_class<UIBlink>();
    db.register_class<mob_QFree>();
    db.register_class<Debug>();
}

}  // namespace orvanta
