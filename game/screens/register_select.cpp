/*
 * Registers the flight selection screen's class with the shared class database.
 */
#include "game/screens/register_select.h"

#include "game/screens/Scn_Slct_Plane.h"
#include "orv/class_db.h"

namespace orvanta {

void register_select_classes() { orv::ClassDB::get().register_class<Scn_Slct_Plane>(); }

}  // namespace orvanta
