/*
 * Starts the slider from GameManager's mobSense and rewrites the label on each value change;
 * storing a new value is left to HoldScreen.
 */
#include "game/gplay/phone/SenseSlider.h"

#include "game/data/game_manager.h"
#include "game/gplay/phone/rules/phone_rules.h"
#include "game/node_helpers.h"
#include "orv/properties.h"

namespace orvanta {

void SenseSlider::_ready() {
    if (const GameManager* g = gm(this)) set_value(g->mobSense);
    // Connected after the stored value is set, so the first label text comes from the direct
    // show_value() call below.
    value_changed.connect(this, [this](double) { show_value(); });
    show_value();
}

void SenseSlider::show_value() { set_text(get_node(label), phone::sense_text(value())); }

const orv::PropertyTable<orv::Node>& SenseSlider::properties() const {
    using P = orv::Props<SenseSlider>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("label", &SenseSlider::label),
                                                     });
    return table;
}

}  // namespace orvanta
