/*
 * Converts between window pixels and design units and computes fitted places and sizes, as pure
 * functions without state.
 */
#include "game/fx/screen_fit.h"

#include <algorithm>

#include "orv/ui/control.h"

namespace orvanta::fit {

Span fitted_picture(float w, float h) {
    // At 2560 x 1080, a is 180: left 180, width 2380. At 1600 x 1200, a is -150: left -300, width
    // 1900. Left plus width equals w in both.
    const float a = (0.5625f * w - h) / 2.0f;
    if (h / w <= 0.5625f) return {a, w - a};
    return {2.0f * a, w - 2.0f * a};
}

orv::Rect centred_panel(const orv::Rect& laid_out, float w, float h) {
    const glm::vec2 size = laid_out.size;
    // A 400 wide panel becomes 800 at w = 3840 but stays 400 at w = 960.
    const float width = std::clamp(size.x * w / orv::kDesignWidth, size.x, 5.0f * size.x);
    const float height = std::clamp(size.y * h / orv::kDesignHeight, size.y, 5.0f * size.y);
    return orv::Rect((w - width) / 2.0f, laid_out.pos.y * h / orv::kDesignHeight, width, height);
}

float sprite_scale(float h, float k) { return h * k / orv::kDesignHeight; }

glm::vec2 sprite_position(float w, float h, float repos_x, float repos_y) {
    return {w * repos_x / orv::kDesignWidth + 0.1f * h, h * repos_y / orv::kDesignHeight};
}

glm::vec2 to_design(glm::vec2 px, float w, float h) {
    return {px.x * orv::kDesignWidth / w, px.y * orv::kDesignHeight / h};
}

glm::vec2 to_pixels(glm::vec2 design, float w, float h) {
    return {design.x * w / orv::kDesignWidth, design.y * h / orv::kDesignHeight};
}

}  // namespace orvanta::fit
