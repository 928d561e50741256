#pragma once
// The cargo offer's goods, 48 x 48 pixel art on a wooden pallet: groceries
// (a crate of produce), machinery (a cog), medicine (a case with a red cross),
// grains (a tied sack), pipes (a stack of tubes), coffee (a sack of beans) and
// engines (a radial engine with its propeller hub). `index` is the picture's
// number in the icon folder: 0, 1, 2, 3, 5, 6 or 7.
#include "canvas.h"

namespace portraits {

inline constexpr int kCargoPictures[7] = {0, 1, 2, 3, 5, 6, 7};
Canvas cargo_picture(int index);

}  // namespace portraits
