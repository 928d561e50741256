/*
 * Turns a weather preset and random draws into the values the world applies: fog, light, pictures,
 * clouds and wind. The functions keep no state; what varies comes from the caller's generator, so
 * the order of draws decides the result.
 */
#include "game/managers/world_weather.h"

#include <algorithm>
#include <cmath>

#include "orv/render/color.h"

namespace orvanta {

// The cloud pictures come from the preset in both cases. Bad weather replaces its fog, sky and
// light, and is the only case that uses fog_start.
WeatherLook weather_look(const WeatherPreset& preset, bool bad_weather, int fog_start) {
    WeatherLook look;
    look.cloud_main = std::string(kSkyFolder) + preset.CLOUD_TEX_MAIN;
    look.cloud_low = std::string(kSkyFolder) + preset.CLOUD_TEX_LOW;
    if (!bad_weather) {
        look.fog_color = orv::Color::from_hex(preset.FOG_COLOR);
        look.fog_begin = 200.0f;
        look.fog_end = 6000.0f;
        look.sky_picture = std::string(kSkyFolder) + preset.SKYNAME;
        look.light_color = orv::Color::from_hex(preset.LIGHT_COLOR);
        look.clouds_lit = false;
        look.buildings_lit = false;
        return look;
    }
    look.buildings_lit = true;
    look.fog_color = orv::Color::from_hex(kBadWeatherGrey);
    look.fog_begin = static_cast<float>(fog_start);
    look.fog_end = 700.0f;
    look.sky_picture = kBadWeatherSky;
    look.light_color = orv::Color::from_hex(kBadWeatherGrey);
    look.clouds_lit = true;
    look.night_at_setup = true;
    look.sun_hidden = true;
    return look;
}

// Blends from white to a dimmed light colour as the brightest channel falls from 0.85 to 0.45. A
// grey light of 0.65 gives t = 0.5, so red becomes 1 + (0.585 - 1) * 0.5 = 0.7925.
glm::vec4 cloud_tint(glm::vec4 light) {
    const float level = std::max({light.r, light.g, light.b});
    // Day lights are near white and leave the clouds alone.
    const float t = std::clamp((0.85f - level) / 0.4f, 0.0f, 1.0f);
    const glm::vec4 dim(light.r * 0.9f, light.g * 0.9f, light.b * 0.95f, 1.0f);
    return glm::vec4(1.0f) + (dim - glm::vec4(1.0f)) * t;
}

// The count must be at least 1; 7 presets give positions 0 to 6.
int draw_weather_preset(Rng& rng, int preset_count) {
    return static_cast<int>(rng.randi_range(0, preset_count - 1));
}

// A list shorter than 100 is ignored in favour of a direct draw from 0 to 100; a longer one is
// read only in its first 100 entries.
int chance_entry(const std::vector<int>& array100, Rng& rng) {
    if (array100.size() < 100) return static_cast<int>(rng.randi_range(0, 100));
    return array100[static_cast<size_t>(rng.randi_range(0, 99))];
}

// Each horizontal part is a signed factor times a strength: -0.5 * 8 gives -4. The factor can be
// near zero, so `lo` is no minimum for the wind.
glm::vec3 wind_vector(Rng& rng, bool windy) {
    const double lo = windy ? 8.0 : 2.0, hi = windy ? 25.0 : 5.0;
    const double a = rng.randf_range(-1.0, 1.0), b = rng.randf_range(lo, hi);
    const double c = rng.randf_range(-1.0, 1.0), d = rng.randf_range(lo, hi);
    // Kept strictly inside the range even where the product rounds up to a float.
    const auto part = [hi](double v) {
        const float limit = std::nextafter(static_cast<float>(hi), 0.0f);
        return std::clamp(static_cast<float>(v), -limit, limit);
    };
    return {part(a * b), 0.0f, part(c * d)};
}

}  // namespace orvanta
