#pragma once
// Where the briefing sits among the game's scenes, and the flight scene it hands over to.
#include <string>

namespace orvanta::preflight_paths {

inline constexpr const char* kPreFlight = "Scenes/GamesScenes/PreFlight";
inline constexpr const char* kGamesScenes = "Scenes/GamesScenes/";

// The flight scene of a map: the scene named by the map in the games' scene folder.
inline std::string flight_scene(const std::string& map) { return kGamesScenes + map; }

}  // namespace orvanta::preflight_paths
