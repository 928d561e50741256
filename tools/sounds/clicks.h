#pragma once
// Key clicks: three short, distinct clicks of a keyboard key, and the
// sharper strike of a typewriter key. Each is a mono buffer a few tens of
// milliseconds long, because the typewriter text plays one per character.
#include <vector>

namespace soundgen {

// `which` is 1, 2 or 3.
std::vector<float> key_click(int which);
std::vector<float> typing_click();

}  // namespace soundgen
