#pragma once
// Editing helpers shared by the text fields: positions count code points, so
// the caret and the length limits never split a UTF-8 character.
#include <string>

#include "orv/render/utf8.h"

namespace orv {

inline int cp_count(const std::string& s) { return static_cast<int>(utf8_decode(s).size()); }

// Byte offset of code point `n` (the end when the text is shorter).
inline size_t cp_offset(const std::string& s, int n) {
    size_t pos = 0;
    for (int i = 0; i < n && pos < s.size(); ++i) utf8_next(s, pos);
    return pos;
}

// Removes the code point at `index`.
inline void erase_cp(std::string& s, int index) {
    const size_t a = cp_offset(s, index), b = cp_offset(s, index + 1);
    s.erase(a, b - a);
}

}  // namespace orv
