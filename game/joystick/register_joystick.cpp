#include "game/joystick/register_joystick.h"

#include "game/joystick/VirtualJoystick.h"
#include "orv/class_db.h"

namespace orvanta {

void register_joystick_classes() { orv::ClassDB::get().register_class<VirtualJoystick>(); }

}  // namespace orvanta
