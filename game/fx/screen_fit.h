#pragma once
// The screen-fit arithmetic, in window pixels, for a 1920 x 1080 layout
// shown in a W x H window; and the conversion between window pixels and the
// design space the controls are laid out in (which the renderer stretches
// over the whole window).
#include <glm/vec2.hpp>

#include "orv/render/rect.h"

namespace orvanta::fit {

// Picture fitter: left edge and width of a picture whose right edge stays at
// the window's right edge, with a = (0.5625 W - H) / 2: at 16:9 or wider the
// left edge is a, taller windows 2a.
struct Span {
    float left = 0, width = 0;
};
Span fitted_picture(float w, float h);

// ScalePanel with scaleCentered: the laid-out rectangle (1920 x 1080 pixels)
// grown with the window, never below nor above 1..5 times its laid-out size,
// centred horizontally; the top moves with H / 1080.
orv::Rect centred_panel(const orv::Rect& laid_out, float w, float h);

// resizeSprites: the picture's scale, H x k / 1080, and its place when
// repositioned: (W x reposX / 1920 + 0.1 H, H x reposY / 1080).
float sprite_scale(float h, float k);
glm::vec2 sprite_position(float w, float h, float repos_x, float repos_y);

// Window pixels to design units and back.
glm::vec2 to_design(glm::vec2 px, float w, float h);
glm::vec2 to_pixels(glm::vec2 design, float w, float h);

}  // namespace orvanta::fit
