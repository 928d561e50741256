#pragma once
// Colours are glm::vec4 RGBA in 0..1 everywhere in the renderer. These helpers
// read and write the "#rrggbb" / "#rrggbbaa" form used by scene files and
// records, and convert to and from 8-bit channels.
#include <glm/gtc/type_precision.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

// One pixel of an Image: 8-bit RGBA.
using Rgba8 = glm::u8vec4;

struct Color {
    static constexpr glm::vec4 white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr glm::vec4 black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr glm::vec4 transparent() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Accepts "#rgb", "#rrggbb" and "#rrggbbaa" (the '#' may be left out,
    // hex digits in either case). Anything else gives nullopt.
    static std::optional<glm::vec4> parse(std::string_view text);
    // Like parse, but a bad text logs one warning and gives `fallback`.
    static glm::vec4 from_hex(std::string_view text, glm::vec4 fallback = white());
    // "#rrggbb", or "#rrggbbaa" when with_alpha is set (lower-case digits).
    static std::string to_hex(glm::vec4 color, bool with_alpha = false);

    static constexpr glm::vec4 from_rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static Rgba8 to_rgba8(glm::vec4 color);
    static glm::vec4 from_rgba8(Rgba8 c) { return from_rgba8(c.r, c.g, c.b, c.a); }
};

}  // namespace orv
