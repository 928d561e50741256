#pragma once
// ButtonStyle: a look a button can take at run time, kept as a resource
// ("Assets/UI/Styles/<name>.style.json") so that a screen can switch a
// button between looks (on and off states) by name. The file is one JSON
// object of colours: "color_normal", "color_hover", "color_pressed",
// "color_disabled" and "font_color" (hex texts); a colour left out keeps
// what the button has.
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv {
class Button;
}

namespace orvanta {

class ButtonStyle {
public:
    std::optional<glm::vec4> normal, hover, pressed, disabled, font;

    static std::vector<std::string> extensions() { return {".style.json"}; }
    static std::shared_ptr<ButtonStyle> load_file(const std::string& full_path, const std::string& path);
    // Reads the style from its JSON text; null when it is not a style.
    static std::shared_ptr<ButtonStyle> from_text(const std::string& text, const std::string& path);

    void apply(orv::Button& button) const;
};

// Gives `button` the style at `path`. False (and one log line from the
// loader) when the style does not load; the button then keeps its look.
bool apply_button_style(orv::Button* button, const std::string& path);

}  // namespace orvanta
