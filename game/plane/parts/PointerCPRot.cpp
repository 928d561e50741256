/*
 * Looks up the other needle once when the node becomes ready, then copies its local basis onto
 * this node whenever more than 0.25 s of frame time has built up.
 */
#include "game/plane/parts/PointerCPRot.h"

#include "game/plane/parts/plane_parts_util.h"
#include "orv/log.h"
#include "orv/properties.h"

namespace orvanta {

PointerCPRot::PointerCPRot() = default;
PointerCPRot::~PointerCPRot() = default;

const orv::PropertyTable<orv::Node>& PointerCPRot::properties() const {
    using P = orv::Props<PointerCPRot>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("targetpath", &PointerCPRot::targetpath),
                                                     });
    return table;
}

void PointerCPRot::_ready() {
    Base::_ready();
    if (!targetpath.empty()) target_ = parts::handle_to<orv::Node3D>(get_node(targetpath));
    if (!target_.valid()) orv::log_info("PointerCPRot: no needle at '" + targetpath + "' to copy");
}

void PointerCPRot::_process(double delta) {
    Base::_process(delta);
    timer_ += delta;
    if (timer_ <= 0.25) return;
    // The remainder is dropped, so a long frame leads to one copy, not several.
    timer_ = 0;
    if (const orv::Node3D* t = target_.get()) {
        // Starting from this node's own transform keeps its position; the copied basis brings the
        // other needle's scale along with its rotation.
        orv::Transform3D mine = transform();
        mine.basis = t->transform().basis;
        set_transform(mine);
    }
}

}  // namespace orvanta
