#include "terrain.h"

#include <algorithm>
#include <cmath>

#include "gen_common.h"

namespace worldgen {

namespace {

// How each world's land lies: where the sea is and how rough the inland gets.
struct Style {
    const char* name;
    uint64_t seed;
    double sea_x, sea_z;    // unit direction towards the open sea
    double coast;           // distance of the coast from the origin along that direction
    double coast_wobble;    // how far the coastline wanders
    double hills;           // height of the rolling hills
    double mountains;       // height of the ridges
    double mountain_share;  // -1..1: how much of the land is mountainous
};

constexpr Style kStyles[] = {
    {"Scena", 11, 0.0, -1.0, 10200, 2200, 28, 210, -0.05},
    {"Scena2", 23, -1.0, 0.0, 12600, 2000, 22, 240, -0.10},
    {"Scena3", 37, 0.6, 0.8, 15500, 1800, 18, 300, 0.10},
    {"Scena_SEA", 41, -1.0, 0.0, 12800, 3000, 30, 340, 0.00},
    {"Scena_SS", 53, 0.0, 1.0, 20600, 1500, 40, 420, 0.45},
    {"Scena_BR", 67, 0.0, 1.0, 19600, 3200, 35, 260, 0.05},
};

const Style& style_of(const std::string& name) {
    for (const auto& s : kStyles)
        if (name == s.name) return s;
    return kStyles[0];
}

constexpr double kPadRadius = 800;   // fully flat around the airport's centre
constexpr double kPadBlend = 1900;   // back to the natural ground here
constexpr double kRunwayHalf = 160;  // half the runway length
constexpr double kCargoPadRadius = 450;
constexpr double kCargoPadBlend = 1100;

double natural_height(const Style& s, double x, double z) {
    // Turn the sample space a little so the noise lattice never lines up with the map's axes.
    const double u = x * 0.8 - z * 0.6, v = x * 0.6 + z * 0.8;
    const double along_sea = x * s.sea_x + z * s.sea_z;
    const double coast = along_sea - s.coast + s.coast_wobble * fbm(u / 7000, v / 7000, s.seed + 1, 4);
    const double land = -coast / 3000;  // > 0 on land, growing inland
    if (land <= 0) {
        // Sea floor shelving down from the shore.
        return -std::min(1.0, -land * 1.5) * 30.0 - 2.0 + 2.0 * fbm(u / 1500, v / 1500, s.seed + 2, 2);
    }
    const double ramp = smoothstep(0.0, 1.2, land);
    const double hills = s.hills * (0.6 + 0.6 * fbm(u / 2400, v / 2400, s.seed + 3, 5));
    // Mountain massifs where a broad noise rises above the world's share,
    // roughened by ridges so they read as ranges with valleys between.
    const double massif =
        smoothstep(0.0, 0.55, fbm(u / 11000, v / 11000, s.seed + 4, 4) + s.mountain_share * 0.5);
    const double crest = 0.2 + 0.8 * ridged(u / 4200, v / 4200, s.seed + 5, 4);
    const double ridges = s.mountains * massif * massif * crest;
    return 1.0 + ramp * (6.0 + hills + ridges);
}

// Keeps the ground below a climb or glide line along the runway's axis, on
// both sides of the airport: approaches and departures fly there low.
double corridor_cap(const orvanta::Place& p, double x, double z, double h) {
    const double course = std::atof(p.RWYCOURSE.c_str()) * M_PI / 180.0;
    const double dx = std::sin(course), dz = -std::cos(course);  // heading of the runway course
    const double rx = x - p.POSITION.x, rz = z - p.POSITION.z;
    const double along = rx * dx + rz * dz;  // > 0 ahead along the course
    const double across = std::abs(-rx * dz + rz * dx);
    const double dist = std::abs(along);
    if (dist > 9000) return h;
    const double width = 600 + dist * 0.2;
    const double w = smoothstep(width, width + 700, across);
    const double cap = orvanta::kAirportHeight + std::max(0.0, dist - kRunwayHalf - 300) * 0.03;
    if (h <= cap) return h;
    return cap + (h - cap) * w;
}

}  // namespace

float Terrain::at(int column, int row) const {
    column = std::clamp(column, 0, samples - 1);
    row = std::clamp(row, 0, samples - 1);
    return heights[static_cast<size_t>(row) * samples + column];
}

double Terrain::height_at(double x, double z) const {
    const double fx = std::clamp((x + half_size) / cell(), 0.0, samples - 1.0);
    const double fz = std::clamp((z + half_size) / cell(), 0.0, samples - 1.0);
    const int c = std::min(static_cast<int>(fx), samples - 2),
              r = std::min(static_cast<int>(fz), samples - 2);
    const double tx = fx - c, tz = fz - r;
    const double a = at(c, r), b = at(c + 1, r), d = at(c, r + 1), e = at(c + 1, r + 1);
    return (a * (1 - tx) + b * tx) * (1 - tz) + (d * (1 - tx) + e * tx) * tz;
}

double decode_height(uint16_t v) { return orvanta::kTerrainHeightMin + v * orvanta::kTerrainHeightStep; }

uint16_t encode_height(double h) {
    const double v = std::round((h - orvanta::kTerrainHeightMin) / orvanta::kTerrainHeightStep);
    return static_cast<uint16_t>(std::clamp(v, 0.0, 65535.0));
}

std::vector<uint16_t> Terrain::encoded() const {
    std::vector<uint16_t> out(heights.size());
    for (size_t i = 0; i < heights.size(); ++i) out[i] = encode_height(heights[i]);
    return out;
}

std::vector<const orvanta::Place*> terrain_airports(const std::string& terrain,
                                                    const orvanta::DataPlaces& places) {
    std::vector<const orvanta::Place*> out;
    for (const auto& m : orvanta::world_maps()) {
        if (m.terrain != terrain) continue;
        for (const auto& code : m.airports) {
            const orvanta::Place* p = places.find(code);
            if (p && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
        }
    }
    return out;
}

Terrain make_terrain(const std::string& terrain, const orvanta::DataPlaces& places) {
    const Style& s = style_of(terrain);
    Terrain t;
    t.name = terrain;
    for (const auto& m : orvanta::world_maps())
        if (m.terrain == terrain) t.half_size = m.half_size;
    t.samples = orvanta::kTerrainSamples;
    t.heights.resize(static_cast<size_t>(t.samples) * t.samples);
    const auto airports = terrain_airports(terrain, places);
    std::vector<orvanta::CargoRunway> cargo;
    for (const auto& m : orvanta::world_maps())
        if (m.terrain == terrain && cargo.empty()) cargo = m.cargo;
    const double cell = t.cell();
    for (int r = 0; r < t.samples; ++r) {
        for (int c = 0; c < t.samples; ++c) {
            const double x = -t.half_size + c * cell, z = -t.half_size + r * cell;
            double h = natural_height(s, x, z);
            for (const orvanta::Place* p : airports) h = corridor_cap(*p, x, z, h);
            for (const orvanta::Place* p : airports) {
                const double d = std::hypot(x - p->POSITION.x, z - p->POSITION.z);
                const double w = smoothstep(kPadRadius, kPadBlend, d);
                h = orvanta::kAirportHeight + (h - orvanta::kAirportHeight) * w;
            }
            for (const orvanta::CargoRunway& cr : cargo) {
                const double d = std::hypot(x - cr.x, z - cr.z);
                const double w = smoothstep(kCargoPadRadius, kCargoPadBlend, d);
                h = cr.y + (h - cr.y) * w;
            }
            // Store exactly what the pictures can hold, so every user sees the same ground.
            t.heights[static_cast<size_t>(r) * t.samples + c] =
                static_cast<float>(decode_height(encode_height(h)));
        }
    }
    return t;
}

}  // namespace worldgen
