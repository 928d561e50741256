/*
 * Parses GameManager's six colour strings anew on each call, so every caller gets its own copy. A
 * malformed string turns that one colour white and leaves the other five alone.
 */
#include "game/text/rules/palette.h"

#include "game/data/game_manager.h"
#include "orv/render/color.h"

namespace orvanta {

glm::vec4 hex_color(const char* hex) { return orv::Color::parse(hex).value_or(glm::vec4(1.0f)); }

Palette Palette::from_game_manager() {
    Palette p;
    p.c_bg = hex_color(GameManager::c_bg);
    p.c_bgDark = hex_color(GameManager::c_bgDark);
    p.textInfo = hex_color(GameManager::textInfo);
    p.textItem = hex_color(GameManager::textItem);
    p.textDtl = hex_color(GameManager::textDtl);
    p.textVibe = hex_color(GameManager::textVibe);
    return p;
}

}  // namespace orvanta
