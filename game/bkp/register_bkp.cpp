/*
 * Enters the superseded classes in the shared ClassDB, so that scene files and DevFlightScene's
 * plane_script can refer to them by name.
 */
#include "game/bkp/register_bkp.h"

#include "game/bkp/CoPilotBKP.h"
#include "game/bkp/FS3.h"
#include "game/bkp/Scn_HangarBKP.h"
#include "game/bkp/Scn_InicialBKP.h"
#include "game/bkp/WP_BKP.h"
#include "game/bkp/dev_flight_scene.h"
#include "game/bkp/superseded_fs.h"
#include "orv/class_db.h"

namespace orvanta {

void register_bkp_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<CoPilotBKP>();
    db.register_class<WP_BKP>();
    db.register_class<Scn_HangarBKP>();
    db.register_class<Scn_InicialBKP>();
    // The superseded flight models of the player's plane.
    db.register_class<FS_ORIGINAL>();
    db.register_class<FSBKP>();
    db.register_class<FS_MEXIDO>();
    db.register_class<FSBKP2>();
    db.register_class<FS_COPIA_DEZ2025>();
    // Not derived from FS, unlike what plane_script needs: DevFlightScene refuses this name, and a
    // scene has to carry the class directly.
    db.register_class<FS3>();
    db.register_class<DevFlightScene>();
}

}  // namespace orvanta
