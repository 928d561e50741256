#include "orv/window_fit.h"

#include <algorithm>

namespace orv {

glm::ivec2 opening_window_size(glm::ivec2 usable, glm::ivec2 largest) {
    if (usable.x <= 0 || usable.y <= 0) return largest;
    // 16:9 in steps of 16 x 9 pixels: the widest step that fits both sides.
    const int steps = std::min({largest.x / 16, largest.y / 9, usable.x / 16, usable.y / 9});
    const int n = std::max(1, steps);
    return {16 * n, 9 * n};
}

}  // namespace orv
