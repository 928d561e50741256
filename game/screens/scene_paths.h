#pragma once
// The career screens by content path, as the screens switch between them.
namespace orvanta::scenes {

inline constexpr const char* kStart = "Scenes/GamesScenes/Start";
inline constexpr const char* kCompanies = "Scenes/GamesScenes/Companies";
inline constexpr const char* kMainMenu = "Scenes/GamesScenes/MainMenu";
inline constexpr const char* kBuyPlane = "Scenes/GamesScenes/Buy_Plane";
inline constexpr const char* kOffice = "Scenes/GamesScenes/CompS";
inline constexpr const char* kHangar = "Scenes/GamesScenes/Hangar";
inline constexpr const char* kSelectPlane = "Scenes/GamesScenes/Select_Plane";
inline constexpr const char* kLoading = "Scenes/GamesScenes/loadingScene";

}  // namespace orvanta::scenes
