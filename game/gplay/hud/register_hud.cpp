#include "game/gplay/hud/register_hud.h"

#include "game/gplay/hud/CheckList.h"
#include "game/gplay/hud/ControlsKeys.h"
#include "game/gplay/hud/MSSG.h"
#include "game/gplay/hud/PagedManual.h"
#include "game/gplay/hud/TuTorialPanel.h"
#include "game/gplay/hud/UIControl.h"
#include "game/gplay/hud/react_char.h"
#include "orv/class_db.h"

namespace orvanta {

void register_hud_classes() {
    auto& db = orv::ClassDB::get();
    db.register_class<UIControl>();
    db.register_class<MSSG>();
    db.register_class<CheckList>();
    db.register_class<ControlsKeys>();
    db.register_class<react_char>();
    db.register_class<PagedManual>();
    db.register_class<TuTorialPanel>();
}

}  // namespace orvanta
