// The world look as plain values: what each weather preset gives in good and
// bad weather, the rain chance, the preset draw and the wind vector's ranges.
#include "game/managers/world_weather.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "game/data/catalogs.h"
#include "orv/render/color.h"

namespace {

using orvanta::DataWeather;
using orvanta::Rng;
using orvanta::WeatherLook;

// Compares all four channels, alpha included. 1/512 is just under half of an 8-bit step, so a
// colour that is one step off in any channel fails.
bool same_colour(glm::vec4 a, const char* hex) {
    const glm::vec4 b = orv::Color::from_hex(hex);
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(1.0f / 512)));
}

// The parameter is an index into the preset list. The fixture owns the list, so the reference that
// `preset()` returns stays valid for the whole test.
class WorldWeatherPresets : public ::testing::TestWithParam<int> {
protected:
    const orvanta::WeatherPreset& preset() const {
        return weather.weather()[static_cast<size_t>(GetParam())];
    }
    DataWeather weather;
};

TEST_P(WorldWeatherPresets, GoodWeatherTakesFogSkyLightAndCloudsFromThePreset) {
    // The 42 is a fog start that good weather must ignore: the fog still begins at 200.
    const WeatherLook look = orvanta::weather_look(preset(), false, 42);
    EXPECT_EQ(look.sky_picture, "Assets/Default/sky/" + preset().SKYNAME);
    EXPECT_TRUE(same_colour(look.fog_color, preset().FOG_COLOR.c_str()));
    EXPECT_FLOAT_EQ(look.fog_begin, 200.0f);
    EXPECT_FLOAT_EQ(look.fog_end, 6000.0f);
    EXPECT_TRUE(same_colour(look.light_color, preset().LIGHT_COLOR.c_str()));
    EXPECT_EQ(look.cloud_main, "Assets/Default/sky/" + preset().CLOUD_TEX_MAIN);
    EXPECT_EQ(look.cloud_low, "Assets/Default/sky/" + preset().CLOUD_TEX_LOW);
    EXPECT_FALSE(look.clouds_lit);
    EXPECT_FALSE(look.buildings_lit);
    EXPECT_FALSE(look.night_at_setup) << "good weather leaves the night look to the night set-up";
    EXPECT_FALSE(look.sun_hidden);
}

TEST_P(WorldWeatherPresets, BadWeatherIsGreyWithShortFogAndTheNightLookWhateverThePreset) {
    // In bad weather the number passed in is the distance where the fog begins, 0 included, while
    // its end stays at 700.
    for (int fog_start : {0, 37, 100}) {
        const WeatherLook look = orvanta::weather_look(preset(), true, fog_start);
        EXPECT_EQ(look.sky_picture, "Assets/Default/sky/bw.png");
        EXPECT_TRUE(same_colour(look.fog_color, "#646464"));
        EXPECT_TRUE(same_colour(look.light_color, "#646464"));
        EXPECT_FLOAT_EQ(look.fog_begin, static_cast<float>(fog_start));
        EXPECT_FLOAT_EQ(look.fog_end, 700.0f);
        // The clouds keep the preset's pictures but are lit.
        EXPECT_EQ(look.cloud_main, "Assets/Default/sky/" + preset().CLOUD_TEX_MAIN);
        EXPECT_TRUE(look.clouds_lit);
        EXPECT_TRUE(look.buildings_lit);
        EXPECT_TRUE(look.night_at_setup);
        EXPECT_TRUE(look.sun_hidden);
    }
}

// The comparison is strict: with CAN_RAIN at 30, entries 0 to 29 bring rain and 30 does not, which
// makes 30 rainy entries. At 0 it never rains.
TEST_P(WorldWeatherPresets, ItRainsExactlyWhenTheChanceEntryIsBelowCanRain) {
    int rainy = 0;
    for (int chance = 0; chance <= 100; ++chance) {
        const bool rains = orvanta::rain_falls(preset(), chance);
        EXPECT_EQ(rains, chance < preset().CAN_RAIN) << "chance " << chance;
        rainy += rains;
    }
    EXPECT_EQ(rainy, preset().CAN_RAIN);
}

// The end of `Range` is not included, so this runs presets 0 to 6.
INSTANTIATE_TEST_SUITE_P(World, WorldWeatherPresets, ::testing::Range(0, 7));

TEST(WorldWeather, NightLookCoversHousesBuildingsAndRunwaysWithGlowWhereTheLookSaysSo) {
    std::set<std::string> glowing, plain;
    // The conditional picks the set that the material goes into. As sets, the results do not
    // depend on the order of the table.
    for (const auto& n : orvanta::kNightLooks) (n.glow ? glowing : plain).insert(n.material);
    EXPECT_EQ(glowing, (std::set<std::string>{"Assets/Maps/materials/housesR3D",
                                              "Assets/Maps/materials/houses", "Assets/Maps/materials/houses2",
                                              "Assets/3dModels/Cities/materials/runway",
                                              "Assets/3dModels/Cities/materials/RWAYS2"}));
    EXPECT_EQ(plain, (std::set<std::string>{"Assets/Maps/materials/buildingsCities"}));
    EXPECT_FLOAT_EQ(orvanta::kNightGlowEnergy, 0.61f);
}

TEST(WorldWeather, EveryPresetIsDrawnAndNoneOutsideTheList) {
    // The fixed seed makes the draws the same on each run, so the count check below cannot fail by
    // chance now and then.
    Rng rng(7);
    std::array<int, 7> seen{};
    for (int i = 0; i < 2000; ++i) {
        const int p = orvanta::draw_weather_preset(rng);
        // The bounds are fatal checks because `p` indexes `seen` right after them.
        ASSERT_GE(p, 0);
        ASSERT_LE(p, 6);
        ++seen[static_cast<size_t>(p)];
    }
    // 2000 draws over 7 presets give about 286 each; 200 leaves room for uneven draws but not for
    // a preset that is clearly neglected.
    for (int count : seen) EXPECT_GT(count, 200) << "each preset about one draw in seven";
}

TEST(WorldWeather, TheChanceEntryComesFromPositionsZeroToNinetyNine) {
    std::vector<int> table(101);
    // Each entry equals its own position, so the value that comes back tells which position was
    // drawn.
    std::iota(table.begin(), table.end(), 0);
    table[100] = 777;  // position 100 is never taken
    Rng rng(11);
    std::set<int> seen;
    // With 100 positions, 5000 draws hit each about 50 times, enough to expect all of them in the
    // set.
    for (int i = 0; i < 5000; ++i) seen.insert(orvanta::chance_entry(table, rng));
    EXPECT_EQ(seen.count(777), 0u);
    // 100 different values with 0 as the lowest and 99 as the highest can only be 0 to 99 without
    // a gap.
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 99);
}

// `limit` fails a range that is too wide and `reachable` one that is too narrow; the test needs
// both.
struct WindCase {
    bool windy;
    float limit;      // parts stay strictly inside -limit..limit
    float reachable;  // and some draws go beyond this
};

class WorldWind : public ::testing::TestWithParam<WindCase> {};

TEST_P(WorldWind, HorizontalPartsStayInsideTheirRangeAndYIsZero) {
    const WindCase c = GetParam();
    Rng rng(1234);
    float widest = 0;
    bool negative = false, positive = false;
    for (int i = 0; i < 4000; ++i) {
        const glm::vec3 w = orvanta::wind_vector(rng, c.windy);
        EXPECT_EQ(w.y, 0.0f);
        // Both horizontal parts feed the same records, so the checks after the loop speak for x
        // and z taken together.
        for (float part : {w.x, w.z}) {
            ASSERT_LT(std::abs(part), c.limit);
            widest = std::max(widest, std::abs(part));
            negative |= part < 0;
            positive |= part > 0;
        }
    }
    // In 8000 parts, calm wind must pass 4 of its 5 and strong wind 18 of its 25.
    EXPECT_GT(widest, c.reachable) << "the range is used, not a narrower one";
    EXPECT_TRUE(negative && positive) << "the wind blows from every side";
}

// Calm and windy are separate suites with their own prefix, so each can be run or filtered alone.
INSTANTIATE_TEST_SUITE_P(WorldCalm, WorldWind, ::testing::Values(WindCase{false, 5.0f, 4.0f}));
INSTANTIATE_TEST_SUITE_P(WorldWindy, WorldWind, ::testing::Values(WindCase{true, 25.0f, 18.0f}));

}  // namespace

TEST(WorldWeather, UnlitCloudsKeepWhiteByDayAndDimUnderANightLight) {
    const orvanta::DataWeather data;
    for (const orvanta::WeatherPreset& p : data.weather()) {
        const glm::vec4 tint = orvanta::cloud_tint(orv::Color::from_hex(p.LIGHT_COLOR));
        // The brightest channel stands for the whole tint: if it is below 0.6, the other two are
        // as well.
        const float level = std::max({tint.r, tint.g, tint.b});
        if (p.NIGHT) {
            EXPECT_LT(level, 0.6f) << "preset " << p.ID << ": night clouds do not shine";
        } else {
            // By day the tint must be full white, so the cloud pictures keep their own colours
            // whatever the preset's light.
            EXPECT_FLOAT_EQ(tint.r, 1.0f) << "preset " << p.ID;
            EXPECT_FLOAT_EQ(tint.b, 1.0f) << "preset " << p.ID;
        }
        EXPECT_FLOAT_EQ(tint.a, 1.0f);
    }
    // In between, the dimming grows as the light falls.
    EXPECT_GT(orvanta::cloud_tint({0.7f, 0.7f, 0.7f, 1}).r, orvanta::cloud_tint({0.5f, 0.5f, 0.5f, 1}).r);
}
