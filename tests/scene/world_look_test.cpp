// The world script in a flight world: the weather look of each preset in
// good and bad weather, rain and night once the plane is placed, the marker
// pruning of route flights, the wind handed to the flight model, and
// default() putting the day look back on the shared house materials.
#include <gtest/gtest.h>

#include <set>

#include "game/gplay/scenery/night_lights.h"
#include "game/managers/world_viewer.h"
#include "game/managers/world_weather.h"
#include "orv/render/color.h"
#include "orv/scene3d/light3d.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene3d/world_environment.h"
#include "world_fixture.h"

namespace {

std::shared_ptr<orv::StandardMaterial3D> material(const std::string& path) {
    return std::dynamic_pointer_cast<orv::StandardMaterial3D>(orv::Material3D::load(path));
}

bool same_colour(glm::vec4 a, const std::string& hex) {
    return glm::all(glm::lessThan(glm::abs(a - orv::Color::from_hex(hex)), glm::vec4(1.0f / 512)));
}

bool night_on(const orvanta::NightLook& n) {
    auto m = material(n.material);
    if (!m || m->albedo_texture_path() != n.picture) return false;
    if (!n.glow) return true;
    return m->emission_enabled && m->emission_texture_path() == n.picture &&
           m->emission_energy == orvanta::kNightGlowEnergy;
}

class WorldLook : public worldtest::WorldTree {
protected:
    orv::Environment& env(orvanta::world* w) {
        return *w->find_of_type<orv::WorldEnvironment>(false)->environment();
    }
};

TEST_F(WorldLook, BadWeatherIsGreyWithShortFogNoSunAndTheNightLookFromTheStart) {
    gm->badWeather = true;
    orvanta::world* w = open("Scena_SEA");
    ASSERT_NE(w, nullptr);
    const orv::Environment& e = env(w);
    EXPECT_TRUE(e.fog_enabled);
    EXPECT_TRUE(same_colour(e.fog_color, "#646464"));
    EXPECT_GE(e.fog_begin, 0.0f);
    EXPECT_LE(e.fog_begin, 100.0f);
    EXPECT_FLOAT_EQ(e.fog_end, 700.0f);
    EXPECT_TRUE(same_colour(w->find_of_type<orv::DirectionalLight3D>(false)->light_color, "#646464"));
    EXPECT_EQ(material(orvanta::kDomeMaterial)->albedo_texture_path(), "Assets/Default/sky/bw.png");
    EXPECT_FALSE(material(orvanta::kCloudsMainMaterial)->unshaded) << "clouds are lit in bad weather";
    EXPECT_FALSE(material(orvanta::kCityBuildingsMaterial)->unshaded);
    EXPECT_FALSE(material(orvanta::kAirportBuildingsMaterial)->unshaded);
    for (const auto& n : orvanta::kNightLooks) EXPECT_TRUE(night_on(n)) << n.material;
    auto* sun = w->get_node_as<orv::Node3D>("Dome/SunPivot/Sun");
    ASSERT_NE(sun, nullptr);
    EXPECT_FALSE(sun->visible());
    frames(1);
    EXPECT_EQ(sun->find_child("Flare"), nullptr);
    EXPECT_EQ(sun->find_child("Flare2"), nullptr);
    EXPECT_FALSE(sun->visible()) << "for the whole flight";
}

class WorldLookPresets : public WorldLook, public ::testing::WithParamInterface<int> {};

TEST_P(WorldLookPresets, GoodWeatherFollowsThePresetAndRainAndNightComeWithThePlane) {
    const orvanta::WeatherPreset& p = gm->_dataWeather.weather()[static_cast<size_t>(GetParam())];
    orvanta::world* w = open("Scena_SEA");
    ASSERT_NE(w, nullptr);
    w->apply_weather(GetParam(), false);
    EXPECT_EQ(w->wth, GetParam());
    const orv::Environment& e = env(w);
    EXPECT_TRUE(same_colour(e.fog_color, p.FOG_COLOR));
    EXPECT_FLOAT_EQ(e.fog_begin, 200.0f);
    EXPECT_FLOAT_EQ(e.fog_end, 6000.0f);
    EXPECT_TRUE(same_colour(w->find_of_type<orv::DirectionalLight3D>(false)->light_color, p.LIGHT_COLOR));
    EXPECT_EQ(material(orvanta::kDomeMaterial)->albedo_texture_path(), "Assets/Default/sky/" + p.SKYNAME);
    auto main_clouds = material(orvanta::kCloudsMainMaterial),
         low_clouds = material(orvanta::kCloudsLowMaterial);
    EXPECT_EQ(main_clouds->albedo_texture_path(), "Assets/Default/sky/" + p.CLOUD_TEX_MAIN);
    EXPECT_EQ(low_clouds->albedo_texture_path(), "Assets/Default/sky/" + p.CLOUD_TEX_LOW);
    EXPECT_TRUE(main_clouds->unshaded && low_clouds->unshaded);
    EXPECT_TRUE(material(orvanta::kCityBuildingsMaterial)->unshaded);
    EXPECT_TRUE(material(orvanta::kAirportBuildingsMaterial)->unshaded);
    EXPECT_TRUE(w->get_node_as<orv::Node3D>("Dome/SunPivot/Sun")->visible());
    for (const auto& n : orvanta::kNightLooks)
        EXPECT_FALSE(night_on(n)) << "no night before the plane is placed";

    // The flight scene places the plane and sets canfind; with every chance
    // entry 0 it rains exactly when the preset can rain at all.
    ASSERT_NE(orvanta::park_plane(w, "A319", "SEA"), nullptr);
    gm->array100.assign(101, 0);
    w->canfind = true;
    frames(1);
    EXPECT_FALSE(w->canfind);
    EXPECT_EQ(w->player.get(), w->find_child("player"));
    const bool rain = p.CAN_RAIN > 0;
    EXPECT_EQ(w->get_node_as<orv::Node3D>("player/rainCone")->visible(), rain);
    EXPECT_EQ(w->get_node_as<orv::Node3D>("PassByCam/rainCone")->visible(), rain);
    EXPECT_EQ(w->get_node_as<orv::Node3D>("Rain")->visible(), rain) << "the streaks round the camera";
    for (const auto& n : orvanta::kNightLooks) EXPECT_EQ(night_on(n), p.NIGHT) << n.material;
    // The night lights come with the night look: every runway of the world
    // lit along both edges and across both ends, and the towns' street lights.
    auto* lights = w->get_node_as<orvanta::NightLights>(orvanta::world::kNightLightsNode);
    ASSERT_EQ(lights != nullptr, p.NIGHT);
    if (lights) {
        const int airports = 4, per_runway = 2 * 21 + 2 * 6;
        EXPECT_GT(lights->light_count(), airports * per_runway) << "runways and streets";
        w->apply_night_look();  // a second night look lights nothing twice
        frames(1);
        EXPECT_EQ(w->get_node_as<orvanta::NightLights>(orvanta::world::kNightLightsNode), lights);
    }
}

INSTANTIATE_TEST_SUITE_P(World, WorldLookPresets, ::testing::Range(0, 7));

// The developer tool's fixed weather: the world takes the given preset
// instead of drawing one, and fixed rain falls whatever the chance entry says.
// Both are read when the world draws its weather, which through the loading
// screen is frames after the tool set them.
TEST_F(WorldLook, AFixedPresetAndFixedRainOverrideTheDraw) {
    const auto& presets = gm->_dataWeather.weather();
    int dry = -1;
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].CAN_RAIN <= 100) dry = static_cast<int>(i);
    ASSERT_GE(dry, 0) << "a preset that does not always rain";
    for (const bool rain : {false, true}) {
        SCOPED_TRACE(rain ? "fixed rain" : "no fixed rain");
        gm->fixedWeather = dry;
        gm->fixedRain = rain;
        gm->array100.assign(101, 100);  // every chance entry says no rain
        orvanta::world* w = open("Scena_SEA");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->wth, dry);
        ASSERT_NE(orvanta::park_plane(w, "A319", "SEA"), nullptr);
        w->canfind = true;
        frames(1);
        EXPECT_EQ(w->get_node_as<orv::Node3D>("Rain")->visible(), rain);
        EXPECT_EQ(w->get_node_as<orv::Node3D>("player/rainCone")->visible(), rain);
    }
}

struct PruneCase {
    const char* label;
    bool free_flight;
    int route;                   // a route of the catalog before the generator runs
    std::set<std::string> kept;  // airports of Scena_SEA whose marker stays
};

class WorldMarkers : public WorldLook, public ::testing::WithParamInterface<PruneCase> {};

TEST_P(WorldMarkers, RouteFlightsKeepOnlyTheDestinationsMarker) {
    const PruneCase& c = GetParam();
    gm->freeFlightMode = c.free_flight;
    gm->route_selected = c.route;
    orvanta::world* w = open("Scena_SEA");
    ASSERT_NE(w, nullptr);
    frames(1);
    for (const char* code : {"SEA", "VAN", "VIC", "PTL"}) {
        const auto& kids = w->find_child(code)->children();
        const bool has = std::any_of(kids.begin(), kids.end(), [](const auto& k) {
            return k->is_in_group(orvanta::kPlaceMarkerGroup);
        });
        EXPECT_EQ(has, c.kept.count(code) == 1) << code;
    }
}

INSTANTIATE_TEST_SUITE_P(World, WorldMarkers,
                         ::testing::Values(PruneCase{"RouteToVancouver", false, 25, {"VAN"}},
                                           PruneCase{"DestinationOnAnotherMap", false, 0, {}},
                                           PruneCase{"FreeFlight", true, 25, {"SEA", "VAN", "VIC", "PTL"}}),
                         [](const auto& info) { return std::string(info.param.label); });

// The cloud puffs: two multi-copy meshes in the cloud group (so they travel
// with the plane like the layers), their copies at the layers' heights and
// spread round the group out to about the fog's end; their material takes
// the layers' rules in every look.
TEST_F(WorldLook, CloudPuffsSitAmongTheLayersAndAreDimmedAndGreyedAsTheyAre) {
    orvanta::world* w = open("Scena_SEA");
    ASSERT_NE(w, nullptr);
    auto* group = w->get_node_as<orv::Node3D>("CloudsScene/Puffs");
    ASSERT_NE(group, nullptr);
    int meshes = 0, copies = 0;
    for (const char* name : {"Puffs", "Puffs2"}) {
        auto* mm = group->get_node_as<orv::MultiMeshInstance3D>(name);
        ASSERT_NE(mm, nullptr) << name;
        ASSERT_NE(mm->mesh(), nullptr) << name;
        EXPECT_EQ(mm->material(), orv::Material3D::load(orvanta::kCloudPuffsMaterial)) << name;
        ++meshes;
        float nearest = 1e9f, farthest = 0.0f;
        for (const auto& c : mm->instances()) {
            const glm::vec3 at = c.transform.origin;
            EXPECT_GE(at.y, 200.0f) << name;
            EXPECT_LE(at.y, 850.0f) << name;
            const float d = glm::length(glm::vec2(at.x, at.z));
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
            ++copies;
        }
        EXPECT_GT(nearest, 100.0f) << name << ": none right on the plane's start";
        EXPECT_LT(farthest, 6000.0f) << name << ": none wasted past the fog's end";
        EXPECT_GT(farthest, 3000.0f) << name << ": spread over the sky";
    }
    EXPECT_EQ(meshes, 2);
    EXPECT_GE(copies, 20);

    struct Case {
        int preset;
        bool bad;
    };
    for (const Case c : {Case{0, false}, Case{4, false}, Case{6, false}, Case{1, true}}) {
        w->apply_weather(c.preset, c.bad);
        auto puffs = material(orvanta::kCloudPuffsMaterial), layers = material(orvanta::kCloudsMainMaterial);
        SCOPED_TRACE(c.preset * 10 + c.bad);
        EXPECT_EQ(puffs->unshaded, layers->unshaded);
        EXPECT_EQ(glm::vec3(puffs->albedo_color), glm::vec3(layers->albedo_color));
        EXPECT_FLOAT_EQ(puffs->albedo_color.a, 1.0f) << "solid puffs";
        const bool night = gm->_dataWeather.weather()[static_cast<size_t>(c.preset)].NIGHT;
        if (night && !c.bad) {
            EXPECT_LT(puffs->albedo_color.r, 0.8f) << "dimmed at night";
        }
        if (c.bad) {
            EXPECT_FALSE(puffs->unshaded) << "shaded by the grey light";
        }
    }
}

TEST_F(WorldLook, SetWindGivesAHorizontalWindInTheFlightsRange) {
    orvanta::world* w = open("Scena");
    ASSERT_NE(w, nullptr);
    for (bool windy : {false, true}) {
        gm->windy = windy;
        const float limit = windy ? 25.0f : 5.0f;
        float widest = 0;
        for (int i = 0; i < 300; ++i) {
            const glm::vec3 v = w->set_wind();
            EXPECT_EQ(v, w->windVelocity);
            EXPECT_EQ(v.y, 0.0f);
            ASSERT_LT(std::max(std::abs(v.x), std::abs(v.z)), limit);
            widest = std::max({widest, std::abs(v.x), std::abs(v.z)});
        }
        EXPECT_GT(widest, limit * 0.7f) << (windy ? "windy" : "calm");
    }
}

TEST_F(WorldLook, DefaultPutsTheDayLookBackOnTheHouseMaterialsTheWorldStillUses) {
    gm->badWeather = true;  // the night look at set-up
    orvanta::world* w = open("Scena_BR");
    ASSERT_NE(w, nullptr);
    auto* houses = w->get_node_as<orv::MultiMeshInstance3D>("Towns/Houses");
    ASSERT_NE(houses, nullptr);
    ASSERT_TRUE(night_on(orvanta::kNightLooks[1]));
    gm->default_();
    for (const auto& day : orvanta::kHouseDayLooks) {
        auto m = material(day.material);
        ASSERT_NE(m, nullptr) << day.material;
        EXPECT_EQ(m->albedo_texture_path(), day.texture);
        EXPECT_EQ(m->emission_texture_path(), day.texture);
        EXPECT_TRUE(m->emission_enabled);
        EXPECT_FLOAT_EQ(m->emission_energy, day.emission_energy);
    }
    // The town's houses share that very material, so they show the day look too.
    EXPECT_EQ(houses->material(), orv::Material3D::load("Assets/Maps/materials/houses"));
}

}  // namespace

// The worlds are pixel art: the ground and the sea sample their pictures
// nearest, the ground picture is more than one flat tone yet keeps to a
// small palette, and the sea is the drifting water surface.
class WorldGround : public WorldLook, public ::testing::WithParamInterface<const char*> {};

TEST_P(WorldGround, GroundAndSeaAreCrispAndTheGroundHasItsOwnFewColours) {
    orvanta::world* w = open(GetParam());
    ASSERT_NE(w, nullptr);
    auto* ground = w->get_node_as<orv::MeshInstance3D>("Terrain/TerrainMesh");
    ASSERT_NE(ground, nullptr);
    auto gm3d = std::dynamic_pointer_cast<orv::StandardMaterial3D>(ground->material());
    ASSERT_NE(gm3d, nullptr);
    ASSERT_NE(gm3d->albedo_texture(), nullptr);
    EXPECT_EQ(gm3d->albedo_texture()->filter(), orv::Texture::Filter::Nearest);
    const orv::Image& img = gm3d->albedo_texture()->image();
    std::set<uint32_t> colours;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            const orv::Rgba8 c = img.pixel(x, y);
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_GE(colours.size(), 12u) << "the ground is one flat tone";
    // Ground kinds times a few shades, and the towns seen from above.
    EXPECT_LE(colours.size(), 64u) << "the ground is a blend, not a palette";

    auto* sea = w->get_node_as<orv::MeshInstance3D>("Sea");
    ASSERT_NE(sea, nullptr);
    auto water = std::dynamic_pointer_cast<orv::ShaderMaterial3D>(sea->material());
    ASSERT_NE(water, nullptr);
    const orv::ShaderUniform* waves = water->uniform("texture_water");
    ASSERT_NE(waves, nullptr);
    const orv::TexturePtr* t = std::get_if<orv::TexturePtr>(waves);
    ASSERT_TRUE(t && *t);
    EXPECT_EQ((*t)->filter(), orv::Texture::Filter::Nearest);
    const orv::ShaderUniform* drift = water->uniform("drift");
    ASSERT_NE(drift, nullptr);
    EXPECT_GT(glm::length(std::get<glm::vec2>(*drift)), 0.0f) << "the waves stand still";
}

INSTANTIATE_TEST_SUITE_P(World, WorldGround,
                         ::testing::Values("Scena_SEA", "Scena_SS", "Scena_BR", "ScenaTraining", "Scena",
                                           "Scena2", "Scena3"));
