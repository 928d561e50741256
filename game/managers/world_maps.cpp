/*
 * Holds the table of flight worlds and answers lookups on it. The table is built on the first call
 * and lives until the program ends, so a lookup returns a pointer into it rather than a copy. The
 * path functions take a terrain name from a row and only join strings; they do not check that the
 * picture exists.
 */
#include "game/managers/world_maps.h"

#include <algorithm>

namespace orvanta {

// The shared cargo list is declared ahead of the table because the Scena and ScenaTraining rows
// copy it while the table is built.
const std::vector<WorldMap>& world_maps() {
    // half_size leaves at least 3800 units of land or sea around the outermost airport.
    // Cargo runways stand on land, each on a pad flattened to its own height.
    static const std::vector<CargoRunway> kScenaCargo = {{"175", -6000, 22, -2000, 30},
                                                         {"348", 5000, 31, -5000, 120},
                                                         {"272", 4500, 28, 6000, 75},
                                                         {"222", -8000, 15, 10000, 160},
                                                         {"425", 9000, 30, 0, 10}};
    // A cargo entry reads name, x, y, z, yaw: {"175", -6000, 22, -2000, 30} is a strip at height
    // 22 with heading 180 - 30 = 150. The rows list the names in the order of kCargoRunwayNames.
    static const std::vector<WorldMap> kMaps = {
        {"Scena", "Scena", 16000, {"YKT", "NHY", "OKY", "MTS", "YLN", "WNJ"}, kScenaCargo},
        {"Scena2",
         "Scena2",
         16000,
         {"KTM", "CKV", "TMI", "KSH", "NKT", "VDT"},
         {{"175", -5000, 21, 4000, 45},
          {"348", 6000, 20, -6000, 100},
          {"272", -4000, 17, 9000, 15},
          {"222", 10000, 26, 10000, 140},
          {"425", 3000, 16, -11000, 80}}},
        {"Scena3",
         "Scena3",
         16000,
         {"KSU", "QHY", "TRZ", "AKL", "KGI", "ARY"},
         {{"175", -6000, 17, -2000, 60},
          {"348", 6000, 12, -3000, 170},
          {"272", -5000, 19, 10000, 20},
          {"222", 7000, 23, 9000, 110},
          {"425", -9000, 17, -10000, 135}}},
        {"ScenaTraining", "Scena", 16000, {"YKT", "NHY", "OKY", "MTS", "YLN", "WNJ"}, kScenaCargo},
        {"Scena_SEA",
         "Scena_SEA",
         24000,
         {"SEA", "VAN", "VIC", "PTL"},
         {{"175", -5000, 31, -8000, 20},
          {"348", 6000, 16, -12000, 95},
          {"272", -4000, 23, 8000, 150},
          {"222", 9000, 26, 4000, 60},
          {"425", -7000, 27, 15000, 10}}},
        {"Scena_SS",
         "Scena_SS",
         26000,
         {"GNV", "NIC", "AOT", "ZUC", "TRN"},
         {{"175", 6000, 33, -10000, 35},
          {"348", 4000, 38, 14000, 120},
          {"272", -12000, 53, 14000, 80},
          {"222", 12000, 104, -2000, 165},
          {"425", -2000, 126, 6000, 5}}},
        {"Scena_BR",
         "Scena_BR",
         33000,
         {"RJ", "SP", "BH", "JF", "ST", "CF"},
         {{"175", -18000, 32, 4000, 70},
          {"348", -5000, 36, -6000, 125},
          {"272", 2000, 18, 10000, 30},
          {"222", 20000, 24, -4000, 150},
          {"425", -12000, 67, -20000, 95}}},
    };
    return kMaps;
}

// Matches the scene name exactly, not the terrain: "ScenaTraining" finds its own row although its
// terrain is "Scena".
const WorldMap* find_world_map(std::string_view scene) {
    for (const auto& m : world_maps())
        if (m.scene == scene) return &m;
    return nullptr;
}

// Keeps table order and the first appearance of each terrain, so the training row adds nothing
// after "Scena".
std::vector<std::string> terrain_names() {
    std::vector<std::string> out;
    for (const auto& m : world_maps())
        if (std::find(out.begin(), out.end(), m.terrain) == out.end()) out.push_back(m.terrain);
    return out;
}

// Wants the terrain name, not the scene name: the training world's pictures are found under
// "Scena".
std::string terrain_height_path(std::string_view terrain) {
    return "Assets/Maps/Terrain/" + std::string(terrain) + "_height.png";
}
std::string terrain_collision_path(std::string_view terrain) {
    return "Assets/Maps/Terrain/" + std::string(terrain) + "_collision.png";
}
std::string terrain_albedo_path(std::string_view terrain) {
    return "Assets/Maps/Terrain/" + std::string(terrain) + "_albedo.png";
}
std::string map_picture_path(std::string_view terrain) {
    return "Assets/UI/Maps/" + std::string(terrain) + ".png";
}

}  // namespace orvanta
