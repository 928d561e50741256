#pragma once
// The UI theme: the default font (shared by every label that names no font of
// its own) and the default colours of controls.
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>

#include "orv/render/font.h"

namespace orv {

class Theme {
public:
    static Theme& get();

    // The default label font. Changing its faces or size shows on every user.
    FontPtr default_font();
    void set_default_font(FontPtr f) { default_font_ = std::move(f); }
    // A shared font of the default faces at another pixel size.
    FontPtr font_of_size(int pixel_size);
    // A font resource by content path (`*.font.json`: {"faces": [...], "size": N}),
    // shared while held; nullptr + log when missing.
    FontPtr font_resource(const std::string& path);

    glm::vec4 font_color{0.92f, 0.86f, 0.70f, 1.0f};
    glm::vec4 panel_color{0.24f, 0.25f, 0.22f, 1.0f};
    glm::vec4 button_normal{0.20f, 0.19f, 0.18f, 1.0f};
    glm::vec4 button_hover{0.28f, 0.27f, 0.25f, 1.0f};
    glm::vec4 button_pressed{0.16f, 0.15f, 0.14f, 1.0f};
    glm::vec4 button_disabled{0.20f, 0.19f, 0.18f, 0.5f};
    glm::vec4 focus_outline{0.85f, 0.58f, 0.23f, 1.0f};
    // A focused button's ring: its width and the gap between it and the
    // button, in design units.
    float focus_width = 4.0f;
    float focus_gap = 4.0f;
    int default_font_size = 32;

private:
    FontPtr default_font_;
    std::map<int, std::weak_ptr<Font>> sized_;
};

}  // namespace orv
