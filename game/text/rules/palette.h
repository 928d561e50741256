#pragma once
// The six interface colours of GameManager as the text panels use them:
// titles in textVibe, item numbers and labels in textItem, values in
// textInfo, units and warnings in textDtl.
#include <glm/vec4.hpp>

namespace orvanta {

struct Palette {
    glm::vec4 c_bg{0.0f}, c_bgDark{0.0f}, textInfo{1.0f}, textItem{1.0f}, textDtl{1.0f}, textVibe{1.0f};

    // A copy of GameManager's colours (panels take it at their set-up).
    static Palette from_game_manager();
};

// "#rrggbb" as a colour; opaque white for a malformed text.
glm::vec4 hex_color(const char* hex);

}  // namespace orvanta
