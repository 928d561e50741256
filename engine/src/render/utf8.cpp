/*
 * Converts between UTF-8 bytes and code points, putting kReplacementChar in place of whatever is
 * not valid. Decoding and counting both step through utf8_next, so they agree on malformed text,
 * and both encoders go through utf8_append.
 */
#include "orv/render/utf8.h"

namespace orv {

// pos must be inside the text. It moves on by at least one byte per call, so loops over any input
// end.
char32_t utf8_next(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    size_t extra;
    char32_t cp;
    char32_t min_value;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        // The smallest value that needs this many bytes; a lower result is an overlong form.
        min_value = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        min_value = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        min_value = 0x10000;
    } else {
        // A continuation byte without a lead, or 0xF8..0xFF.
        ++pos;
        return kReplacementChar;
    }
    for (size_t i = 1; i <= extra; ++i) {
        // A sequence cut short by the end of the text or by a byte that is
        // not a continuation: only the lead is consumed, the rest is decoded
        // again on its own.
        if (pos + i >= text.size() || (byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return kReplacementChar;
        }
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // Also refuses surrogates and values past the Unicode range. Only the lead is consumed, so the
    // overlong C0 80 yields two replacement characters.
    if (cp < min_value || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacementChar;
    }
    pos += extra + 1;
    return cp;
}

std::vector<char32_t> utf8_decode(std::string_view text) {
    std::vector<char32_t> out;
    // No code point takes less than one byte, so the byte count is enough room.
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) out.push_back(utf8_next(text, pos));
    return out;
}

size_t utf8_length(std::string_view text) {
    size_t n = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        utf8_next(text, pos);
        ++n;
    }
    return n;
}

// 0xE9 has its top bits 3 and low bits 0x29, giving C3 A9. Surrogates and values that are too
// large are written as the replacement character.
void utf8_append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string utf8_encode(const std::u32string& text) {
    std::string out;
    // A lower bound, exact for plain ASCII; other text makes the string grow.
    out.reserve(text.size());
    for (char32_t cp : text) utf8_append(out, cp);
    return out;
}

}  // namespace orv
