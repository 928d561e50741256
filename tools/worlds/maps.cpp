#include "maps.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "gen_common.h"

namespace worldgen {

namespace {

// One world's ground colours. Every texel takes one of these (times one of
// three shades), so each world keeps to a small palette of its own.
struct Palette {
    const char* terrain;
    const char* deep;
    const char* shallow;
    const char* sand;
    const char* grass;
    const char* meadow;  // lighter fields among the grass
    const char* forest;  // darker woods
    const char* earth;   // bare or ploughed ground (red earth in the tropics)
    const char* rock;
    double snow_line;    // heights above it turn white
    double woods;        // -1..1: more woods the higher
    double earth_share;  // -1..1: more bare ground the higher
};

constexpr Palette kPalettes[] = {
    {"Scena", "#1f4a6e", "#4d8fb0", "#d9c98e", "#6e9a48", "#8aa456", "#3f6a34", "#8a7b5c", "#8f8a80", 250,
     0.0, -0.2},
    {"Scena2", "#1d456a", "#4a88ab", "#d3c48a", "#789c4e", "#97a45a", "#46703a", "#8f7f5e", "#a09a90", 240,
     -0.1, -0.1},
    // Drier land: yellow grass, olive scrub and tan earth.
    {"Scena3", "#214c6c", "#5394b2", "#ddcc94", "#a8a462", "#c0b070", "#6b7a40", "#b08a5a", "#a69f95", 300,
     -0.3, 0.15},
    // Pacific North West: deep greens, dark conifer woods, grey rock, snowy peaks.
    {"Scena_SEA", "#1b4364", "#46829f", "#cfc18c", "#4f8a46", "#6a9a50", "#2c5531", "#6f6f58", "#7e7c78", 270,
     0.35, -0.4},
    // Alpine: green valleys, woods up the slopes, a lot of rock and snow above.
    {"Scena_SS", "#1f4f78", "#4f95ba", "#dccd98", "#6a9c4c", "#8cae5a", "#3a6436", "#7f7762", "#8d8a84", 270,
     0.15, -0.3},
    // Tropical: bright greens, dense dark forest and red earth; no snow.
    {"Scena_BR", "#1a4a72", "#3f8fb4", "#e3d59c", "#3f9a3a", "#66aa42", "#1f652b", "#a4502e", "#8f6f5c", 9999,
     0.3, 0.3},
};

const Palette& palette_of(const std::string& name) {
    for (const auto& p : kPalettes)
        if (name == p.terrain) return p;
    return kPalettes[0];
}

// Rise over run of the ground at a point, from the height samples around it.
double slope_at(const Terrain& t, double x, double z) {
    const double step = t.cell();
    const double hx = t.height_at(x + step, z) - t.height_at(x - step, z);
    const double hz = t.height_at(x, z + step) - t.height_at(x, z - step);
    return std::hypot(hx, hz) / (2 * step);
}

enum class Ground { Sea, Foam, Sand, Grass, Meadow, Forest, Earth, Rock, Snow };

// What covers the ground at a point: by height and slope first, then broad
// noise for woods and fields. `dither` (-0.5..0.5, a different value per
// texel) roughens the borders so they break up into pixels instead of
// running as smooth lines.
Ground ground_kind(const Palette& p, double x, double z, double h, double slope, double dither) {
    if (h < 0) return Ground::Sea;
    if (h < 3.0 + 2.0 * dither && slope < 0.08) return Ground::Sand;
    // The snow line wanders by up to about 60 and the rock band under it reaches
    // about 120 further down: lower ground skips their noise.
    const bool high = h > p.snow_line - 250;
    const double snow_line = high ? p.snow_line + 40 * fbm(x / 2500, z / 2500, 931, 2) + 20 * dither : 0.0;
    if (high && h > snow_line && slope < 0.7) return Ground::Snow;
    const double rock_slope = 0.3 + 0.06 * dither - 0.1 * smoothstep(p.snow_line - 150, p.snow_line, h);
    if (slope > rock_slope) return Ground::Rock;
    // Bare rock in a band under the snow, broken up by the noise.
    if (high && h > snow_line - 80 + 40 * fbm(x / 900, z / 900, 932, 2)) return Ground::Rock;
    // Woods: broad patches, thicker on the slopes and the middle heights.
    const double woods = fbm(x / 1600, z / 1600, 911, 3) + p.woods * 0.4 + slope * 1.2 +
                         0.25 * (1 - std::abs(h - 90) / 90) + 0.15 * dither;
    if (h > 6 && woods > 0.35) return Ground::Forest;
    const double earth = fbm(x / 900, z / 900, 921, 3) + p.earth_share * 0.4 + 0.1 * dither;
    if (earth > 0.45) return Ground::Earth;
    return fbm(x / 600, z / 600, 901, 2) + 0.2 * dither > 0.05 ? Ground::Meadow : Ground::Grass;
}

glm::vec4 kind_colour(const Palette& p, Ground g, double h) {
    switch (g) {
        case Ground::Sea:
            return mix(hex(p.shallow), hex(p.deep), std::clamp(-h / 25.0, 0.0, 1.0));
        case Ground::Foam:
            return hex("#e6eef0");
        case Ground::Sand:
            return hex(p.sand);
        case Ground::Grass:
            return hex(p.grass);
        case Ground::Meadow:
            return hex(p.meadow);
        case Ground::Forest:
            return hex(p.forest);
        case Ground::Earth:
            return hex(p.earth);
        case Ground::Rock:
            return hex(p.rock);
        case Ground::Snow:
            return hex("#eef0ee");
    }
    return hex(p.grass);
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
    if (h < 0) return kind_colour(p, Ground::Sea, h);
    if (h < 3) return hex(p.sand);
    if (h > p.snow_line) return hex("#eef0ee");
    if (h > p.snow_line - 120) return hex(p.rock);
    return hex(p.grass);
}

orv::Image draw_map_picture(const Terrain& t) {
    const int size = static_cast<int>(std::lround(2 * t.half_size / 100.0));
    orv::Image img(size, size);
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const double x = i * 100.0 + 50 - t.half_size, z = j * 100.0 + 50 - t.half_size;
            const double h = t.height_at(x, z);
            const Palette& p = palette_of(t.name);
            glm::vec4 c = kind_colour(p, ground_kind(p, x, z, h, slope_at(t, x, z), 0.0), h);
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
    const Palette& p = palette_of(t.name);
    const double texel = 2 * t.half_size / size;
    std::vector<float> heights(static_cast<size_t>(size) * size);
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i)
            heights[static_cast<size_t>(j) * size + i] = static_cast<float>(
                t.height_at((i + 0.5) * texel - t.half_size, (j + 0.5) * texel - t.half_size));
    auto height = [&](int i, int j) {
        return heights[static_cast<size_t>(std::clamp(j, 0, size - 1)) * size + std::clamp(i, 0, size - 1)];
    };
    // Foam: dry texels within two of the water line, so the line shows all
    // along the coast wherever the mesh meets the sea.
    auto at_shore = [&](int i, int j) {
        for (int dj = -2; dj <= 2; ++dj)
            for (int di = -2; di <= 2; ++di)
                if (height(i + di, j + dj) < 0) return true;
        return false;
    };
    orv::Image img(size, size);
    const float shades[] = {0.92f, 1.0f, 1.0f, 1.06f};
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            const double x = (i + 0.5) * texel - t.half_size, z = (j + 0.5) * texel - t.half_size;
            const double h = height(i, j);
            const double dither = hash01(i, j, 77) - 0.5;
            Ground g = ground_kind(p, x, z, h, slope_at(t, x, z), dither);
            if (h >= 0 && h < 2.5 && at_shore(i, j)) g = Ground::Foam;
            // Under the sea plane nothing shows but the shallows' colour.
            glm::vec4 c = g == Ground::Sea ? hex(p.shallow) : kind_colour(p, g, h);
            // One of a few shades per texel, so wide areas are never one flat tone.
            const int shade = static_cast<int>(hash01(i, j, 78) * 4) & 3;
            c = glm::vec4(glm::vec3(c) * shades[shade], 1.0f);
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
