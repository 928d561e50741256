/*
 * Reads button colours from a JSON object and copies them onto a button. load_file turns a file
 * into text and from_text turns that into a style, where a colour that is absent or rejected stays
 * unset. apply_button_style fetches a style through the resource store and has apply copy the
 * colours that are set.
 */
#include "game/fx/ButtonStyle.h"

#include <fstream>
#include <sstream>

#include "orv/log.h"
#include "orv/render/color.h"
#include "orv/resource.h"
#include "orv/ui/controls.h"
#include "orv/value.h"

namespace orvanta {

std::shared_ptr<ButtonStyle> ButtonStyle::from_text(const std::string& text, const std::string& path) {
    orv::Value v = orv::Value::parse(text, nullptr, false);
    // Any other kind of value, such as an array, ends here: the caller gets null, not an empty
    // style.
    if (!v.is_object()) {
        orv::log_error("button style '" + path + "' is not a JSON object");
        return nullptr;
    }
    auto style = std::make_shared<ButtonStyle>();
    struct Field {
        const char* key;
        std::optional<glm::vec4> ButtonStyle::*slot;
    };
    // Ties each JSON key to the member it fills. A new colour needs a row here and a line in
    // apply.
    static constexpr Field kFields[] = {{"color_normal", &ButtonStyle::normal},
                                        {"color_hover", &ButtonStyle::hover},
                                        {"color_pressed", &ButtonStyle::pressed},
                                        {"color_disabled", &ButtonStyle::disabled},
                                        {"font_color", &ButtonStyle::font}};
    for (auto it = v.begin(); it != v.end(); ++it) {
        const Field* field = nullptr;
        for (const Field& f : kFields)
            if (it.key() == f.key) field = &f;
        std::optional<glm::vec4> colour;
        if (field && it.value().is_string()) colour = orv::Color::parse(it.value().get<std::string>());
        // Unknown keys, values that are not strings and colours that do not parse all end here:
        // each is logged and skipped while the rest of the style still loads. A colour is parsed
        // only once a field was found, so `field` is never null past this check.
        if (!colour) {
            orv::log_warn("button style '" + path + "': '" + it.key() + "' skipped");
            continue;
        }
        (*style).*(field->slot) = colour;
    }
    return style;
}

std::shared_ptr<ButtonStyle> ButtonStyle::load_file(const std::string& full_path, const std::string& path) {
    std::ifstream in(full_path, std::ios::binary);
    // A file that cannot be opened gives null without a log line from here. `path` serves the
    // messages; full_path is what gets opened.
    if (!in) return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    return from_text(text.str(), path);
}

void ButtonStyle::apply(orv::Button& b) const {
    // Unset colours leave the button's own values, so a style may name just {"color_hover": ...}
    // and a second style can be laid over a first.
    if (normal) b.color_normal = *normal;
    if (hover) b.color_hover = *hover;
    if (pressed) b.color_pressed = *pressed;
    if (disabled) b.color_disabled = *disabled;
    if (font) b.font_color = *font;
}

bool apply_button_style(orv::Button* button, const std::string& path) {
    if (!button) return false;
    auto style = orv::resources().load<ButtonStyle>(path);
    // False means the button was left unchanged, either because it was null or because no style
    // could be loaded.
    if (!style) return false;
    style->apply(*button);
    return true;
}

}  // namespace orvanta
