/*
 * Enters the localisation classes in the engine's class database, in one call that has to come
 * before anything looks them up there.
 */
#include "game/localize/register_localize.h"

#include "game/localize/LocalizeHangar.h"
#include "game/localize/localizeBuyPlane.h"
#include "game/localize/localizeFlight.h"
#include "game/localize/localizeLoading.h"
#include "game/localize/localizeMenu.h"
#include "game/localize/localizeOffice.h"
#include "game/localize/localizePreFlight.h"
#include "game/localize/localizeSelectPlane.h"
#include "game/localize/screen_texts.h"
#include "orv/class_db.h"

namespace orvanta {

// ScreenLocalizer goes in ahead of the eight screen classes that name it as their parent in
// ORV_CLASS; a new screen class needs its own line after it.
void register_localize_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<ScreenLocalizer>();
    db.register_class<LocalizeLabels>();
    db.register_class<LocalizeHangar>();
    db.register_class<localizeBuyPlane>();
    db.register_class<localizeFlight>();
    db.register_class<localizeLoading>();
    db.register_class<localizeMenu>();
    db.register_class<localizeOffice>();
    db.register_class<localizePreFlight>();
    db.register_class<localizeSelectPlane>();
}

}  // namespace orvanta
