// The world table and the generated terrain: every world holds the catalog's
// airports of its map, the terrain is flat at the airport height around every
// airport and under every cargo runway, the collision picture holds the same
// heights as the mesh picture, and the in-flight map picture shows the same
// ground at x / 100, z / 100 with the world origin at its centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/data/airports.h"
#include "game/managers/world_maps.h"
#include "orv/render/image.h"
#include "orv/scene3d/mesh.h"
#include "test_support.h"

namespace {

using orvanta::WorldMap;

// Turns a path relative to the generated content folder into a full one. The folder comes from a
// macro set at build time.
std::string gen(const std::string& rel) { return std::string(ORV_TEST_CONTENT_GEN) + "/" + rel; }

TEST(WorldMaps, EachWorldHoldsExactlyTheCatalogAirportsOfItsMap) {
    const orvanta::DataPlaces places;
    // Gathers codes across all turns of the loop, so that an airport placed on two of the old maps
    // is noticed.
    std::set<std::string> old_maps;
    for (const WorldMap& m : orvanta::world_maps()) {
        // A set drops repeats, so equal sizes prove that no airport is listed twice in one world.
        std::set<std::string> codes(m.airports.begin(), m.airports.end());
        ASSERT_EQ(codes.size(), m.airports.size()) << m.scene;
        for (const std::string& code : m.airports) {
            const orvanta::Place* p = places.find(code);
            // Fatal, since the next check reads through the pointer.
            ASSERT_NE(p, nullptr) << code;
            // The world is a square centred on the origin, so the larger of |x| and |z| decides.
            // With a half size of 20000, an airport would have to stay below 17000 on both axes.
            EXPECT_LT(std::max(std::abs(p->POSITION.x), std::abs(p->POSITION.z)), m.half_size - 3000)
                << code << " lies well inside " << m.terrain;
        }
        // `rfind` with position 0 is a starts-with test. The underscore matters: "ScenaTraining"
        // does not match and is left out of both branches, because it reuses airports of another
        // map.
        if (m.scene.rfind("Scena_", 0) == 0) {
            std::set<std::string> expected;
            for (const orvanta::Place* p : places.of_map(m.scene)) expected.insert(p->CODE);
            // Comparing whole sets catches a missing airport as well as an extra one.
            EXPECT_EQ(codes, expected) << m.scene;
        } else if (m.scene != "ScenaTraining") {
            for (const std::string& c : m.airports)
                EXPECT_TRUE(old_maps.insert(c).second) << c << " on two old maps";
        }
    }
    // The three old maps share out the 18 airports of the old catalog; the
    // training world flies NHY to WNJ over the first of them.
    EXPECT_EQ(old_maps.size(), places.of_map("sss").size());
    const WorldMap* training = orvanta::find_world_map("ScenaTraining");
    ASSERT_NE(training, nullptr);
    // Scene and terrain names are separate: two worlds can stand on the same terrain, which the
    // terrain tests below have to allow for.
    EXPECT_EQ(training->terrain, "Scena");
    for (const char* code : {"NHY", "WNJ"})
        EXPECT_NE(std::find(training->airports.begin(), training->airports.end(), code),
                  training->airports.end());
    EXPECT_EQ(orvanta::find_world_map("parisLondon"), nullptr);
}

TEST(WorldMaps, BeaconNamesDifferWithinAWorldAndCargoRunwaysAreTheFive) {
    const orvanta::DataPlaces places;
    for (const WorldMap& m : orvanta::world_maps()) {
        std::set<std::string> beacons;
        // Reads through the result of `find` directly, so each code must be in the catalog; the
        // test above checks that.
        for (const std::string& code : m.airports) beacons.insert(places.find(code)->beacon_node());
        EXPECT_EQ(beacons.size(), m.airports.size()) << m.scene;
        std::set<std::string> cargo;
        for (const auto& c : m.cargo) cargo.insert(c.name);
        EXPECT_EQ(cargo, (std::set<std::string>{"175", "348", "272", "222", "425"})) << m.scene;
    }
}

// Runs once for each terrain name. `SetUp` finds a world that uses the terrain and loads its
// height picture; the tests then ask `height_at` for heights in world units.
class WorldTerrain : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // Several worlds may share the terrain, and the first in the table is kept. Only its size
        // and airports are reached through `map`.
        for (const WorldMap& m : orvanta::world_maps())
            if (m.terrain == GetParam() && !map) map = &m;
        // A fatal failure in `SetUp` keeps the test body from running, so the tests can use `map`
        // and `heights` without checking them again.
        ASSERT_NE(map, nullptr);
        heights = orv::HeightMap::load(gen(orvanta::terrain_height_path(GetParam())));
        ASSERT_FALSE(heights.empty()) << "generated terrain missing: build the orv_assets target";
        // The samples include both edges, so there is one gap fewer than there are columns: 5
        // samples over 2000 units would lie 500 apart.
        cell = 2 * map->half_size / (heights.columns - 1);
    }
    // Height of the mesh picture at a world point (bilinear between samples).
    double height_at(double x, double z) const {
        // Adding the half size moves the world's west and north edges to sample 0; dividing by
        // `cell` turns units into samples.
        const float v = heights.sample(static_cast<float>((x + map->half_size) / cell),
                                       static_cast<float>((z + map->half_size) / cell));
        // The sample is a fraction of the 16-bit range. Times 65535 it is a count of height steps
        // again, which the step size and the lowest height turn into world units.
        return orvanta::kTerrainHeightMin + v * 65535.0 * orvanta::kTerrainHeightStep;
    }
    const WorldMap* map = nullptr;
    orv::HeightMap heights;
    double cell = 1;
};

TEST_P(WorldTerrain, GroundIsFlatAtTheAirportHeightAroundEveryAirportAndItsRunway) {
    const orvanta::DataPlaces places;
    ASSERT_EQ(heights.columns, orvanta::kTerrainSamples);
    ASSERT_EQ(heights.rows, orvanta::kTerrainSamples);
    // Goes through all worlds on this terrain, not just `map`, because each may bring airports of
    // its own.
    for (const WorldMap& m : orvanta::world_maps()) {
        if (m.terrain != GetParam()) continue;
        for (const std::string& code : m.airports) {
            const orvanta::Place& p = *places.find(code);
            // The course is stored as text in degrees.
            const double c = std::atof(p.RWYCOURSE.c_str()) * M_PI / 180;
            // The whole runway and its shoulders.
            for (double along : {-200.0, -160.0, 0.0, 160.0, 200.0})
                for (double across : {-40.0, 0.0, 40.0}) {
                    // Along the runway is (sin c, -cos c) and to its right is (cos c, sin c), as
                    // north is -z. On course 90, 200 along adds 200 to x and 40 across adds 40 to
                    // z, which is south.
                    const double x = p.POSITION.x + std::sin(c) * along + std::cos(c) * across;
                    const double z = p.POSITION.z - std::cos(c) * along + std::sin(c) * across;
                    EXPECT_NEAR(height_at(x, z), orvanta::kAirportHeight, 0.02)
                        << code << " at " << along << "," << across;
                }
        }
        // A cargo runway is held to its own height `y`, not to the common airport height.
        for (const auto& cr : m.cargo)
            EXPECT_NEAR(height_at(cr.x, cr.z), cr.y, 0.02) << "cargo runway " << cr.name;
    }
}

TEST_P(WorldTerrain, CollisionPictureHoldsTheMeshHeightsInRedAndGreen) {
    const orv::Image rg = orv::Image::load(gen(orvanta::terrain_collision_path(GetParam())));
    // Equal sizes let the loop below use the same column and row in both pictures.
    ASSERT_EQ(rg.width(), heights.columns);
    ASSERT_EQ(rg.height(), heights.rows);
    for (int r = 0; r < rg.height(); r += 7)
        for (int c = 0; c < rg.width(); c += 5) {
            const orv::Rgba8 px = rg.pixel(c, r);
            // Red is the high byte and green the low one: red 1 and green 2 make 258.
            const double v = (px.r << 8) | px.g;
            // The tolerance is half of one 16-bit step, so a height that is off by a single step
            // fails.
            ASSERT_NEAR(v / 65535.0, heights.at(c, r), 0.5 / 65535.0) << c << "," << r;
        }
}

TEST_P(WorldTerrain, MapPictureShowsTheTerrainAtOneHundredthWithTheOriginAtItsCentre) {
    const orv::Image pic = orv::Image::load(gen(orvanta::map_picture_path(GetParam())));
    // One pixel covers 100 world units, so a half size of 20000 would need a picture 400 pixels
    // wide.
    const int size = static_cast<int>(std::lround(2 * map->half_size / 100));
    ASSERT_EQ(pic.width(), size);
    ASSERT_EQ(pic.height(), size);
    const auto pixel_of = [&](double x, double z) {
        // The origin falls on pixel size / 2. In a 400-pixel picture, x = -150 gives 198.5 and so
        // pixel 198.
        return pic.pixel(static_cast<int>(std::floor(x / 100 + size / 2.0)),
                         static_cast<int>(std::floor(z / 100 + size / 2.0)));
    };
    // Judges by colour alone: blue must lead green by more than 10 and red by more than 30, so
    // grey and green ground do not count as sea.
    const auto is_sea = [](orv::Rgba8 c) { return c.b > c.g + 10 && c.b > c.r + 30; };
    // Land at every airport, and sea wherever the terrain lies well under SeaLevel.
    const orvanta::DataPlaces places;
    for (const std::string& code : map->airports) {
        const orvanta::Place& p = *places.find(code);
        EXPECT_FALSE(is_sea(pixel_of(p.POSITION.x, p.POSITION.z))) << code;
    }
    int sea_checked = 0;
    // The border is left out because the last row and column lie at +half_size, which would map to
    // pixel `size`, one past the picture.
    for (int r = 2; r < heights.rows - 2; r += 9)
        for (int c = 2; c < heights.columns - 2; c += 9) {
            const double x = -map->half_size + c * cell, z = -map->half_size + r * cell;
            const double h = height_at(x, z);
            // Heights from -8 to 5 are not checked, so a pixel on the shoreline may have either
            // colour.
            if (h < -8) {
                EXPECT_TRUE(is_sea(pixel_of(x, z))) << x << "," << z;
                ++sea_checked;
            } else if (h > 5) {
                EXPECT_FALSE(is_sea(pixel_of(x, z))) << x << "," << z;
            }
        }
    // Without this count the test would also pass on a terrain where no sample was low enough to
    // be checked.
    EXPECT_GT(sea_checked, 10) << "every world has a coast";
}

// The terrain name becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(World, WorldTerrain, ::testing::ValuesIn(orvanta::terrain_names()),
                         [](const auto& info) { return info.param; });

}  // namespace
