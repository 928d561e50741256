/*
 * Adds the five phone control node classes to the engine's shared class database; this has to run
 * before anything there looks one of them up by name.
 */
#include "game/gplay/phone/register_phone.h"

#include "game/gplay/phone/BTNController.h"
#include "game/gplay/phone/ControllerSwitch.h"
#include "game/gplay/phone/HoldScreen.h"
#include "game/gplay/phone/InputIndicator.h"
#include "game/gplay/phone/SenseSlider.h"
#include "orv/class_db.h"

namespace orvanta {

void register_phone_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<HoldScreen>();
    db.register_class<ControllerSwitch>();
    db.register_class<SenseSlider>();
    db.register_class<BTNController>();
    db.register_class<InputIndicator>();
}

}  // namespace orvanta
