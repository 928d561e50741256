/*
 * Registers both stick classes with the engine's class database, so register_joystick_classes has
 * to run before either is looked up there.
 */
#include "game/joystick/register_joystick.h"

#include "game/joystick/VirtualJoystick.h"
#include "game/joystick/virtual_joystickBKP.h"
#include "orv/class_db.h"

namespace orvanta {

void register_joystick_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<VirtualJoystick>();
    db.register_class<virtual_joystickBKP>();
}

}  // namespace orvanta
