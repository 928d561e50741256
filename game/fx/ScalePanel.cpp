/*
 * Records the panel's rectangle once in _ready and computes each fit from that record, not from
 * the current size, so repeated window changes do not add up.
 */
#include "game/fx/ScalePanel.h"

#include "game/fx/screen_fit.h"
#include "orv/properties.h"
#include "orv/value.h"

namespace orvanta {

void ScalePanel::_ready() {
    laid_out_ = rect();
    refit();
}

void ScalePanel::_process(double /*delta*/) { refit(); }

void ScalePanel::refit() {
    // changed() comes first and records the new size even while scaleCentered is off.
    if (!watch_.changed() || !scaleCentered) return;
    const float w = watch_.width(), h = watch_.height();
    const orv::Rect px = fit::centred_panel(laid_out_, w, h);
    set_position(fit::to_design(px.pos, w, h));
    set_size(fit::to_design(px.size, w, h));
}

const orv::PropertyTable<orv::Node>& ScalePanel::properties() const {
    using P = orv::Props<ScalePanel>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("scaleCentered", &ScalePanel::scaleCentered),
                             });
    return table;
}

}  // namespace orvanta
