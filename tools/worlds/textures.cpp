#include "textures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "airfield.h"
#include "cloud_puffs.h"

namespace worldgen {

namespace {

using orv::Image;

// --- sky domes ------------------------------------------------------------------------
// The dome is a sphere seen from inside: u runs round the horizon, v from the
// zenith (top row) to the nadir (bottom row); the horizon is the middle row.
// Each preset's sky is its time of day: a gradient in hard bands from the
// zenith down to a band of glow low in the sky at dawn and dusk, and a thin
// haze of the preset's fog colour at the horizon, so far terrain fades into
// the sky without a seam.
struct SkyLook {
    const char* file;
    const char* zenith;
    const char* upper;    // about 30 degrees up
    const char* horizon;  // a few degrees up
    const char* glow;     // the low band at dawn and dusk (its strength below)
    double glow_strength;
    const char* haze;   // at the horizon and below: the preset's fog colour
    double cloudiness;  // streaks of high cloud
    bool stars;
};

constexpr SkyLook kSkies[] = {
    // 0: morning, clear and deep blue with a pale warm horizon
    {"sky1.png", "#1f4f9e", "#3a74c0", "#8fb3d6", "#e8d2a8", 0.35, "#96937b", 0.10, false},
    // 1: afternoon with high streaks
    {"sky2.png", "#2b5ea6", "#4f82bf", "#a3bfd6", "#e6d7b6", 0.20, "#96937b", 0.35, false},
    // 2: midday, clear and cool
    {"sky3.png", "#1d5d8e", "#3a82ad", "#8ebfd0", "#bfd8da", 0.10, "#789299", 0.15, false},
    // 3: hazy midday
    {"sky4.png", "#3f6f9f", "#6290b7", "#a8c2cf", "#c6d3d6", 0.15, "#789299", 0.45, false},
    // 4: night, warm lights of the towns under the haze
    {"sky5.png", "#04061a", "#0c1430", "#243052", "#6b5a3a", 0.45, "#73683c", 0.10, true},
    // 5: dusk, the sun gone down behind grey cloud
    {"sky6.png", "#2b3552", "#4d5470", "#8a7a82", "#d08a5a", 0.65, "#646c58", 0.55, false},
    // 6: cloudy night
    {"sky7.png", "#080d1e", "#141d36", "#2f3b55", "#4a5666", 0.30, "#6a7a83", 0.30, true},
};

// A blend cut into `steps` hard bands, as a small palette would draw it.
double banded(double t, int steps) { return std::round(clamp01(t) * steps) / steps; }

Image draw_sky(const SkyLook& s, uint64_t seed) {
    const int w = 512, h = 256;
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        const double v = (y + 0.5) / h;              // 0 zenith, 0.5 horizon, 1 nadir
        const double elevation = (0.5 - v) * 180.0;  // degrees above the horizon
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w;
            glm::vec4 c;
            if (elevation > 0) {
                // zenith .. upper .. horizon, each in bands
                if (elevation > 30)
                    c = mix(hex(s.upper), hex(s.zenith), banded((elevation - 30) / 60.0, 4));
                else
                    c = mix(hex(s.horizon), hex(s.upper), banded((elevation - 4) / 26.0, 4));
                // the glow band low in the sky, strongest a few degrees up
                const double glow = s.glow_strength * std::exp(-std::pow((elevation - 3.0) / 7.0, 2.0));
                c = mix(c, hex(s.glow), banded(glow, 3));
                if (s.cloudiness > 0) {
                    const double n = tile_fbm(u * 8, v * 6, 8, seed, 5);
                    const double streak =
                        smoothstep(0.15, 0.55, n) * s.cloudiness * (0.3 + 0.7 * (1.0 - elevation / 90.0));
                    c = mix(c, s.stars ? hex("#2a3148") : hex("#eeeee8"), banded(streak, 3) * 0.8);
                }
                if (s.stars && elevation > 12 && hash01(x, y, seed + 9) > 0.994)
                    c = mix(c, hex("#ffffff"), hash01(x, y, seed + 10) > 0.5 ? 0.9 : 0.5);
                // the haze of the fog colour hugging the horizon, over the high
                // cloud too, so the lowest band is the fog colour and nothing else
                c = mix(c, hex(s.haze), banded(1.0 - smoothstep(0.0, 4.0, elevation), 3));
            } else {
                c = hex(s.haze);
            }
            img.set_pixel(x, y, to8(c));
        }
    }
    return img;
}

// The bad-weather sky: low grey cloud in heavy bands, darkest overhead, down
// to the fog's own grey at the horizon.
Image draw_overcast() {
    const int w = 512, h = 256;
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) / w, v = (y + 0.5) / h;
            const double elevation = (0.5 - v) * 180.0;
            glm::vec4 c;
            if (elevation > 0) {
                const double n = tile_fbm(u * 10, v * 8, 10, 404, 5);
                c = mix(hex("#4a4c50"), hex("#6c6e72"), banded(0.5 + 0.8 * (n - 0.5), 4));
                c = mix(c, hex("#3e4044"), banded(elevation / 90.0, 3) * 0.6);
                c = mix(c, hex("#646464"), banded(1.0 - smoothstep(0.0, 8.0, elevation), 3));
            } else {
                c = hex("#646464");
            }
            img.set_pixel(x, y, to8(c));
        }
    return img;
}

// --- cloud layers -----------------------------------------------------------------------
// Big tiling planes over the world: puffs with hard edges in three tones
// (lit tops, body, shaded undersides) on transparent, drawn as flat layers
// at set heights.
Image draw_clouds(uint64_t seed, int period, double cover, const char* light, const char* shade,
                  double alpha) {
    const int n = 256;
    Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double u = static_cast<double>(x) / n * period, v = static_cast<double>(y) / n * period;
            const double d = tile_fbm(u, v, period, seed, 4);
            if (d < cover + 0.12) {
                img.set_pixel(x, y, orv::Rgba8(255, 255, 255, 0));
                continue;
            }
            // light from one side: the density a little way towards the sun
            const double lit = tile_fbm(u - 0.12, v - 0.12, period, seed, 4) - d;
            const double body = banded(0.5 + lit * 4.0, 2);
            glm::vec4 c = mix(hex(shade), hex(light), body);
            // the ragged edge is a shade thinner
            const double edge = d < cover + 0.17 ? 0.7 : 1.0;
            c.a = static_cast<float>(alpha * edge);
            img.set_pixel(x, y, to8(c));
        }
    return img;
}

Image draw_sun() {
    const int n = 128;
    Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double dx = (x + 0.5) / n * 2 - 1, dy = (y + 0.5) / n * 2 - 1;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double core = 1.0 - smoothstep(0.18, 0.24, r);
            const double glow = std::pow(clamp01(1.0 - r), 3.0) * 0.7;
            glm::vec4 c = mix(hex("#fff1c4"), hex("#ffffff"), core);
            c.a = static_cast<float>(clamp01(core + glow));
            img.set_pixel(x, y, to8(c));
        }
    return img;
}

// --- buildings --------------------------------------------------------------------------
// Facades of window grids. Day: walls with dark glass; night: dark walls with
// a share of the windows lit. The same seed lays out day and night alike.
struct Facade {
    const char* wall_day;
    const char* wall_night;
    const char* glass_day;
    int columns, rows;
    double lit_share;
    bool roof_band;  // a darker band at the top (reads as a roof edge)
};

Image draw_facade(const Facade& f, bool night, uint64_t seed, int size = 256) {
    Image img(size, size);
    const double cw = static_cast<double>(size) / f.columns, rh = static_cast<double>(size) / f.rows;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double g = 0.06 * value_noise(x / 6.0, y / 6.0, seed);
            glm::vec4 wall = night ? hex(f.wall_night) : hex(f.wall_day);
            wall = glm::vec4(glm::vec3(wall) * static_cast<float>(1.0 + g), 1.0f);
            img.set_pixel(x, y, to8(wall));
        }
    for (int r = 0; r < f.rows; ++r)
        for (int c = 0; c < f.columns; ++c) {
            if (f.roof_band && r == 0) continue;
            const double x0 = c * cw + cw * 0.22, x1 = (c + 1) * cw - cw * 0.22;
            const double y0 = r * rh + rh * 0.25, y1 = (r + 1) * rh - rh * 0.2;
            const double pick = hash01(c, r, seed + 5);
            glm::vec4 glass;
            if (night) {
                glass = pick < f.lit_share ? mix(hex("#ffd27a"), hex("#fff3c8"), hash01(c, r, seed + 6))
                                           : hex("#14161c");
            } else {
                glass = mix(hex(f.glass_day), hex("#9fb2c0"), hash01(c, r, seed + 7) * 0.5);
            }
            fill_rect(img, x0, y0, x1, y1, glass);
        }
    if (f.roof_band) fill_rect(img, 0, 0, size, rh * 0.6, night ? hex("#101012") : hex("#5a544c"));
    return img;
}

// Small houses seen from the side: walls, a door, two windows, a tiled roof band.
Image draw_houses(bool night, const char* wall, const char* roof, uint64_t seed) {
    const int n = 256;
    Image img(n, n);
    img.fill(to8(night ? glm::vec4(glm::vec3(hex(wall)) * 0.18f, 1.0f) : hex(wall)));
    fill_rect(img, 0, 0, n, n * 0.3, night ? hex("#1a1412") : hex(roof));
    for (int i = 0; i < 8; ++i) {
        const double y = n * 0.3 * i / 8.0;
        fill_rect(img, 0, y, n, y + 2, night ? hex("#0e0b0a") : mix(hex(roof), hex("#000000"), 0.25));
    }
    const double wins[][2] = {{0.12, 0.45}, {0.62, 0.45}, {0.12, 0.72}, {0.62, 0.72}};
    for (int k = 0; k < 4; ++k) {
        const bool lit = hash01(k, 1, seed) < 0.75;
        const glm::vec4 c = night ? (lit ? hex("#ffcf6a") : hex("#1b1b20")) : hex("#3d4a56");
        fill_rect(img, n * wins[k][0], n * wins[k][1], n * (wins[k][0] + 0.26), n * (wins[k][1] + 0.17), c);
    }
    fill_rect(img, n * 0.42, n * 0.62, n * 0.58, n, night ? hex("#2a1e14") : hex("#5b3b22"));
    return img;
}

// --- runways ----------------------------------------------------------------------------
// Mapped on the top face of the runway box: u across (left to right), v along
// the length. Pictures are long and narrow: 128 x 2048.
Image draw_runway(bool night, bool taxiway) {
    const int w = 128, h = 2048;
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double g = 0.05 * value_noise(x / 3.0, y / 3.0, taxiway ? 31 : 29);
            const glm::vec4 base = night ? hex("#16171a") : hex(taxiway ? "#5b5d5f" : "#4a4c4f");
            img.set_pixel(x, y, to8(glm::vec4(glm::vec3(base) * static_cast<float>(1.0 + g), 1.0f)));
        }
    const glm::vec4 paint = night ? hex("#3c3c3c") : hex("#e9e9e4");
    if (taxiway) {
        fill_rect(img, w / 2.0 - 2, 0, w / 2.0 + 2, h, night ? hex("#7a6a20") : hex("#e0b62a"));
        fill_rect(img, 2, 0, 5, h, night ? hex("#2a4a8a") : hex("#d9d9d0"));
        fill_rect(img, w - 5, 0, w - 2, h, night ? hex("#2a4a8a") : hex("#d9d9d0"));
    } else {
        // Edge lines, centreline dashes, threshold bars and aiming blocks at both ends.
        fill_rect(img, 3, 0, 6, h, paint);
        fill_rect(img, w - 6, 0, w - 3, h, paint);
        for (double y = 150; y < h - 150; y += 60)
            fill_rect(img, w / 2.0 - 1.5, y, w / 2.0 + 1.5, y + 30, paint);
        for (int end = 0; end < 2; ++end) {
            for (int k = 0; k < 8; ++k) {
                const double x0 = 12 + k * 13.5;
                const double y0 = end == 0 ? 12 : h - 72;
                fill_rect(img, x0, y0, x0 + 8, y0 + 60, paint);
            }
            const double ay = end == 0 ? 260 : h - 300;
            fill_rect(img, 30, ay, 44, ay + 40, paint);
            fill_rect(img, w - 44, ay, w - 30, ay + 40, paint);
        }
    }
    if (night) {
        // Edge and centreline lights: the glow of the night look shows them.
        for (double y = 8; y < h; y += 32) {
            fill_circle(img, 4.5, y, 2.6, hex("#fff2c0"));
            fill_circle(img, w - 4.5, y, 2.6, hex("#fff2c0"));
            if (!taxiway) fill_circle(img, w / 2.0, y + 16, 1.8, hex("#e8f4ff"));
        }
        if (!taxiway)
            for (int k = 0; k < 12; ++k) {
                fill_circle(img, 8 + k * 10, 4, 2.2, hex("#6cff7a"));
                fill_circle(img, 8 + k * 10, h - 4, 2.2, hex("#ff5a4a"));
            }
    }
    return img;
}

// --- ground, water, effects -----------------------------------------------------------------
Image draw_ground(const char* a, const char* b, double scale, uint64_t seed, int size = 256) {
    Image img(size, size);
    const int period = static_cast<int>(scale);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double u = static_cast<double>(x) / size * period,
                         v = static_cast<double>(y) / size * period;
            const double n = tile_fbm(u, v, period, seed, 5);
            img.set_pixel(x, y, to8(mix(hex(a), hex(b), 0.5 + 0.7 * n)));
        }
    return img;
}

// The sea's wave picture: a few hard-edged tones of dark water with sparse
// light crests, small enough that one pixel covers many metres of sea
// (sampled nearest, tiled in world units by the water shader).
Image draw_water() {
    const int n = 64;
    Image img(n, n);
    const glm::vec4 tones[] = {hex("#173c5c"), hex("#1c4668"), hex("#225174"), hex("#2b5e82")};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double u = static_cast<double>(x) / n * 4, v = static_cast<double>(y) / n * 8;
            const double w = tile_fbm(u, v, 4, 515, 3);
            const int band = std::clamp(static_cast<int>(std::floor((w + 0.5) * 4)), 0, 3);
            glm::vec4 c = tones[band];
            // Crests: short light dashes along the wave rows.
            const double crest = tile_fbm(u * 2, v, 8, 516, 2);
            if (band >= 2 && crest > 0.32) c = hex("#5f8fae");
            img.set_pixel(x, y, to8(c));
        }
    return img;
}

// The rain cones' picture: hairline streaks, one pixel wide, faint, so the
// cone round the cockpit reads as falling lines and never as a sheet.
Image draw_rain() {
    const int w = 128, h = 256;
    Image img(w, h, orv::Rgba8(255, 255, 255, 0));
    Rand r(616);
    for (int i = 0; i < 90; ++i) {
        const int x = static_cast<int>(r.range(0, w));
        const int y0 = static_cast<int>(r.range(0, h)), len = static_cast<int>(r.range(8, 22));
        const double a = r.range(0.25, 0.5);
        for (int k = 0; k < len; ++k) {
            // brightest at the drop's head, fading up its trail
            const double t = 1.0 - static_cast<double>(k) / len;
            img.set_pixel(x, (y0 + k) % h, to8(glm::vec4(0.85f, 0.9f, 1.0f, static_cast<float>(a * t))));
        }
    }
    return img;
}

Image draw_smoke() {
    const int n = 64;
    Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double dx = (x + 0.5) / n * 2 - 1, dy = (y + 0.5) / n * 2 - 1;
            const double r = std::sqrt(dx * dx + dy * dy) + 0.25 * value_noise(x / 6.0, y / 6.0, 717);
            glm::vec4 c = hex("#d8d4cc");
            c.a = static_cast<float>(std::pow(clamp01(1.0 - r), 1.5));
            img.set_pixel(x, y, to8(c));
        }
    return img;
}

}  // namespace

bool write_textures(const Output& out) {
    bool ok = true;
    const std::string sky = "Assets/Default/sky/";
    for (size_t i = 0; i < std::size(kSkies); ++i)
        ok = out.png(sky + kSkies[i].file, draw_sky(kSkies[i], 100 + i)) && ok;
    ok = out.png(sky + "bw.png", draw_overcast()) && ok;
    ok = write_cloud_puffs(out) && ok;
    ok = out.png(sky + "clouds.png", draw_clouds(201, 4, 0.05, "#ffffff", "#c9cbd2", 0.95)) && ok;
    ok = out.png(sky + "clouds2.png", draw_clouds(202, 6, 0.15, "#f4f4f4", "#b8bcc4", 0.75)) && ok;
    ok = out.png(sky + "clouds_b.png", draw_clouds(203, 4, 0.25, "#ffffff", "#d2d4da", 0.85)) && ok;
    ok = out.png(sky + "clouds2_b.png", draw_clouds(204, 6, 0.30, "#f6f6f6", "#c4c8ce", 0.6)) && ok;
    ok = out.png(sky + "clouds_c.png", draw_clouds(205, 4, -0.10, "#8c8f96", "#4c4f56", 0.95)) && ok;
    ok = out.png(sky + "clouds2_c.png", draw_clouds(206, 6, 0.0, "#7a7d84", "#44474e", 0.8)) && ok;
    ok = out.png(sky + "sun.png", draw_sun()) && ok;

    const std::string maps = "Assets/Maps/textures/";
    const Facade towers{"#b9b2a6", "#1c1d22", "#42505c", 6, 10, 0.45, true};
    ok = out.jpg(maps + "CityBuildings3D.jpg", draw_facade(towers, false, 301)) && ok;
    ok = out.jpg(maps + "CityBuildings3DNIGHT.jpg", draw_facade(towers, true, 301)) && ok;
    ok = out.png(maps + "CityBuildings.png", draw_houses(false, "#d8cdb4", "#a0523a", 302)) && ok;
    ok = out.png(maps + "CityBuildingsNIGHT.png", draw_houses(true, "#d8cdb4", "#a0523a", 302)) && ok;
    ok = out.png(maps + "brHS.png", draw_houses(false, "#e8c87a", "#b5643c", 303)) && ok;
    ok = out.png(maps + "brHS_NIGHT.png", draw_houses(true, "#e8c87a", "#b5643c", 303)) && ok;
    ok = write_airfield_assets(out) && ok;  // the airport buildings' atlas and mesh, the runway digits
    ok = out.png(maps + "water.png", draw_water()) && ok;
    ok = out.png(maps + "rain.png", draw_rain()) && ok;
    ok = out.png(maps + "smoke.png", draw_smoke()) && ok;

    const std::string cities = "Assets/3dModels/Cities/textures/";
    const Facade offices{"#a7a9ab", "#16181c", "#33485a", 5, 12, 0.5, true};
    ok = out.png(cities + "buildings.png", draw_facade(offices, false, 305)) && ok;
    ok = out.png(cities + "buildingsNight.png", draw_facade(offices, true, 305)) && ok;
    ok = out.jpg(cities + "runways.jpg", draw_runway(false, false)) && ok;
    ok = out.jpg(cities + "runways_night.jpg", draw_runway(true, false)) && ok;
    ok = out.jpg(cities + "runways2.jpg", draw_runway(false, true)) && ok;
    ok = out.jpg(cities + "runways2_night.jpg", draw_runway(true, true)) && ok;

    const std::string albedo = "Assets/texturas/Albedo/";
    ok = out.png(albedo + "Dirt_Wall_older3.png", draw_ground("#b49a6a", "#d8c290", 8, 401)) && ok;
    ok = out.jpg(albedo + "Noise.jpg", draw_ground("#5f7f3a", "#8aa451", 8, 402)) && ok;
    ok = out.jpg(albedo + "Dirt_Wall_older.jpg", draw_ground("#6f6a62", "#9a948a", 6, 403)) && ok;
    ok = out.jpg(albedo + "Dirt_Wall_oldeiuiur.jpg", draw_ground("#c2a774", "#e2cf9c", 8, 404)) && ok;
    ok = out.png(albedo + "GrassPlain2.png", draw_ground("#6d8c3c", "#9bb05a", 8, 405)) && ok;
    return ok;
}

}  // namespace worldgen
