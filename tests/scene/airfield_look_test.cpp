// The airports as drawn: the runway numbers painted at both ends of every
// runway, and the generated buildings standing on the flat pad, clear of the
// runway, the taxiway, the apron and the gate area the planes use; at night
// the buildings dim with lit windows and the numbers dim like painted marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/common.hpp>

#include "game/data/airports.h"
#include "game/managers/world_weather.h"
#include "orv/render/texture.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/mesh.h"
#include "orv/scene3d/visual_instance3d.h"
#include "world_fixture.h"

namespace {

// The bounds, in the airport's own frame, of the vertices of one of its meshes.
struct Box2 {
    // The limits start inverted, so the first vertex replaces both, and a box that got no vertices
    // holds no point. The y of lo and hi carries the z coordinate.
    glm::vec2 lo{1e9f}, hi{-1e9f};  // x and z
    // The comparisons are strict: with a margin of 0 a point exactly on the border counts as
    // outside, so a wall may touch a zone without being in it.
    bool holds(glm::vec3 p, float margin) const {
        return p.x > lo.x - margin && p.x < hi.x + margin && p.z > lo.y - margin && p.z < hi.y + margin;
    }
};

// Vertices go from the mesh to the world and back into the frame of the node given first, so the
// box lies along that node's axes however the airport is turned. The taxiway test passes the
// runway strip as that node.
Box2 bounds_in(const orv::Node3D& airport, const orv::MeshInstance3D& m) {
    Box2 b;
    for (const glm::vec3& v : m.mesh()->data().positions) {
        const glm::vec3 p = airport.to_local(m.to_global(v));
        b.lo = glm::min(b.lo, glm::vec2(p.x, p.z));
        b.hi = glm::max(b.hi, glm::vec2(p.x, p.z));
    }
    return b;
}

class AirfieldLook : public worldtest::WorldTree, public ::testing::WithParamInterface<std::string> {
protected:
    // The parameter has to be a name find_world_map knows, since the result is dereferenced at
    // once.
    const orvanta::WorldMap& map() const { return *orvanta::find_world_map(GetParam()); }
};

TEST_P(AirfieldLook, EveryRunwayCarriesTwoNumbersAtEachEnd) {
    orvanta::world* w = open(GetParam());
    ASSERT_NE(w, nullptr);
    auto* numbers = w->get_node_as<orv::MeshInstance3D>("RunwayNumbers");
    ASSERT_NE(numbers, nullptr);
    ASSERT_NE(numbers->mesh(), nullptr);
    const auto& verts = numbers->mesh()->data().positions;
    // One mesh carries the digits of all airports: 2 digits x 4 corners x 2 ends make 16 vertices
    // per airport, so a map with three airports needs 48.
    EXPECT_EQ(verts.size(), map().airports.size() * 16) << "two digits of four corners at both ends";
    for (const std::string& code : map().airports) {
        SCOPED_TRACE(code);
        auto* strip = w->get_node_as<orv::MeshInstance3D>(code + "/Runway/RunwayMesh");
        ASSERT_NE(strip, nullptr);
        // Halving this size for the edges below takes the strip's mesh to be centred on its own
        // origin.
        const glm::vec3 size = strip->mesh()->data().bounds().size;
        int near_end = 0, far_end = 0;
        for (const glm::vec3& v : verts) {
            const glm::vec3 p = strip->to_local(numbers->to_global(v));
            // The other airports' digits are in the same mesh and fall outside this strip, so they
            // are skipped. A digit painted beside its own runway is skipped too, and then shows up
            // as a count below 8.
            if (std::abs(p.x) > size.x / 2 || std::abs(p.z) > size.z / 2) continue;
            EXPECT_GT(p.y, 0.0f) << "painted on top of the runway, not under it";
            EXPECT_LT(p.y, 0.2f);
            // Distance to the nearer end: on a strip 1000 long, a vertex at z = -470 is 500 - 470
            // = 30 from its end and passes.
            EXPECT_LT(size.z / 2 - std::abs(p.z), 40.0f) << "a number stands near a runway end";
            (p.z < 0 ? near_end : far_end) += 1;
        }
        EXPECT_EQ(near_end, 8);
        EXPECT_EQ(far_end, 8);
    }
}

TEST_P(AirfieldLook, BuildingsStandOnThePadClearOfWherePlanesGo) {
    orvanta::world* w = open(GetParam());
    ASSERT_NE(w, nullptr);
    // Only the map's first airport is measured here.
    const std::string code = map().airports.front();
    auto* airport = w->get_node_as<orv::Node3D>(code);
    ASSERT_NE(airport, nullptr);
    auto* buildings = airport->get_node_as<orv::MeshInstance3D>("Buildings");
    ASSERT_NE(buildings, nullptr);
    ASSERT_NE(buildings->mesh(), nullptr);
    struct Keep {
        const char* path;
        float margin;
    } keep_clear[] = {{"Runway/RunwayMesh", 8}, {"Taxiway", 1}, {"Apron", 0}, {"Chegada/Marker", 1}};
    std::vector<Box2> clear;
    for (const Keep& k : keep_clear) {
        auto* m = airport->get_node_as<orv::MeshInstance3D>(k.path);
        ASSERT_NE(m, nullptr) << k.path;
        Box2 b = bounds_in(*airport, *m);
        // The margin is built into the stored box, which is why the check further down calls
        // holds() with 0.
        b.lo -= k.margin;
        b.hi += k.margin;
        clear.push_back(b);
    }
    const auto& verts = buildings->mesh()->data().positions;
    // Without a real number of vertices the loop below would pass with nothing checked.
    ASSERT_GT(verts.size(), 100u);
    float lowest = 1e9f, highest = -1e9f;
    for (const glm::vec3& v : verts) {
        const glm::vec3 p = airport->to_local(buildings->to_global(v));
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        // Measured level from the airport's origin: a corner at (300, 250) is about 390.5 away and
        // passes.
        EXPECT_LT(glm::length(glm::vec2(p.x, p.z)), 400.0f) << "on the airport's flat pad";
        // Low vertices have already counted for the extremes and the pad limit. The foot of a wall
        // is skipped here as well, so the ground a building covers is judged by its vertices above
        // this height.
        if (p.y < 0.1f) continue;  // the car park's paint lies flat on the ground
        // clear was filled in the order of keep_clear, so one index gives both the box and its
        // name for the message.
        for (size_t k = 0; k < clear.size(); ++k)
            EXPECT_FALSE(clear[k].holds(p, 0)) << keep_clear[k].path << " at " << p.x << ", " << p.z;
    }
    EXPECT_LE(lowest, 0.0f) << "walls reach into the ground, none floats";
    EXPECT_GT(highest, 8.0f) << "the control tower stands over the rest";
}

TEST_P(AirfieldLook, TheTaxiwayRunsBesideTheRunwayJoiningItNearBothEndsAndTheApron) {
    orvanta::world* w = open(GetParam());
    ASSERT_NE(w, nullptr);
    for (const std::string& code : map().airports) {
        SCOPED_TRACE(code);
        auto* runway = w->get_node_as<orv::MeshInstance3D>(code + "/Runway/RunwayMesh");
        auto* taxiway = w->get_node_as<orv::MeshInstance3D>(code + "/Taxiway");
        auto* apron = w->get_node_as<orv::MeshInstance3D>(code + "/Apron");
        ASSERT_TRUE(runway && taxiway && apron);
        ASSERT_NE(taxiway->mesh(), nullptr);
        const glm::vec3 size = runway->mesh()->data().bounds().size;
        // The apron is measured in the runway's frame, the same one the taxiway vertices are
        // brought into, so the x and z values can be compared directly.
        const Box2 apron_box = bounds_in(*runway, *apron);
        int joins_near = 0, joins_far = 0, joins_apron = 0;
        float lowest_z = 1e9f, highest_z = -1e9f;
        for (const glm::vec3& v : taxiway->mesh()->data().positions) {
            const glm::vec3 p = runway->to_local(taxiway->to_global(v));
            // The links end exactly on the runway's edge, so the small tolerance keeps rounding
            // from failing them. The taxiway and apron are expected on the +x side.
            EXPECT_GE(p.x, size.x / 2 - 0.01f) << "off the runway, on the apron side";
            EXPECT_LE(p.x, apron_box.lo.x + 0.01f) << "short of the apron";
            EXPECT_NEAR(p.y, 0.0f, 0.02f) << "level with the runway";
            lowest_z = std::min(lowest_z, p.z);
            highest_z = std::max(highest_z, p.z);
            // Only vertices lying on the runway's edge can be the mouth of a link. On a runway
            // 1000 long, z = 485 leaves 15 to the far end and z = -485 leaves 15 to the near one,
            // so each is counted on its side.
            if (std::abs(p.x - size.x / 2) < 0.01f) {
                if (size.z / 2 - p.z < 20) ++joins_far;
                if (size.z / 2 + p.z < 20) ++joins_near;
            }
            // The vertex must lie on the apron's edge facing the runway and strictly between its
            // ends; touching just a corner of the apron does not count.
            if (std::abs(p.x - apron_box.lo.x) < 0.01f && p.z > apron_box.lo.y && p.z < apron_box.hi.y)
                ++joins_apron;
        }
        // A link meets an edge with two corners, hence at least two vertices at each joint.
        EXPECT_GE(joins_near, 2) << "a link meets the runway's edge near one end";
        EXPECT_GE(joins_far, 2) << "and near the other";
        EXPECT_GE(joins_apron, 2) << "a link meets the apron";
        EXPECT_GT(highest_z - lowest_z, size.z * 0.9f) << "the taxiway runs along most of the runway";
    }
}

// Gives null when the material is of another kind. The checks rely on load() handing back the same
// object the world draws with, which the pointer comparisons in the night test confirm.
std::shared_ptr<orv::StandardMaterial3D> standard(const std::string& path) {
    return std::dynamic_pointer_cast<orv::StandardMaterial3D>(orv::Material3D::load(path));
}

// The weights add up to 1, so white gives 1, black 0 and a grey of 128 about 0.5.
float luminance(orv::Rgba8 c) { return (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) / 255.0f; }

class AirfieldNight : public worldtest::WorldTree {
protected:
    // Returns the index of the first weather with the wanted night flag, in the form apply_weather
    // takes, or -1 if there is none; the test stops on -1 before using it.
    int preset(bool night) const {
        const auto& list = gm->_dataWeather.weather();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].NIGHT == night) return static_cast<int>(i);
        return -1;
    }
    // The day look: the day picture, no glow, the buildings as the day weather draws them.
    void expect_day(const char* when) {
        SCOPED_TRACE(when);
        for (const auto& a : orvanta::kAirportNightLooks) {
            auto m = standard(a.material);
            ASSERT_NE(m, nullptr) << a.material;
            EXPECT_EQ(m->albedo_texture_path(), a.day_picture);
            EXPECT_FALSE(m->emission_enabled) << a.material;
        }
        EXPECT_TRUE(standard(orvanta::kAirportBuildingsMaterial)->unshaded)
            << "day brightness in good weather";
    }
};

TEST_F(AirfieldNight, BuildingsDimWithLitWindowsAndNumbersStayPaintAtNightAndTheDayComesBack) {
    const int day = preset(false), night = preset(true);
    ASSERT_GE(day, 0);
    ASSERT_GE(night, 0);
    orvanta::world* w = open("Scena_SEA");
    ASSERT_NE(w, nullptr);
    // Every airport's buildings and the runway numbers use the shared materials the look changes.
    const auto buildings_material = orv::Material3D::load(orvanta::kAirportBuildingsMaterial);
    for (const std::string& code : orvanta::find_world_map("Scena_SEA")->airports) {
        auto* b = w->get_node_as<orv::MeshInstance3D>(code + "/Buildings");
        ASSERT_NE(b, nullptr) << code;
        EXPECT_EQ(b->material(), buildings_material) << code;
    }
    auto* numbers = w->get_node_as<orv::MeshInstance3D>("RunwayNumbers");
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->material(), orv::Material3D::load(orvanta::kRunwayNumbersMaterial));

    // The day look is checked before the night as well as after it, so a failure at the end points
    // to something the night left behind in the shared materials.
    w->apply_weather(day, false);
    expect_day("a day flight");

    w->apply_weather(night, false);
    w->apply_night_look();
    auto aport = standard(orvanta::kAirportBuildingsMaterial);
    EXPECT_EQ(aport->albedo_texture_path(), "Assets/Maps/textures/aport_night.png");
    EXPECT_FALSE(aport->unshaded) << "read by the night light";
    EXPECT_TRUE(aport->emission_enabled);
    // The glow uses the same picture as the colour, so the dark walls of the night atlas glow
    // little and its bright windows much.
    EXPECT_EQ(aport->emission_texture_path(), aport->albedo_texture_path());
    EXPECT_FLOAT_EQ(aport->emission_energy, orvanta::kNightGlowEnergy);
    auto digits = standard(orvanta::kRunwayNumbersMaterial);
    EXPECT_EQ(digits->albedo_texture_path(), "Assets/Maps/textures/runway_digits_night.png");
    EXPECT_FALSE(digits->unshaded);
    EXPECT_FALSE(digits->emission_enabled) << "painted marks do not glow";

    // The night atlas: the same layout, much darker overall, and brighter
    // than by day only where lights are (the windows, the cab, the door lamps).
    const orv::Image& lit = aport->albedo_texture()->image();
    // The material holds the night picture by now, so the day one is loaded by its path.
    const auto day_atlas = orv::load_texture_3d("Assets/Maps/textures/aport.png");
    ASSERT_NE(day_atlas, nullptr);
    const orv::Image& plain = day_atlas->image();
    // Both pictures are read at the same x and y below, so a difference in size must stop the test
    // here.
    ASSERT_EQ(lit.width(), plain.width());
    ASSERT_EQ(lit.height(), plain.height());
    double sum_night = 0, sum_day = 0;
    int lights = 0;
    for (int y = 0; y < lit.height(); ++y)
        for (int x = 0; x < lit.width(); ++x) {
            const float n = luminance(lit.pixel(x, y)), d = luminance(plain.pixel(x, y));
            sum_night += n;
            sum_day += d;
            // A pixel at 0.7 by night and 0.3 by day counts as a light; one at 0.6 against 0.5
            // does not.
            if (n > d + 0.3f) ++lights;
        }
    // Both sums run over the same number of pixels, so this compares averages: a day average of
    // 0.6 allows a night average below 0.21.
    EXPECT_LT(sum_night, sum_day * 0.35) << "the walls are dark";
    EXPECT_GT(lights, 2000) << "lit windows";
    EXPECT_LT(lights, lit.width() * lit.height() / 10) << "only the windows are lit";
    // The night digits: the same shapes in a dim grey paint.
    const orv::Image& dim = digits->albedo_texture()->image();
    const auto day_digits = orv::load_texture_3d("Assets/Maps/textures/runway_digits.png");
    ASSERT_NE(day_digits, nullptr);
    const orv::Image& white = day_digits->image();
    ASSERT_EQ(dim.width(), white.width());
    ASSERT_EQ(dim.height(), white.height());
    int painted = 0;
    for (int y = 0; y < dim.height(); ++y)
        for (int x = 0; x < dim.width(); ++x) {
            // Equal alpha at each pixel means equal digit shapes. The assertion ends the test at
            // the first difference instead of reporting thousands.
            ASSERT_EQ(dim.pixel(x, y).a, white.pixel(x, y).a) << x << ", " << y;
            // Mostly transparent pixels, such as soft digit edges, have no say in the brightness
            // checks.
            if (dim.pixel(x, y).a < 128) continue;
            ++painted;
            EXPECT_LT(luminance(dim.pixel(x, y)), 0.4f);
            EXPECT_GT(luminance(white.pixel(x, y)), 0.85f);
        }
    // A fully transparent picture would skip each brightness check above and pass, so enough
    // painted pixels are required.
    EXPECT_GT(painted, 1000);

    // No separate call undoes the night look: applying a day weather has to bring back the
    // pictures, the shading and the glow by itself.
    w->apply_weather(day, false);
    expect_day("the next day flight, after a night");
}

// Each map runs each AirfieldLook test, with the map name as suffix. GoogleTest accepts only
// letters, digits and underscores there, so a new map name must keep to them.
INSTANTIATE_TEST_SUITE_P(World, AirfieldLook,
                         ::testing::Values("Scena_SEA", "Scena_SS", "Scena_BR", "ScenaTraining", "Scena",
                                           "Scena2", "Scena3"),
                         [](const auto& info) { return info.param; });

}  // namespace
