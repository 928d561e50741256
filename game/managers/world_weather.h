#pragma once
// The look of a flight world's weather, as plain values: which preset a
// flight draws, what fog, sky, light and clouds it gives in good or bad
// weather, whether it rains, the night look of houses, buildings and runways,
// and the wind vector. The `world` script applies these to its scene.
#include <array>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "game/data/catalogs.h"
#include "game/data/rng.h"

namespace orvanta {

// Shared materials the world changes (content paths without the file ending).
inline constexpr const char* kDomeMaterial = "Assets/Default/sky/Dome";
inline constexpr const char* kCloudsMainMaterial = "Assets/Default/sky/CloudsMain";
inline constexpr const char* kCloudsLowMaterial = "Assets/Default/sky/CloudsLow";
// The low-poly puffs among the layers (their shade is in their vertex colours).
inline constexpr const char* kCloudPuffsMaterial = "Assets/Default/sky/CloudPuffs";
inline constexpr const char* kCityBuildingsMaterial = "Assets/Maps/materials/buildingsCities";
inline constexpr const char* kAirportBuildingsMaterial = "Assets/Maps/materials/Aport";
inline constexpr const char* kSkyFolder = "Assets/Default/sky/";
inline constexpr const char* kBadWeatherSky = "Assets/Default/sky/bw.png";
inline constexpr const char* kBadWeatherGrey = "#646464";

// Group of the on-screen place markers under the airport nodes.
inline constexpr const char* kPlaceMarkerGroup = "PlaceMarkers";

// The night look: one picture per material, with or without glow (emission
// on, the same picture as emission texture, energy kNightGlowEnergy).
struct NightLook {
    const char* material;
    const char* picture;
    bool glow;
};
inline constexpr float kNightGlowEnergy = 0.61f;
inline constexpr std::array<NightLook, 6> kNightLooks = {{
    {"Assets/Maps/materials/housesR3D", "Assets/Maps/textures/CityBuildings3DNIGHT.jpg", true},
    {"Assets/Maps/materials/houses", "Assets/Maps/textures/CityBuildingsNIGHT.png", true},
    {"Assets/Maps/materials/houses2", "Assets/Maps/textures/brHS_NIGHT.png", true},
    {"Assets/Maps/materials/buildingsCities", "Assets/3dModels/Cities/textures/buildingsNight.png", false},
    {"Assets/3dModels/Cities/materials/runway", "Assets/3dModels/Cities/textures/runways_night.jpg", true},
    {"Assets/3dModels/Cities/materials/RWAYS2", "Assets/3dModels/Cities/textures/runways2_night.jpg", true},
}};

// The airports' own night look, kept beside the towns' list above: the
// buildings' atlas and the runway numbers. Each material has a day and a
// night picture; at night it is shaded by the night light (the buildings are
// otherwise drawn unshaded in good weather and would keep their day
// brightness) and, with glow, lit by its night picture as the towns are. By
// day the weather set-up puts the day picture back.
inline constexpr const char* kRunwayNumbersMaterial = "Assets/Maps/materials/runway_numbers";
struct AirportNightLook {
    const char* material;
    const char* day_picture;
    const char* night_picture;
    bool glow;
};
inline constexpr std::array<AirportNightLook, 2> kAirportNightLooks = {{
    {kAirportBuildingsMaterial, "Assets/Maps/textures/aport.png", "Assets/Maps/textures/aport_night.png",
     true},
    {kRunwayNumbersMaterial, "Assets/Maps/textures/runway_digits.png",
     "Assets/Maps/textures/runway_digits_night.png", false},
}};

// Everything the weather set-up decides for one flight.
struct WeatherLook {
    std::string sky_picture;  // content path of the sky-dome picture
    glm::vec4 fog_color{1.0f};
    float fog_begin = 200.0f;
    float fog_end = 6000.0f;
    glm::vec4 light_color{1.0f};
    std::string cloud_main;  // content paths of the two cloud pictures
    std::string cloud_low;
    bool clouds_lit = false;      // shaded by the light (bad weather) or at full brightness
    bool buildings_lit = false;   // city and airport buildings
    bool night_at_setup = false;  // bad weather puts the night look on at once
    bool sun_hidden = false;      // bad weather: no sun picture, no flares
};

// `fog_start` is the chance-table entry drawn for bad weather (0..100), the
// depth at which its fog begins; good weather ignores it.
WeatherLook weather_look(const WeatherPreset& preset, bool bad_weather, int fog_start);

// The colour unlit cloud layers are drawn in under a light of `light`: white
// by day, dimmed towards the light's colour when it is dark.
glm::vec4 cloud_tint(glm::vec4 light);

// One of the seven presets, each equally likely.
int draw_weather_preset(Rng& rng, int preset_count = 7);
// The entry of the chance table at a uniformly random position 0..99 (a
// table shorter than 100 gives a random whole number 0..100 instead).
int chance_entry(const std::vector<int>& array100, Rng& rng);
// A preset rains when its CAN_RAIN exceeds the chance entry drawn.
inline bool rain_falls(const WeatherPreset& p, int chance) { return p.CAN_RAIN > chance; }

// x = a * b and z = c * d with a, c in [-1, 1) and b, d in [2, 5), or in
// [8, 25) when windy; y = 0.
glm::vec3 wind_vector(Rng& rng, bool windy);

}  // namespace orvanta
