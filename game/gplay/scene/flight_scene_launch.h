#pragma once
// Prepares GameManager for a flight opened straight from the developer tool
// or a test, as the flight selection would leave it: the mode flags, the
// plane, the route and the map.
#include <string>

namespace orvanta {

class GameManager;

struct FlightLaunch {
    std::string map = "Scena_SEA";  // the flight scene "Scenes/GamesScenes/<map>"
    std::string mode = "free";      // free, route, training, followpath, fire or cargo
    std::string plane = "A319";     // an aircraft NAME or its ID as digits
    int route = -1;                 // a route position; -1: the first route of the map
};

// Sets the flags, plane_selected, route_selected and map_selected. False,
// with the reason in `error`, for an unknown map, mode or plane.
bool prepare_flight(GameManager& gm, const FlightLaunch& launch, std::string* error = nullptr);

// The content path of a map's flight scene.
std::string flight_scene_path(const std::string& map);

}  // namespace orvanta
