#pragma once
// The rules of the flight selection screen, free of nodes so that they can be
// tested on their own: which modes the career's XP opens, which maps can be
// flown, the route draw with its beginner re-draw, the weather roll, the two
// plane walks, the ticket price steps, where each mode hands the flight over
// to, and the two offers (fire plane rent, cargo job).
#include <functional>
#include <string>
#include <vector>

#include "game/data/catalogs.h"
#include "game/data/rng.h"
#include "game/data/routes.h"
#include "game/data/scene_paths.h"
#include "orv/value.h"

namespace orvanta::flight_select {

inline constexpr const char* kScenesFolder = scenes::kGamesFolder;
inline constexpr const char* kPreFlight = scenes::kPreFlight;
inline constexpr const char* kTrainingScene = scenes::kTraining;
inline constexpr const char* kDefaultMap = "Scena_SEA";
inline constexpr const char* kTrainingMap = "Scena";
// The training route sits at list position 0 and carries ID 0, so the
// exclusion list of the draw and the training set-up both mean it.
inline constexpr int kTrainingRoute = 0;

inline constexpr double kMinDist = 300;    // km, longest route a beginner is given
inline constexpr double kBeginnerXP = 60;  // below this a lone airliner gets a short route
inline constexpr int kMaxRedraws = 40;     // per visit of the screen
inline constexpr double kWeatherXP = 500;  // weather is rolled only above this
inline constexpr int kWeatherThreshold = 86;

inline constexpr int kTicketStep = 200;
inline constexpr int kTicketMin = 400;
inline constexpr int kTicketMax = 2000;

inline constexpr int kFirePlaneID = 14;
inline constexpr double kFirePlanePrice = 300000;
inline constexpr const char* kFirePlanePrefix = "FF001";
inline constexpr double kFirePlaneCondition = 98;

// The flight modes the screen offers; None until a mode button is chosen.
enum class Mode { None, Routes, FreeFlight, FollowFlight, Training, Firefight, Cargo };

// Which mode buttons the career's XP opens.
struct ModeGates {
    bool routes = false;
    bool free_flight = false;
    bool follow_flight = false;
    bool training = true;  // never closed
    bool firefight = false;
    bool cargo = false;
};
ModeGates mode_gates(double xp);

// What a mode needs of the game's content to be flown: the chosen map's
// flight scene (every mode but training), the training scene, the first
// training circuit (follow-path), the wild fire's scene (fire-fighting),
// and the map's cargo runways with their beacons
// (cargo). A mode whose content is missing is neither charged for nor started.
struct MissionContent {
    bool map_scene = false;
    bool training_scene = false;
    bool circuit = false;
    bool fire = false;
    bool cargo_runways = false;
};
bool mode_can_run(Mode mode, const MissionContent& content);
// Whether a world scene's text (its parsed file) holds cargo runways under
// `CargoRNWS`, each with a beacon of its name under `ADF`, so the beacon the
// cargo set-up shows can be tuned.
bool cargo_runways_in(const orv::Value& world_scene);
// Where each piece is looked for.
inline constexpr const char* kWorldsFolder = "Scenes/Worlds/";
inline constexpr const char* kFireScene = "Assets/Fabs/Fx/WildFire";

// The maps the map menu offers: the owned maps (IDs of the save's
// `maps_owned`, stored order, each once) that have at least one route of
// their own in `routes`. A map without routes would leave the draw nothing.
std::vector<const MapRecord*> offered_maps(const DataMaps& maps, const orv::Value& maps_owned,
                                           const std::vector<Route>& routes);

// The map the screen starts on: `kDefaultMap` when it is offered, else the
// first offered map, else the default anyway (the draw then finds nothing).
std::string starting_map(const std::vector<const MapRecord*>& offered);

// IDs of the routes of `map`, in list order (an ID is the route's list position).
std::vector<int> routes_of_map(const std::vector<Route>& routes, const std::string& map);

// One route per fleet airliner. The first airliners get routes that differ
// from each other and from the training route, as long as the exclusion list
// holds fewer than n - 2 entries (n the number of routes of the map); every
// further airliner gets any route of the map. Empty when the map has none.
std::vector<int> draw_fleet_routes(const std::vector<int>& routes_array, size_t fleet_size, Rng& rng);

// Whether the beginner re-draw throws the draw away: a lone airliner, a
// pilot below 60 XP, re-draws left, and a drawn route longer than `min_dist`.
bool wants_redraw(size_t fleet_size, int counter, double xp, double route_km, double min_dist);

// The selection step's draw with its beginner re-draw, run as a bounded loop:
// at most kMaxRedraws - counter extra draws. `counter` counts the re-draws of
// this visit and is updated. `distance` gives a route's length in km.
struct SelectionDraw {
    std::vector<int> routes_array;  // routes of the map, as collected by the last draw
    std::vector<int> fleet_routes;  // one per fleet airliner
};
SelectionDraw select_routes(const std::vector<Route>& routes, const std::string& map, size_t fleet_size,
                            double xp, double min_dist, int& counter, Rng& rng,
                            const std::function<double(int)>& distance);

// The weather roll: above 500 XP two draws from the shuffled chance table,
// each above 86 setting its flag; at 500 XP or less both stay false.
struct Weather {
    bool windy = false;
    bool badWeather = false;
};
Weather roll_weather(double xp, std::vector<int>& array100, Rng& rng);

// One step of a walk over `count` entries without wrap-around: forward goes
// up while below count - 1, back goes down while above 0 (so a walk that
// stands at -1 reaches 0 with its first forward step).
int walk_step(int index, bool forward, int count);

// The position of fleet slot `slot` in `fleetList`, or -1 when the slot is no
// airliner of the fleet (a private plane). The flight scene leaves the entry
// at this position out of the AI traffic, so every mode records it.
int fleet_position(const std::vector<int>& fleetList, int slot);

// The ticket price after one press: +-200, kept within 400..2000.
int stepped_ticket(int price, bool up);

// The scene GO hands over to: route flights go to the pre-flight briefing,
// the free modes (free, follow-path, cargo) to the flight scene of the map.
std::string handover_scene(bool freeFlightMode, const std::string& map_selected);
// The flight scene of a map.
std::string map_scene(const std::string& map);

// Rent of the fire plane for one flight: 500 per mission won, within 1000..5000.
int rent_price(int64_t fireflights);

// One cargo job: goods, their picture in "Assets/UI/Icons2", and the prize.
inline constexpr const char* kCargoPictures = "Assets/UI/Icons2/";
struct CargoOffer {
    std::string goods;
    std::string picture;
    int prize = 0;
};
// The goods for x in [0, 700): seven bands of 100.
CargoOffer cargo_goods(double x);
CargoOffer roll_cargo(Rng& rng);

// Condition of a plane: mean of its three percentages, rounded half away from zero.
long long plane_condition(double engine, double avionics, double hydraulics);

}  // namespace orvanta::flight_select
