#pragma once
// Every scene the game opens by content path, in one table. The paths name
// scene files under content/ without their ".scene.json"; the few marked
// "not built yet" (none today) are scenes that later screens add, and code
// that opens them already copes with their absence.
#include <array>
#include <string>

#include "orv/os.h"

namespace orvanta::scenes {

// Folder of the career screens and the flight scenes.
inline constexpr const char* kGamesFolder = "Scenes/GamesScenes/";

inline constexpr const char* kStart = "Scenes/GamesScenes/Start";
// The phones' start screen: the same look, its issue notice in a panel.
inline constexpr const char* kStartMobile = "Scenes/GamesScenes/Start_Mobile";
inline constexpr const char* kCompanies = "Scenes/GamesScenes/Companies";
inline constexpr const char* kMainMenu = "Scenes/GamesScenes/MainMenu";
inline constexpr const char* kBuyPlane = "Scenes/GamesScenes/Buy_Plane";
inline constexpr const char* kSelectPlane = "Scenes/GamesScenes/Select_Plane";
inline constexpr const char* kPreFlight = "Scenes/GamesScenes/PreFlight";
inline constexpr const char* kLoading = "Scenes/GamesScenes/loadingScene";
inline constexpr const char* kTraining = "Scenes/GamesScenes/ScenaTraining";
// A screen of its own that no other screen opens: a passenger's chat with the player.
inline constexpr const char* kPassengerChat = "Scenes/GamesScenes/PassengerChat";

// Pieces that screens instance into themselves.
inline constexpr const char* kResultRow = "Scenes/UI/ResultRow";
inline constexpr const char* kWaypoint = "Scenes/TerrainNodes/WP";
// The main menu's fleet plane card and buyers' offer letter.
inline constexpr const char* kFleetCard = "Scenes/UI/FleetCard";
inline constexpr const char* kOfferPanel = "Scenes/UI/OfferPanel";
// A row of the in-flight map's traffic list and the map icon of an AI plane.
inline constexpr const char* kTrafficRow = "Scenes/UI/TrafficRow";
inline constexpr const char* kTrafficIcon = "Assets/Fabs/Props/Plane";

// The company office (a terminal in a 3D office room) and the hangar.
inline constexpr const char* kOffice = "Scenes/GamesScenes/CompS";
inline constexpr const char* kHangar = "Scenes/GamesScenes/Hangar";

// The training circuits, numbered from 1, and the ring they are built of
// (kept outside the circuits' folder, whose files are counted as circuits).
inline constexpr const char* kCircuitsFolder = "Scenes/Circuitos";
inline constexpr const char* kFirstCircuit = "Scenes/Circuitos/1";
inline constexpr const char* kCircuitRing = "Scenes/TerrainNodes/Ring";

// The start screen of the platform the game runs on.
inline const char* start_scene() { return orv::os().is_phone() ? kStartMobile : kStart; }

// The flight scene of a map: the scene named by the map in the games' folder.
inline std::string flight_scene(const std::string& map) { return kGamesFolder + map; }

// The paths above that must resolve to a scene file today, for the content check.
inline constexpr const char* kBuilt[] = {
    kStart,      kStartMobile, kCompanies,    kMainMenu,    kBuyPlane,     kSelectPlane, kPreFlight,
    kHangar,     kOffice,      kLoading,      kTraining,    kResultRow,    kWaypoint,    kFleetCard,
    kOfferPanel, kTrafficRow,  kFirstCircuit, kCircuitRing, kPassengerChat};
// The paths waiting for the screens that build them: none today.
inline constexpr std::array<const char*, 0> kNotBuiltYet{};

}  // namespace orvanta::scenes
