/*
 * Hands the pace of a coloured typewriter over to a TypeTimer: the constructor marks ticks as
 * external, and _ready connects the timer's timeout to writer.tick. Without that connection
 * nothing here ticks the writer.
 */
#include "game/text/RLabel.h"

#include "game/text/TypeTimer.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/value.h"

namespace orvanta {

RLabel::RLabel() { writer.setup.timing.external_ticks = true; }

void RLabel::_ready() {
    Base::_ready();
    // An empty path skips the lookup; it and a path that finds no TypeTimer both end in the
    // warning, with nothing connected.
    auto* timer = timer_path.empty() ? nullptr : get_node_as<TypeTimer>(timer_path);
    if (!timer) {
        orv::log_warn("RLabel '" + name() + "': no repeating timer at '" + timer_path + "'");
        return;
    }
    timer->timeout.connect(this, [this] { writer.tick(this); });
}

const orv::PropertyTable<orv::Node>& RLabel::properties() const {
    using P = orv::Props<RLabel>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("timer_path", &RLabel::timer_path),
                                                     });
    return table;
}

}  // namespace orvanta
