#pragma once
// Reading pictures in the tests that draw: how many pixels of a box are
// near a colour.
#include <algorithm>
#include <cstdlib>
#include <glm/vec4.hpp>

#include "orv/render/color.h"
#include "orv/render/image.h"
#include "orv/ui/control.h"

namespace orvtest {

// The pixels of [x0, x1) x [y0, y1), clipped to the picture (a negative end
// is the picture's edge), whose every channel lies within `tolerance` of
// `color` (exclusive).
inline size_t pixels_near(const orv::Image& img, glm::vec4 color, int x0 = 0, int y0 = 0, int x1 = -1,
                          int y1 = -1, int tolerance = 24) {
    if (x1 < 0) x1 = img.width();
    if (y1 < 0) y1 = img.height();
    const orv::Rgba8 c = orv::Color::to_rgba8(color);
    size_t n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x) {
            const orv::Rgba8 p = img.pixel(x, y);
            if (std::abs(p.r - c.r) < tolerance && std::abs(p.g - c.g) < tolerance &&
                std::abs(p.b - c.b) < tolerance)
                ++n;
        }
    return n;
}

// The same over a box of the 1920 x 1080 design space, measured on a picture
// of any size.
inline size_t pixels_near_design(const orv::Image& img, glm::vec4 color, orv::Rect box, int tolerance = 24) {
    const float sx = img.width() / orv::kDesignWidth, sy = img.height() / orv::kDesignHeight;
    return pixels_near(img, color, int(box.left() * sx), int(box.top() * sy), int(box.right() * sx),
                       int(box.bottom() * sy), tolerance);
}

}  // namespace orvtest
