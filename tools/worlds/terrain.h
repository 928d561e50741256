#pragma once
// The terrain of one flight world: a square height field centred on the
// world origin, sea below SeaLevel, hills and mountains inland, and every
// airport of the world on a flat pad at the airport height with its approach
// and departure paths kept clear of high ground.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/airports.h"
#include "game/managers/world_maps.h"

namespace worldgen {

struct Terrain {
    std::string name;
    double half_size = 0;        // spans -half..half in x and z
    int samples = 0;             // per side
    std::vector<float> heights;  // row-major, row = z, column = x

    double cell() const { return 2 * half_size / (samples - 1); }
    float at(int column, int row) const;
    // Bilinear height at a world point (clamped to the edges).
    double height_at(double x, double z) const;
    // Stored 16-bit values of the heights (kTerrainHeightMin + v * step).
    std::vector<uint16_t> encoded() const;
};

// The airports that shape a terrain: every airport of every world that uses it.
std::vector<const orvanta::Place*> terrain_airports(const std::string& terrain,
                                                    const orvanta::DataPlaces& places);

Terrain make_terrain(const std::string& terrain, const orvanta::DataPlaces& places);

// The height a stored value stands for, and back (rounded to the nearest step).
double decode_height(uint16_t v);
uint16_t encode_height(double h);

}  // namespace worldgen
