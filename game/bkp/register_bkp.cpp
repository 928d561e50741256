#include "game/bkp/register_bkp.h"

#include "game/bkp/CoPilotBKP.h"
#include "game/bkp/Scn_HangarBKP.h"
#include "game/bkp/Scn_InicialBKP.h"
#include "game/bkp/WP_BKP.h"
#include "orv/class_db.h"

namespace orvanta {

void register_bkp_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<CoPilotBKP>();
    db.register_class<WP_BKP>();
    db.register_class<Scn_HangarBKP>();
    db.register_class<Scn_InicialBKP>();
}

}  // namespace orvanta
