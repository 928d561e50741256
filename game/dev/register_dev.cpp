#include "game/dev/register_dev.h"

#include "game/dev/MAPA_Viewer.h"
#include "game/dev/Taskrill.h"
#include "orv/class_db.h"

namespace orvanta {

void register_dev_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<MAPA_Viewer>();
    db.register_class<Taskrill>();
}

}  // namespace orvanta
