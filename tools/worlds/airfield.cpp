#include "airfield.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "game/managers/world_maps.h"
#include "mesh_builder.h"

namespace worldgen {

namespace {

using orv::Image;

// --- the atlas ------------------------------------------------------------------------------
// One 256 x 256 picture holds every surface of the airport buildings, each in
// its own rectangle (pixels, top-left origin).
struct Rect {
    double x0, y0, x1, y1;
};
constexpr int kAtlas = 256;
constexpr Rect kFacade{0, 0, 128, 64};     // terminal wall: parapet, window band, wall, doors
constexpr Rect kRoof{128, 0, 160, 32};     // flat gravel roof
constexpr Rect kGlass{160, 0, 224, 32};    // tower cab glazing
constexpr Rect kWhite{224, 0, 256, 32};    // painted concrete, tank roofs
constexpr Rect kDark{128, 32, 160, 64};    // roof caps, undersides
constexpr Rect kTank{160, 32, 256, 64};    // tank wall with its band and ladder
constexpr Rect kMetal{0, 64, 128, 128};    // hangar sheeting, ribbed
constexpr Rect kDoor{128, 64, 256, 128};   // hangar door panels
constexpr Rect kPark{0, 128, 128, 192};    // car park asphalt with bays
constexpr Rect kCars{128, 128, 256, 160};  // eight car paints, 16 px each
constexpr Rect kConcrete{128, 160, 256, 192};

// The day atlas, or its night picture: every surface dimmed to what the
// night light shows of it, with the terminal's window band, the tower's cab
// and the lamps over the hangar doors lit (the night look glows with this
// same picture, so only what is lit here shines).
Image draw_atlas(bool night) {
    constexpr float kNightDim = 0.18f;  // as the towns' walls at night
    Image img(kAtlas, kAtlas);
    auto col = [&](const char* c) {
        const glm::vec4 v = hex(c);
        return night ? glm::vec4(glm::vec3(v) * kNightDim, v.a) : v;
    };
    img.fill(to8(col("#8a8c8e")));
    auto fill = [&](const Rect& r, const char* c) { fill_rect(img, r.x0, r.y0, r.x1, r.y1, col(c)); };
    auto sub = [&](const Rect& r, double x0, double y0, double x1, double y1, const char* c) {
        fill_rect(img, r.x0 + x0, r.y0 + y0, r.x0 + x1, r.y0 + y1, col(c));
    };
    // Lit surfaces keep their own colour at night.
    auto lit = [&](const Rect& r, double x0, double y0, double x1, double y1, const char* c) {
        fill_rect(img, r.x0 + x0, r.y0 + y0, r.x0 + x1, r.y0 + y1, hex(c));
    };
    // Terminal: a dark parapet, a long glass band with mullions, light wall, two doors.
    fill(kFacade, "#d9d6cc");
    sub(kFacade, 0, 0, 128, 5, "#5d5f62");
    if (night) {
        // Warm light behind the glass, a few panes dimmer where a room is dark.
        for (int k = 0; k < 8; ++k)
            lit(kFacade, k * 16, 14, k * 16 + 16, 40, hash01(k, 0, 0xA1) < 0.25 ? "#b88a46" : "#ffd27a");
        lit(kFacade, 0, 20, 128, 22, "#e8b45a");
        for (int k = 0; k < 8; ++k) sub(kFacade, k * 16, 14, k * 16 + 2, 40, "#c9c6bc");
    } else {
        sub(kFacade, 0, 14, 128, 40, "#27455e");
        for (int k = 0; k < 8; ++k) sub(kFacade, k * 16, 14, k * 16 + 2, 40, "#c9c6bc");
        sub(kFacade, 0, 20, 128, 22, "#3f6a8a");
    }
    sub(kFacade, 0, 40, 128, 43, "#9c9990");
    for (double x : {20.0, 84.0}) {
        if (night)
            lit(kFacade, x, 48, x + 16, 64, "#d9b46a");
        else
            sub(kFacade, x, 48, x + 16, 64, "#31383f");
    }
    fill(kRoof, "#77787a");
    for (int y = 0; y < 32; y += 4)
        for (int x = (y / 4) % 2 * 2; x < 32; x += 4) sub(kRoof, x, y, x + 1, y + 1, "#6a6b6d");
    // Cab glazing: dark green-blue panes between white frames; at night the
    // cab's pale light fills the panes.
    fill(kGlass, "#e4e2dc");
    for (int k = 0; k < 2; ++k) {
        if (night)
            lit(kGlass, k * 32 + 3, 5, k * 32 + 29, 28, k == 0 ? "#c8f0dc" : "#b4e2cc");
        else
            sub(kGlass, k * 32 + 3, 5, k * 32 + 29, 28, k == 0 ? "#2b5f6e" : "#24505e");
    }
    if (!night) sub(kGlass, 3, 8, 29, 10, "#5a8a98");
    fill(kWhite, "#ecebe6");
    fill(kDark, "#3a3c40");
    fill(kTank, "#e6e5e0");
    sub(kTank, 0, 10, 96, 16, "#b03a2e");
    sub(kTank, 44, 0, 46, 32, "#9a9a96");
    for (int y = 2; y < 32; y += 4) sub(kTank, 42, y, 48, y + 1, "#9a9a96");
    // Hangar sheeting: ribs every 8 px.
    fill(kMetal, "#a6aeb4");
    for (int x = 0; x < 128; x += 8) sub(kMetal, x, 0, x + 2, 64, "#8a9298");
    // Hangar door: dark panels with seams and a red-and-white top edge; at
    // night a lamp under that edge every other panel, with its pool of light.
    fill(kDoor, "#59626a");
    for (int x = 0; x < 128; x += 16) sub(kDoor, x, 0, x + 2, 64, "#3e454c");
    for (int x = 0; x < 128; x += 16) sub(kDoor, x, 0, x + 8, 4, "#c0392b");
    if (night)
        for (int x = 8; x < 128; x += 32) {
            lit(kDoor, x - 3, 7, x + 5, 15, "#3a3222");
            lit(kDoor, x - 1, 4, x + 3, 7, "#fff0c0");
        }
    // Car park: asphalt, a plain aisle across the middle, white bay lines above and below.
    fill(kPark, "#4f5154");
    for (int x = 0; x < 128; x += 16) {
        sub(kPark, x, 2, x + 2, 26, "#e3e3dc");
        sub(kPark, x, 38, x + 2, 62, "#e3e3dc");
    }
    const char* paints[] = {"#c0392b", "#2c5aa0", "#e8e6df", "#2f3236",
                            "#d9a521", "#6f7b84", "#3d7a4a", "#8c2f52"};
    for (int k = 0; k < 8; ++k) sub(kCars, k * 16, 0, k * 16 + 16, 32, paints[k]);
    fill(kConcrete, "#b4b2aa");
    return img;
}

// Texture coordinates of a point (fx, fy in 0..1) inside an atlas rectangle,
// kept half a pixel inside its edges so nearest filtering never picks a neighbour.
glm::dvec2 uv_in(const Rect& r, double fx, double fy) {
    const double x0 = r.x0 + 0.5, x1 = r.x1 - 0.5, y0 = r.y0 + 0.5, y1 = r.y1 - 0.5;
    return {(x0 + (x1 - x0) * fx) / kAtlas, (y0 + (y1 - y0) * fy) / kAtlas};
}

// --- the digits -----------------------------------------------------------------------------
// Block digits three cells wide and five high, drawn 6 px a cell into 24 x 32 cells.
constexpr int kDigitCell = 24, kDigitH = 32, kDigitScale = 6;
constexpr const char* kGlyphs[10] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};

// The digits in white paint, or at night in the grey the runway's own paint
// has in its night picture: the numbers are shaded by the night light like the
// rest of the runway's marks and do not glow.
Image draw_digits(bool night) {
    const char* paint = night ? "#4a4a48" : "#eeeeea";
    Image img(256, kDigitH, orv::Rgba8(255, 255, 255, 0));
    for (int d = 0; d < 10; ++d)
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (kGlyphs[d][r * 3 + c] == '1') {
                    const double x = d * kDigitCell + 3 + c * kDigitScale, y = 1 + r * kDigitScale;
                    fill_rect(img, x, y, x + kDigitScale, y + kDigitScale, hex(paint));
                }
    return img;
}

// --- mesh building --------------------------------------------------------------------------
struct AtlasBuilder : MeshBuilder {
    // A rectangle a-b-c-d (a bottom left, d top left seen from outside) showing a whole atlas rectangle.
    void quad(glm::dvec3 a, glm::dvec3 b, glm::dvec3 c, glm::dvec3 d, const Rect& r, glm::dvec3 outward) {
        face({a, b, c, d}, {uv_in(r, 0, 1), uv_in(r, 1, 1), uv_in(r, 1, 0), uv_in(r, 0, 0)}, outward);
    }
    // An axis-aligned box; each long side is cut into tiles about `tile` long so a
    // facade repeats instead of stretching.
    void box(glm::dvec3 lo, glm::dvec3 hi, const Rect& side, const Rect& top, double tile = 1e9) {
        const glm::dvec3 mid = (lo + hi) * 0.5;
        auto wall = [&](glm::dvec3 a, glm::dvec3 b, glm::dvec3 out) {
            const double len = glm::length(b - a);
            const int parts = std::max(1, static_cast<int>(std::round(len / tile)));
            for (int k = 0; k < parts; ++k) {
                const glm::dvec3 p0 = a + (b - a) * (double(k) / parts),
                                 p1 = a + (b - a) * (double(k + 1) / parts);
                quad(p0, p1, {p1.x, hi.y, p1.z}, {p0.x, hi.y, p0.z}, side, out);
            }
        };
        wall({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {0, 0, 1});
        wall({hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {0, 0, -1});
        wall({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {-1, 0, 0});
        wall({hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {1, 0, 0});
        quad({lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, top, {0, 1, 0});
        (void)mid;
    }
    // A prism of `segs` sides round (cx, cz), narrowing or widening from r0 to r1.
    // `wrap` spreads the side picture once round the whole prism; otherwise each side shows all of it.
    void prism(double cx, double cz, double r0, double r1, double y0, double y1, int segs, const Rect& side,
               bool wrap, const Rect* top, const Rect* bottom, double apex = 0) {
        const glm::dvec3 c0(cx, y0, cz), c1(cx, y1, cz);
        for (int k = 0; k < segs; ++k) {
            const double a0 = 2 * M_PI * k / segs, a1 = 2 * M_PI * (k + 1) / segs;
            const glm::dvec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
            const double f0 = wrap ? double(k) / segs : 0, f1 = wrap ? double(k + 1) / segs : 1;
            face({c0 + d0 * r0, c0 + d1 * r0, c1 + d1 * r1, c1 + d0 * r1},
                 {uv_in(side, f0, 1), uv_in(side, f1, 1), uv_in(side, f1, 0), uv_in(side, f0, 0)},
                 (d0 + d1) * 0.5);
            if (top) {
                const glm::dvec3 tip = c1 + glm::dvec3(0, apex, 0);
                face({c1 + d0 * r1, c1 + d1 * r1, tip},
                     {uv_in(*top, 0, 1), uv_in(*top, 1, 1), uv_in(*top, 0.5, 0)},
                     glm::dvec3(0, 1, 0) + (d0 + d1) * 0.25 * (apex > 0 ? 1.0 : 0.0));
            }
            if (bottom)
                face({c0 + d0 * r0, c0 + d1 * r0, c0},
                     {uv_in(*bottom, 0, 1), uv_in(*bottom, 1, 1), uv_in(*bottom, 0.5, 0)}, {0, -1, 0});
        }
    }
};

// An arched hangar: depth along x from x0 to x1, door on the x0 side facing the runway.
void hangar(AtlasBuilder& m, double x0, double x1, double zc, double width, double wall, double rise) {
    constexpr int kArch = 8;
    std::vector<glm::dvec2> profile;  // (z, y) round the end wall
    profile.push_back({zc - width / 2, -0.3});
    for (int k = 0; k <= kArch; ++k) {
        const double t = M_PI * k / kArch;
        profile.push_back({zc - width / 2 * std::cos(t), wall + rise * std::sin(t)});
    }
    profile.push_back({zc + width / 2, -0.3});
    const double mid_y = wall * 0.5;
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const glm::dvec2 a = profile[k], b = profile[k + 1];
        const glm::dvec3 out(0, a.y + b.y - 2 * mid_y, a.x + b.x - 2 * zc);
        m.quad({x0, a.y, a.x}, {x0, b.y, b.x}, {x1, b.y, b.x}, {x1, a.y, a.x}, kMetal, out);
    }
    const double top = wall + rise;
    for (int end = 0; end < 2; ++end) {
        const double x = end == 0 ? x0 : x1;
        std::vector<glm::dvec3> p;
        std::vector<glm::dvec2> t;
        for (const glm::dvec2& q : profile) {
            p.push_back({x, q.y, q.x});
            const double fx = (q.x - (zc - width / 2)) / width, fy = 1 - (q.y + 0.3) / (top + 0.3);
            t.push_back(uv_in(end == 0 ? kDoor : kMetal, fx, fy));
        }
        m.face(p, t, {end == 0 ? -1.0 : 1.0, 0, 0});
    }
}

void car_park(AtlasBuilder& m, double x0, double x1, double z0, double z1) {
    const double y = 0.05, seg = 4;
    for (double z = z0; z < z1 - 1e-6; z += seg)
        m.face({{x0, y, z}, {x0, y, z + seg}, {x1, y, z + seg}, {x1, y, z}},
               {uv_in(kPark, 0, 0), uv_in(kPark, 1, 0), uv_in(kPark, 1, 1), uv_in(kPark, 0, 1)}, {0, 1, 0});
    // Cars in about two bays of three, in both rows, nose to the aisle.
    const double depth = x1 - x0;
    int bay = 0;
    for (double z = z0 + 0.5; z < z1; z += 1.0, ++bay)
        for (int row = 0; row < 2; ++row) {
            if (hash01(bay, row, 8811) > 0.62) continue;
            const int paint = static_cast<int>(hash01(bay, row, 8812) * 8) % 8;
            const Rect c{kCars.x0 + paint * 16, kCars.y0, kCars.x0 + paint * 16 + 16, kCars.y1};
            const double cx = row == 0 ? x0 + depth * 0.2 : x1 - depth * 0.2;
            m.box({cx - 0.8, y, z - 0.38}, {cx + 0.8, y + 0.6, z + 0.38}, c, c);
        }
}

}  // namespace

std::string runway_numbers_scene_path(const std::string& world) {
    return "Assets/Maps/Terrain/" + world + "_runway_numbers.scene.json";
}

orv::Value airport_buildings_mesh() {
    AtlasBuilder m;
    // Terminal: a long low block facing the apron, a gravel roof on a slightly wider dark parapet.
    m.box({38.5, -0.3, 95}, {45.5, 3.5, 129}, kFacade, kRoof, 4.25);
    m.box({39.5, 3.5, 106}, {44.5, 4.6, 118}, kFacade, kDark, 4.0);  // the raised hall in the middle
    // Control tower: a white shaft, a glazed cab that leans outwards, a dark cap and a mast.
    m.prism(40, 86, 1.0, 0.85, -0.3, 8.0, 8, kWhite, true, nullptr, nullptr);
    m.prism(40, 86, 1.45, 1.85, 8.0, 9.6, 8, kGlass, false, nullptr, &kDark);
    m.prism(40, 86, 2.05, 2.05, 9.6, 9.95, 8, kDark, true, &kDark, &kDark);
    m.box({39.94, 9.95, 85.94}, {40.06, 11.4, 86.06}, kWhite, kWhite);
    // Two arched hangars with their doors to the runway.
    hangar(m, 32, 44, 160, 14, 2.6, 2.8);
    hangar(m, 33, 43, 176, 11, 2.2, 2.4);
    // Fuel farm: three white tanks with a red band and low conical roofs, on a concrete pad.
    m.box({48.5, -0.3, 136.5}, {58.5, 0.1, 148.5}, kConcrete, kConcrete);
    const double tanks[][2] = {{51.5, 139.5}, {51.5, 145.0}, {55.8, 142.2}};
    for (const auto& t : tanks)
        m.prism(t[0], t[1], 1.55, 1.55, 0.1, 2.7, 10, kTank, true, &kWhite, nullptr, 0.5);
    // Car park behind the terminal.
    car_park(m, 47.5, 55.5, 98, 126);
    return m.value();
}

orv::Value airport_taxiway_mesh() {
    // Strips of the taxiway picture (edge lines along both sides, the yellow
    // centreline down the middle), one picture length every kPictureLength
    // along a strip, laid edge to edge so none overlaps another.
    constexpr double kPictureLength = 20, y = kTaxiwayHeight;
    MeshBuilder m;
    // A strip whose centreline runs from a to b (on the ground plane), `width` wide.
    auto strip = [&](glm::dvec2 a, glm::dvec2 b, double width) {
        const glm::dvec2 along = glm::normalize(b - a), side(-along.y, along.x);
        const double h = width / 2, v = glm::length(b - a) / kPictureLength;
        auto at = [&](glm::dvec2 c, double s) { return glm::dvec3(c.x + side.x * s, y, c.y + side.y * s); };
        m.face({at(a, -h), at(a, h), at(b, h), at(b, -h)}, {{0, 0}, {1, 0}, {1, v}, {0, v}}, {0, 1, 0});
    };
    const double w = kTaxiwayWidth, half = w / 2, x = kParallelTaxiwayX;
    const double runway_edge = kRunwayHalfWidth;
    // The parallel taxiway, cut where the apron link crosses it.
    strip({x, kTaxiwayFarZ - half}, {x, kApronLinkZ - half}, w);
    strip({x, kApronLinkZ + half}, {x, kTaxiwayNearZ + half}, w);
    // The links to the runway at both ends, and the link across to the apron.
    strip({runway_edge, kTaxiwayFarZ}, {x - half, kTaxiwayFarZ}, w);
    strip({runway_edge, kTaxiwayNearZ}, {x - half, kTaxiwayNearZ}, w);
    strip({runway_edge, kApronLinkZ}, {kApronEdgeX, kApronLinkZ}, w);
    return m.value();
}

std::string runway_designator(double course) {
    int n = static_cast<int>(std::lround(std::fmod(std::fmod(course, 360.0) + 360.0, 360.0) / 10.0)) % 36;
    if (n == 0) n = 36;
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

orv::Value runway_numbers_scene(const std::string& world, const orvanta::DataPlaces& places) {
    AtlasBuilder m;
    const orvanta::WorldMap* map = orvanta::find_world_map(world);
    constexpr double kNearEnd = -360, kFarEnd = 160;  // the runway's ends along the airport's own z
    constexpr double kInset = 26, kHalfLen = 1.7, kHalfWidth = 0.75, kGap = 1.0;
    for (const std::string& code : map ? map->airports : std::vector<std::string>{}) {
        const orvanta::Place* p = places.find(code);
        if (!p) continue;
        const double course = std::atof(p->RWYCOURSE.c_str());
        const double c = course * M_PI / 180;
        const glm::dvec3 fwd(std::sin(c), 0, -std::cos(c)), right(std::cos(c), 0, std::sin(c));
        const glm::dvec3 centre(p->POSITION.x, p->POSITION.y + 0.07, p->POSITION.z);
        for (int end = 0; end < 2; ++end) {
            // Landing at the near end the plane flies the course; at the far end, its reciprocal.
            const std::string digits = runway_designator(end == 0 ? course : course + 180);
            const glm::dvec3 up = end == 0 ? fwd : -fwd, side = end == 0 ? right : -right;
            const glm::dvec3 at = centre + fwd * (end == 0 ? kNearEnd + kInset : kFarEnd - kInset);
            for (int k = 0; k < 2; ++k) {
                const int d = digits[static_cast<size_t>(k)] - '0';
                const glm::dvec3 mid = at + side * ((k == 0 ? -0.5 : 0.5) * kGap * 2);
                const double u0 = (d * kDigitCell + 3.0) / 256, u1 = (d * kDigitCell + 21.0) / 256;
                const double v0 = 1.0 / kDigitH, v1 = 31.0 / kDigitH;
                m.face({mid - side * kHalfWidth - up * kHalfLen, mid + side * kHalfWidth - up * kHalfLen,
                        mid + side * kHalfWidth + up * kHalfLen, mid - side * kHalfWidth + up * kHalfLen},
                       {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}}, {0, 1, 0});
            }
        }
    }
    // A shared material file, so the world's night look can swap its picture.
    return {{"name", "RunwayNumbers"},
            {"type", "MeshInstance3D"},
            {"props", {{"mesh", m.value()}, {"material", kRunwayNumbersMaterial}}}};
}

bool write_airfield_assets(const Output& out) {
    bool ok = out.png(kAirportAtlas, draw_atlas(false));
    ok = out.png(kAirportAtlasNight, draw_atlas(true)) && ok;
    ok = out.png(kRunwayDigits, draw_digits(false)) && ok;
    ok = out.png(kRunwayDigitsNight, draw_digits(true)) && ok;
    ok = out.text(kAirportBuildingsMesh, airport_buildings_mesh().dump()) && ok;
    ok = out.text(kAirportTaxiwayMesh, airport_taxiway_mesh().dump()) && ok;
    return ok;
}

}  // namespace worldgen
