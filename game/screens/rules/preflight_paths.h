#pragma once
// Where the briefing sits among the game's scenes, and the flight scene it hands over to.
#include <string>

#include "game/data/scene_paths.h"

namespace orvanta::preflight_paths {

inline constexpr const char* kPreFlight = scenes::kPreFlight;
inline constexpr const char* kGamesScenes = scenes::kGamesFolder;

// The flight scene of a map: the scene named by the map in the games' scene folder.
inline std::string flight_scene(const std::string& map) { return scenes::flight_scene(map); }

}  // namespace orvanta::preflight_paths
