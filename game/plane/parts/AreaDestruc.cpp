/*
 * Turns a body entering the area into a crash of the plane two levels up, called directly on FS or
 * through PlaneCrashLink on other planes.
 */
#include "game/plane/parts/AreaDestruc.h"

#include "game/plane/model/plane_fx_rules.h"
#include "game/plane/parts/FS.h"
#include "orv/log.h"

namespace orvanta {

AreaDestruc::AreaDestruc() = default;
AreaDestruc::~AreaDestruc() = default;

void AreaDestruc::_ready() {
    Base::_ready();
    body_entered.connect(this, [this](orv::Node* body) { on_body_entered(body); });
}

void AreaDestruc::on_body_entered(orv::Node* body) {
    if (!body) return;
    const bool hitw = crash_hits_water(body->name());
    orv::Node* p = plane();
    if (auto* fs = dynamic_cast<FS*>(p)) {
        fs->calldestruct(hitw);
    } else if (auto* link = dynamic_cast<PlaneCrashLink*>(p)) {
        link->calldestruct(hitw);
    } else {
        // A null plane fails both casts too, so it ends here and is logged as "?".
        orv::log_info("AreaDestruc: the plane '" + (p ? p->name() : std::string("?")) +
                      "' cannot crash; ignored");
    }
}

}  // namespace orvanta
