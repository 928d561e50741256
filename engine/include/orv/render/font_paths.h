#pragma once
// Where the engine finds its default font files: Debian's packaged fonts.
// The one place to change when the game ships its own font resources.
#include <vector>

#include "orv/render/font.h"

namespace orv::font_paths {

inline constexpr const char* kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
// GNU Unifont: the whole Basic Multilingual Plane (Latin, Chinese, kana) as a
// 16-pixel face.
inline constexpr const char* kUnifont = "/usr/share/fonts/opentype/unifont/unifont.otf";
// The same with Japanese forms of the shared Han characters.
inline constexpr const char* kUnifontJp = "/usr/share/fonts/opentype/unifont/unifont_jp.otf";
inline constexpr int kUnifontGrid = 16;

// Noto Sans with Unifont behind it for everything Noto lacks (CJK).
std::vector<FontFace> default_faces();
// The pixel look: Unifont first, Noto Sans behind it.
std::vector<FontFace> pixel_faces();
// Chinese: Unifont first (the Han forms of the plain file), Noto Sans behind it.
std::vector<FontFace> chinese_faces();
// Japanese: Unifont with Japanese Han forms first, then plain Unifont and Noto Sans.
std::vector<FontFace> japanese_faces();

}  // namespace orv::font_paths
