#include "maps.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "gen_common.h"

namespace worldgen {

namespace {

struct Palette {
    const char* terrain;
    const char* deep;
    const char* shallow;
    const char* sand;
    const char* low;
    const char* mid;
    const char* high;
    const char* rock;
    double snow_line;  // heights above it turn white
};

constexpr Palette kPalettes[] = {
    {"Scena", "#1f4a6e", "#4d8fb0", "#d9c98e", "#6e9a48", "#7d8e4a", "#8a7b5c", "#9b958c", 230},
    {"Scena2", "#1d456a", "#4a88ab", "#d3c48a", "#789c4e", "#8a9152", "#8f7f5e", "#a09a90", 220},
    {"Scena3", "#214c6c", "#5394b2", "#ddcc94", "#a8a462", "#b49e66", "#9c8466", "#a69f95", 270},
    {"Scena_SEA", "#1b4364", "#46829f", "#cfc18c", "#4f8a46", "#5d7f46", "#6f6f58", "#8e8c88", 290},
    {"Scena_SS", "#1f4f78", "#4f95ba", "#dccd98", "#6a9c4c", "#718c4a", "#7f7762", "#9a968e", 330},
    {"Scena_BR", "#1a4a72", "#3f8fb4", "#e3d59c", "#4f9a3e", "#5f8c3c", "#8a6e48", "#8f7f6c", 9999},
};

const Palette& palette_of(const std::string& name) {
    for (const auto& p : kPalettes)
        if (name == p.terrain) return p;
    return kPalettes[0];
}

// Light from the north-west, as on printed relief maps.
double hill_shade(const Terrain& t, double x, double z, double step) {
    const double hx = t.height_at(x + step, z) - t.height_at(x - step, z);
    const double hz = t.height_at(x, z + step) - t.height_at(x, z - step);
    const glm::dvec3 n = glm::normalize(glm::dvec3(-hx * 4, 2 * step, -hz * 4));
    const glm::dvec3 l = glm::normalize(glm::dvec3(-1, 1.6, -1));
    return glm::dot(n, l) / glm::dot(glm::dvec3(0, 1, 0), l);
}

}  // namespace

glm::vec4 ground_colour(const std::string& terrain, double h) {
    const Palette& p = palette_of(terrain);
    if (h < 0) return mix(hex(p.shallow), hex(p.deep), -h / 25.0);
    if (h < 3) return mix(hex(p.sand), hex(p.low), h / 3.0);
    if (h < 45) return mix(hex(p.low), hex(p.mid), (h - 3) / 42.0);
    if (h < 130) return mix(hex(p.mid), hex(p.high), (h - 45) / 85.0);
    if (h < p.snow_line) return mix(hex(p.high), hex(p.rock), (h - 130) / (p.snow_line - 130));
    return mix(hex(p.rock), hex("#f2f2f0"), (h - p.snow_line) / 25.0);
}

orv::Image draw_map_picture(const Terrain& t) {
    const int size = static_cast<int>(std::lround(2 * t.half_size / 100.0));
    orv::Image img(size, size);
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const double x = i * 100.0 + 50 - t.half_size, z = j * 100.0 + 50 - t.half_size;
            const double h = t.height_at(x, z);
            glm::vec4 c = ground_colour(t.name, h);
            if (h >= 0) {
                const double shade = hill_shade(t, x, z, 100);
                c = glm::vec4(glm::vec3(c) * static_cast<float>(0.35 + 0.65 * shade), 1.0f);
                // A dark shore line makes the coast easy to read on the small screen.
                if (h < 1.5) c = mix(c, hex("#3a3a2a"), 0.35);
            }
            c.a = 1;
            img.set_pixel(i, j, to8(glm::clamp(c, 0.0f, 1.0f)));
        }
    }
    return img;
}

orv::Image draw_albedo(const Terrain& t, int size) {
    orv::Image img(size, size);
    const double texel = 2 * t.half_size / size;
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const double x = (i + 0.5) * texel - t.half_size, z = (j + 0.5) * texel - t.half_size;
            const double h = t.height_at(x, z);
            glm::vec4 c = ground_colour(t.name, h);
            if (h >= 3 && h < 130) {
                // Fields and woods: patches of lighter and darker green.
                const double patch = fbm(x / 700, z / 700, 901, 3);
                c = mix(c, patch > 0 ? hex("#9aa45a") : hex("#3f6a34"), std::abs(patch) * 0.55);
            }
            const double grain = 0.06 * value_noise(x / 90, z / 90, 77);
            c = glm::vec4(glm::vec3(c) * static_cast<float>(1.0 + grain), 1.0f);
            img.set_pixel(i, j, to8(glm::clamp(c, 0.0f, 1.0f)));
        }
    }
    return img;
}

void paint_towns(orv::Image& img, const Terrain& t, const Scenery& s) {
    const double px = img.width() / (2 * t.half_size);
    for (const Building& b : s.buildings) {
        const double cx = (b.position.x + t.half_size) * px, cy = (b.position.z + t.half_size) * px;
        const double r = std::max(1.0, std::max(b.size.x, b.size.z) * px * 1.6);
        fill_rect(img, cx - r, cy - r, cx + r, cy + r, glm::vec4(0.42f, 0.41f, 0.39f, 0.85f));
    }
}

}  // namespace worldgen
