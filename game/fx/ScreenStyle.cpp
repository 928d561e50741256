/*
 * Shows or hides one full-screen filter rectangle according to scnStyle. Set-up loads the
 * materials, connects the button and applies the saved style; after that a button release advances
 * scnStyle and _setStyle brings it to the screen.
 */
#include "game/fx/ScreenStyle.h"

#include "game/localize/language.h"
#include "game/text/screen_sound.h"
#include "orv/log.h"
#include "orv/properties.h"

namespace orvanta {

int ScreenStyle::saved_style() const {
    orv::Value v = saved_option(this, "graphics_set");
    return v.is_number_integer() ? v.get<int>() : 0;
}

void ScreenStyle::_ready() {
    // Starts at 1 because style 0 has no material; _setStyle does not read its slot.
    for (int i = 1; i < kStyleCount; ++i) materials_[i] = orv::load_material(kMaterials[i]);
    orv::Node* btn = style_button.empty() ? nullptr : get_node(style_button);
    // The search by name runs only when no path is set; a path that leads to no Button is logged
    // instead.
    if (!btn && style_button.empty()) {
        if (orv::Node* screen = screen_root_of(this)) btn = screen->find_node("style_btn");
    }
    if (auto* b = dynamic_cast<orv::Button*>(btn))
        b->button_up.connect(this, &ScreenStyle::_on_style_btn_button_up);
    else if (!style_button.empty())
        orv::log_warn("ScreenStyle: no style button at '" + style_button + "'");
    scnStyle = saved_style();
    _setStyle();
}

orv::ColorRect* ScreenStyle::overlay() const { return find_of_type<orv::ColorRect>(false); }

void ScreenStyle::_setStyle() {
    if (canChange) scnStyle = saved_style();
    orv::ColorRect* rect = overlay();
    if (!rect) return;
    // An out-of-range style, say 7, hides the filter rather than indexing past materials_.
    const bool filtered = scnStyle >= 1 && scnStyle < kStyleCount;
    rect->set_visible(filtered);
    rect->set_material(filtered ? materials_[scnStyle] : nullptr);
}

void ScreenStyle::_on_style_btn_button_up() {
    // Runs 0, 1, 2, 3, 4 and back to 0. With canChange on, _setStyle replaces this step with the
    // saved style.
    if (++scnStyle > kStyleCount - 1) scnStyle = 0;
    _setStyle();
}

const orv::PropertyTable<orv::Node>& ScreenStyle::properties() const {
    using P = orv::Props<ScreenStyle>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("canChange", &ScreenStyle::canChange),
                                                         P::field("scnStyle", &ScreenStyle::scnStyle),
                                                         P::field("style_button", &ScreenStyle::style_button),
                                                     });
    return table;
}

}  // namespace orvanta
