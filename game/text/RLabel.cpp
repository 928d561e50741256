#include "game/text/RLabel.h"

#include "game/text/TypeTimer.h"
#include "orv/log.h"
#include "orv/value.h"

namespace orvanta {

RLabel::RLabel() { writer.setup.timing.external_ticks = true; }

void RLabel::_ready() {
    Base::_ready();
    auto* timer = timer_path.empty() ? nullptr : get_node_as<TypeTimer>(timer_path);
    if (!timer) {
        orv::log_warn("RLabel '" + name() + "': no repeating timer at '" + timer_path + "'");
        return;
    }
    timer->timeout.connect(this, [this] { writer.tick(this); });
}

bool RLabel::set_property(std::string_view name, const orv::Value& value) {
    if (name == "timer_path") return orv::value_to_string(value, timer_path);
    return Base::set_property(name, value);
}

orv::Value RLabel::get_property(std::string_view name) const {
    if (name == "timer_path") return timer_path;
    return Base::get_property(name);
}

}  // namespace orvanta
