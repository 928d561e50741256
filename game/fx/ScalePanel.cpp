#include "game/fx/ScalePanel.h"

#include "game/fx/screen_fit.h"
#include "orv/value.h"

namespace orvanta {

void ScalePanel::_ready() {
    laid_out_ = rect();
    refit();
}

void ScalePanel::_process(double /*delta*/) { refit(); }

void ScalePanel::refit() {
    if (!watch_.changed() || !scaleCentered) return;
    const float w = watch_.width(), h = watch_.height();
    const orv::Rect px = fit::centred_panel(laid_out_, w, h);
    set_position(fit::to_design(px.pos, w, h));
    set_size(fit::to_design(px.size, w, h));
}

bool ScalePanel::set_property(std::string_view name, const orv::Value& value) {
    if (name == "scaleCentered") return orv::value_to_bool(value, scaleCentered);
    return Base::set_property(name, value);
}

orv::Value ScalePanel::get_property(std::string_view name) const {
    if (name == "scaleCentered") return scaleCentered;
    return Base::get_property(name);
}

}  // namespace orvanta
