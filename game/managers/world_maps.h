#pragma once
// The flight worlds: one scene per map plus the training world, each with a
// square terrain centred on the world origin and the airports of the catalog
// that lie on it. The asset generator draws the terrain and the map picture of
// each from this table; the world scenes place the same airports.
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

// Collision layers of the worlds and planes (layer numbers 1..32).
inline constexpr int kLayerGround = 1;     // terrain and airport ground: what a plane rolls on
inline constexpr int kLayerRunway = 2;     // runway bodies: found by the planes' runway detectors
inline constexpr int kLayerPlanes = 3;     // the planes' own bodies
inline constexpr int kLayerWater = 4;      // the sea body "water": only crash areas see it
inline constexpr int kLayerTriggers = 5;   // waypoint, approach and gate areas
inline constexpr int kLayerWaterLoad = 6;  // dropped water loads: seen by the fires' hit areas

// Name of every static ground body of the worlds (terrain, aprons); AI planes
// count a contact with it as ground whatever its layer.
inline constexpr const char* kStaticGroundName = "StaticGround";

// Height of every airport (catalog POSITION y) and of the sea.
inline constexpr double kAirportHeight = 10.0;
inline constexpr double kSeaLevel = 0.0;

// A cargo runway of a world: a short strip on a flat pad of the terrain,
// named by its beacon number; its heading is 180 - yaw_degrees.
struct CargoRunway {
    std::string name;  // "175", "348", "272", "222" or "425"
    double x = 0, y = 0, z = 0;
    double yaw_degrees = 0;
};

struct WorldMap {
    std::string scene;     // "Scena_SEA": the flight scene "Scenes/GamesScenes/<scene>"
    std::string terrain;   // the terrain and map picture it uses ("Scena" for the training world)
    double half_size = 0;  // the terrain spans -half_size..half_size in x and z
    std::vector<std::string> airports;  // airport CODEs, catalog order
    std::vector<CargoRunway> cargo;     // the five cargo runways
};

// The seven flight worlds, in a fixed order.
const std::vector<WorldMap>& world_maps();
// nullptr when no world has that scene name.
const WorldMap* find_world_map(std::string_view scene);
// The distinct terrains (six: the training world shares "Scena").
std::vector<std::string> terrain_names();

// The names of the cargo runways, in the order the cargo set-up draws from.
inline constexpr const char* kCargoRunwayNames[5] = {"175", "348", "272", "222", "425"};
inline constexpr double kCargoRunwayLength = 180.0;

// Content paths derived from a terrain name.
std::string terrain_height_path(std::string_view terrain);     // 16-bit grey PNG, the visible mesh
std::string terrain_collision_path(std::string_view terrain);  // rg16 PNG, the collision shape
std::string terrain_albedo_path(std::string_view terrain);     // colour picture draped on the mesh
std::string map_picture_path(std::string_view terrain);        // "Assets/UI/Maps/<map>.png"

// Samples per side of every terrain, and the height range its pictures encode:
// a stored value v (0..65535) is the height kTerrainHeightMin + v * kTerrainHeightStep.
inline constexpr int kTerrainSamples = 257;
inline constexpr double kTerrainHeightMin = -40.0;
inline constexpr double kTerrainHeightStep = 0.01;
inline constexpr double kTerrainHeightMax = kTerrainHeightMin + 65535 * kTerrainHeightStep;

}  // namespace orvanta
