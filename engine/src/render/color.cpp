/*
 * Converts colours between hex text, float vectors and 8-bit channels. parse() does the reading
 * and from_hex() wraps it with a logged fallback, while to_hex() goes through to_rgba8() for its
 * rounding.
 */
#include "orv/render/color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "orv/log.h"

namespace orv {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads `count` hex digits (1 or 2) starting at `at`; -1 when one is not hex.
int hex_channel(std::string_view s, size_t at, size_t count) {
    int v = 0;
    for (size_t i = 0; i < count; ++i) {
        const int d = hex_digit(s[at + i]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    // One digit d stands for dd, which is d * 17: "8" gives 136, or 0x88.
    return count == 1 ? v * 17 : v;  // "#f00" means "#ff0000"
}

}  // namespace

// One leading '#' is optional. Only 3, 6 or 8 digits pass, which also keeps hex_channel() inside
// the text.
std::optional<glm::vec4> Color::parse(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    size_t per = 0;
    size_t channels = 0;
    switch (text.size()) {
        case 3:
            per = 1;
            channels = 3;
            break;
        case 6:
            per = 2;
            channels = 3;
            break;
        case 8:
            per = 2;
            channels = 4;
            break;
        default:
            return std::nullopt;
    }
    // Alpha stays 255, opaque, unless 8 digits are given.
    int c[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < channels; ++i) {
        c[i] = hex_channel(text, i * per, per);
        if (c[i] < 0) return std::nullopt;
    }
    return from_rgba8(c[0], c[1], c[2], c[3]);
}

glm::vec4 Color::from_hex(std::string_view text, glm::vec4 fallback) {
    if (auto c = parse(text)) return *c;
    log_warn("Color: not a colour: \"" + std::string(text) + "\"");
    return fallback;
}

Rgba8 Color::to_rgba8(glm::vec4 color) {
    Rgba8 out;
    for (int i = 0; i < 4; ++i) {
        // Clamping keeps the result within a byte: 1.5 gives 255, and 0.5 gives 127.5, rounded to
        // 128.
        const float v = std::clamp(color[i], 0.0f, 1.0f);
        out[i] = static_cast<uint8_t>(std::lround(v * 255.0f));
    }
    return out;
}

std::string Color::to_hex(glm::vec4 color, bool with_alpha) {
    const glm::u8vec4 c = to_rgba8(color);
    // Fits the longest form exactly: '#', 8 digits and the terminator.
    char buf[10];
    if (with_alpha)
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    else
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

}  // namespace orv
