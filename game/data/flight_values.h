#pragma once
// The per-flight hand-over values: the career screens leave a prepared
// flight's settings here, the flight scene reads them, and flight scripts
// talk to each other through some of them. None of them is saved.
// GameManager carries them as its own members (it derives from this struct).
#include <array>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "game/data/career.h"
#include "orv/handle.h"
#include "orv/node.h"

namespace orvanta {

struct FlightValues {
    // --- flight mode
    bool freeFlightMode = true;
    bool followPathMode = false;
    bool fireFightMode = false;
    bool cargo = false;
    bool trainingSession = false;
    double cargoPrize = 0;

    // --- selected plane, route and map
    int plane_selected = 0;  // aircraft ID
    int route_selected = 0;  // position in the route list
    std::string map_selected = "Scena";
    int arrayIDX = 0;              // fleet slot of the flown plane
    int playerinFleet = 0;         // its position in fleetList
    std::vector<int> fleetList;    // fleet slots of the airliners
    std::vector<int> fleetRoutes;  // one route position per fleetList entry
    bool windy = false;
    bool badWeather = false;
    // A weather preset the world takes instead of drawing one (-1: drawn);
    // set only by the developer tool, to look at one weather in a flight.
    int fixedWeather = -1;
    // Rain whatever the preset's chance; also only the developer tool's.
    bool fixedRain = false;

    // --- pre-flight results
    int passagersCount = 0;
    double occupancyRate = 0;
    int ris = 0;
    std::vector<std::string> pssgrs_array;  // passenger records
    bool pssgrs_cango = false;
    double crewAtt = 0;
    double distancia = 0;
    double earnings = 0;
    double cost = 0;
    double crewCost = 0;
    double net = 0;
    double contentment = 0;
    double xpoints = 0;

    // --- navigation and ATC
    bool ATCMode = true;
    bool RadioCompassMode = true;
    std::string setADF = "000";
    std::string setCourse = "0";
    int setAlt = 200;  // world height units; shown as x 25 feet
    int setHDG = 0;
    orv::Handle<orv::Node> adf;  // the tuned beacon, if any
    glm::vec2 adfPosition{0.0f};
    bool usaTimer = false;
    bool flag_once = true;

    // --- route progress and arrival
    glm::vec2 nextWP{0.0f};
    int currentWP = 0;
    double nextWP_Alt = 0;
    double nexWPSpeed = 0;
    bool ajusteON = true;
    bool finalLeg = false;
    bool arrived = false;
    bool cargoArrived = false;

    // --- pause, control and scene kind
    bool arrivePause = false;
    bool CoPilot_Mode = false;
    int currentSCN = 0;  // 1 pre-flight, 2 flight, 3 hangar
    bool umobCTRL = false;
    double mobSense = 1;
    bool usingUI = false;
    bool aiOnFocus = false;
    bool hudON = true;

    // Step 1 of default(): the values a new flight starts from. Values that
    // carry over between flights (fleet lists, weather, pre-flight figures,
    // route progress, scene kind, control mode) are left alone.
    void reset_per_flight();

    FlightModeFlags mode_flags() const {
        return {freeFlightMode, followPathMode, fireFightMode, cargo, trainingSession};
    }
};

// The three shared house materials and their day look, which default() puts
// back after a night flight.
struct HouseMaterialLook {
    const char* material;
    const char* texture;  // both the colour and the emission texture
    float emission_energy;
};
inline constexpr std::array<HouseMaterialLook, 3> kHouseDayLooks = {{
    {"Assets/Maps/materials/housesR3D", "Assets/Maps/textures/CityBuildings3D.jpg", 0.2f},
    {"Assets/Maps/materials/houses", "Assets/Maps/textures/CityBuildings.png", 0.5f},
    {"Assets/Maps/materials/houses2", "Assets/Maps/textures/brHS.png", 0.5f},
}};

}  // namespace orvanta
