/*
 * Builds the ordered face lists a Font searches: the first usable face that has a glyph for the
 * character supplies it.
 */
#include "orv/render/font_paths.h"

namespace orv::font_paths {

std::vector<FontFace> default_faces() { return {{kNotoSans, 0}, {kUnifont, kUnifontGrid}}; }

std::vector<FontFace> pixel_faces() { return {{kUnifont, kUnifontGrid}, {kNotoSans, 0}}; }

std::vector<FontFace> chinese_faces() { return {{kUnifont, kUnifontGrid}, {kNotoSans, 0}}; }

std::vector<FontFace> japanese_faces() {
    return {{kUnifontJp, kUnifontGrid}, {kUnifont, kUnifontGrid}, {kNotoSans, 0}};
}

}  // namespace orv::font_paths
