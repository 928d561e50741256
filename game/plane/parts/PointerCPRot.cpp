#include "game/plane/parts/PointerCPRot.h"

#include "game/plane/parts/plane_parts_util.h"
#include "orv/log.h"

namespace orvanta {

PointerCPRot::PointerCPRot() = default;
PointerCPRot::~PointerCPRot() = default;

bool PointerCPRot::set_property(std::string_view name, const orv::Value& value) {
    if (name == "targetpath") {
        if (!value.is_string()) return false;
        targetpath = value.get<std::string>();
        return true;
    }
    return Base::set_property(name, value);
}

orv::Value PointerCPRot::get_property(std::string_view name) const {
    if (name == "targetpath") return targetpath;
    return Base::get_property(name);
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
    timer_ = 0;
    if (const orv::Node3D* t = target_.get()) {
        orv::Transform3D mine = transform();
        mine.basis = t->transform().basis;
        set_transform(mine);
    }
}

}  // namespace orvanta
