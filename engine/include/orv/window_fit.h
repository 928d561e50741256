#pragma once
// The size the game's window opens at: the largest 16:9 size that fits the
// display's usable area (the desktop without its task bars, less the
// window's own frame), never larger than the 1920 x 1080 layout size. The
// width is a multiple of 16, so the height is a whole number of pixels.
#include <glm/vec2.hpp>

namespace orv {

inline constexpr glm::ivec2 kLayoutWindowSize{1920, 1080};

// `usable`: the room on the display in pixels. An unknown room (a side of 0
// or less) gives the layout size; a room smaller than 16 x 9 gives 16 x 9.
glm::ivec2 opening_window_size(glm::ivec2 usable, glm::ivec2 largest = kLayoutWindowSize);

}  // namespace orv
