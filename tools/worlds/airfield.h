#pragma once
// The airports' own look: the buildings beside every runway (terminal,
// arched hangars, control tower, fuel tanks, car park) as one mesh on one
// picture atlas, and the runway numbers painted at both ends of each runway.
#include <string>

#include "game/data/airports.h"
#include "gen_common.h"
#include "orv/value.h"

namespace worldgen {

// Content paths of the generated files.
inline constexpr const char* kAirportBuildingsMesh = "Assets/Maps/Airport/buildings.mesh.json";
inline constexpr const char* kAirportTaxiwayMesh = "Assets/Maps/Airport/taxiways.mesh.json";
inline constexpr const char* kAirportAtlas = "Assets/Maps/textures/aport.png";
inline constexpr const char* kAirportAtlasNight = "Assets/Maps/textures/aport_night.png";
inline constexpr const char* kRunwayDigits = "Assets/Maps/textures/runway_digits.png";
inline constexpr const char* kRunwayDigitsNight = "Assets/Maps/textures/runway_digits_night.png";
// The runway numbers' material (a content file showing kRunwayDigits).
inline constexpr const char* kRunwayNumbersMaterial = "Assets/Maps/materials/runway_numbers";
std::string runway_numbers_scene_path(const std::string& world);

// The buildings of one airport in the airport's own frame (runway along z
// at x = 0, the apron and buildings on +x), texture coordinates into the atlas.
orv::Value airport_buildings_mesh();

// The taxiways of one airport in the same frame: a taxiway parallel to the
// runway on the apron side, joined to the runway near both of its ends, and
// the link from the runway across it to the apron. The airport scene's
// ground slabs lie under all of it.
inline constexpr double kRunwayHalfWidth = 4;  // the runway strip is 8 wide
inline constexpr double kTaxiwayWidth = 3;
inline constexpr double kTaxiwayHeight = 0.03;   // on the ground, level with the runway's paint
inline constexpr double kParallelTaxiwayX = 14;  // between the runway's edge and the apron
inline constexpr double kApronEdgeX = 22;        // the apron's runway-side edge
inline constexpr double kApronLinkZ = 130;       // the link to the apron
inline constexpr double kTaxiwayNearZ = 148.5;   // the runway runs from z = -360 to 160
inline constexpr double kTaxiwayFarZ = -348.5;
orv::Value airport_taxiway_mesh();

// The two runway designators of a course: the landing heading's tens
// ("14" for 140 degrees, "36" for 0) and its reciprocal.
std::string runway_designator(double course_degrees);

// "<world>_runway_numbers.scene.json": one mesh holding the numbers of every
// airport of that world, in world coordinates.
orv::Value runway_numbers_scene(const std::string& world, const orvanta::DataPlaces& places);

// The atlas and the digit picture, each by day and at night, the buildings
// and the taxiway meshes.
bool write_airfield_assets(const Output& out);

}  // namespace worldgen
