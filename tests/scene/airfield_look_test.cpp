// The airports as drawn: the runway numbers painted at both ends of every
// runway, and the generated buildings standing on the flat pad, clear of the
// runway, the taxiway, the apron and the gate area the planes use.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/common.hpp>

#include "game/data/airports.h"
#include "orv/scene3d/mesh.h"
#include "orv/scene3d/visual_instance3d.h"
#include "world_fixture.h"

namespace {

// The bounds, in the airport's own frame, of the vertices of one of its meshes.
struct Box2 {
    glm::vec2 lo{1e9f}, hi{-1e9f};  // x and z
    bool holds(glm::vec3 p, float margin) const {
        return p.x > lo.x - margin && p.x < hi.x + margin && p.z > lo.y - margin && p.z < hi.y + margin;
    }
};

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
    const orvanta::WorldMap& map() const { return *orvanta::find_world_map(GetParam()); }
};

TEST_P(AirfieldLook, EveryRunwayCarriesTwoNumbersAtEachEnd) {
    orvanta::world* w = open(GetParam());
    ASSERT_NE(w, nullptr);
    auto* numbers = w->get_node_as<orv::MeshInstance3D>("RunwayNumbers");
    ASSERT_NE(numbers, nullptr);
    ASSERT_NE(numbers->mesh(), nullptr);
    const auto& verts = numbers->mesh()->data().positions;
    EXPECT_EQ(verts.size(), map().airports.size() * 16) << "two digits of four corners at both ends";
    for (const std::string& code : map().airports) {
        SCOPED_TRACE(code);
        auto* strip = w->get_node_as<orv::MeshInstance3D>(code + "/Runway/RunwayMesh");
        ASSERT_NE(strip, nullptr);
        const glm::vec3 size = strip->mesh()->data().bounds().size;
        int near_end = 0, far_end = 0;
        for (const glm::vec3& v : verts) {
            const glm::vec3 p = strip->to_local(numbers->to_global(v));
            if (std::abs(p.x) > size.x / 2 || std::abs(p.z) > size.z / 2) continue;
            EXPECT_GT(p.y, 0.0f) << "painted on top of the runway, not under it";
            EXPECT_LT(p.y, 0.2f);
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
        b.lo -= k.margin;
        b.hi += k.margin;
        clear.push_back(b);
    }
    const auto& verts = buildings->mesh()->data().positions;
    ASSERT_GT(verts.size(), 100u);
    float lowest = 1e9f, highest = -1e9f;
    for (const glm::vec3& v : verts) {
        const glm::vec3 p = airport->to_local(buildings->to_global(v));
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        EXPECT_LT(glm::length(glm::vec2(p.x, p.z)), 400.0f) << "on the airport's flat pad";
        if (p.y < 0.1f) continue;  // the car park's paint lies flat on the ground
        for (size_t k = 0; k < clear.size(); ++k)
            EXPECT_FALSE(clear[k].holds(p, 0)) << keep_clear[k].path << " at " << p.x << ", " << p.z;
    }
    EXPECT_LE(lowest, 0.0f) << "walls reach into the ground, none floats";
    EXPECT_GT(highest, 8.0f) << "the control tower stands over the rest";
}

INSTANTIATE_TEST_SUITE_P(World, AirfieldLook,
                         ::testing::Values("Scena_SEA", "Scena_SS", "Scena_BR", "ScenaTraining", "Scena",
                                           "Scena2", "Scena3"),
                         [](const auto& info) { return info.param; });

}  // namespace
