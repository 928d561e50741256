// The seven flight worlds as scene files: the nodes the flight Parts reach,
// every airport of the map with its runway, start position, arrival area,
// approach points and beacon, and the collision ground under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "game/data/airports.h"
#include "orv/physics/area_3d.h"
#include "orv/physics/collision_layers.h"
#include "orv/physics/collision_object_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/ray_cast_3d.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/light3d.h"
#include "orv/scene3d/mesh.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene3d/world_environment.h"
#include "world_fixture.h"

namespace {

using worldtest::heading_gap;
using worldtest::heading_of;

class WorldScenes : public worldtest::WorldTree, public ::testing::WithParamInterface<std::string> {
protected:
    const orvanta::WorldMap& map() const { return *orvanta::find_world_map(GetParam()); }
    // A ray cast straight down from high above a world point.
    orv::RayCast3D* ray(orv::Node* world, uint32_t mask) {
        auto* r = world->add<orv::RayCast3D>("ProbeRay");
        r->set_collision_mask(mask);
        r->set_cast_to({0, -2000, 0});
        return r;
    }
    bool cast(orv::RayCast3D* r, double x, double z) {
        r->set_global_position({static_cast<float>(x), 1000.0f, static_cast<float>(z)});
        r->force_raycast_update();
        return r->is_colliding();
    }
};

TEST_P(WorldScenes, HoldsTheNodesTheFlightPartsReach) {
    orvanta::world* w = open(GetParam());
    ASSERT_NE(w, nullptr) << "no World under the flight scene's viewport";
    EXPECT_NE(w->find_of_type<orv::WorldEnvironment>(false), nullptr);
    EXPECT_NE(w->find_of_type<orv::DirectionalLight3D>(false), nullptr);
    for (const char* path : {"SeaLevel", "altLevel", "Dome/SunPivot/Sun/Flare", "Dome/SunPivot/Sun/Flare2",
                             "CloudsScene/Main", "CloudsScene/Low", "CloudsScene/Low001", "CloudsScene/Up1",
                             "CloudsScene/Up2", "Terrain/TerrainMesh", "AIManager", "ArrivingManager",
                             "WildFireMaster", "source/Splash", "source/BRND", "ADF"})
        EXPECT_NE(w->get_node(path), nullptr) << path;
    EXPECT_NE(w->get_node_as<orv::Camera3D>("orbit/gear/Camera"), nullptr);
    auto* cone = w->get_node_as<orv::Node3D>("PassByCam/rainCone");
    ASSERT_NE(cone, nullptr);
    EXPECT_FALSE(cone->visible()) << "the rain waits for the weather";
    EXPECT_NE(w->get_node_as<orv::Camera3D>("PassByCam"), nullptr);
    // The vegetation is one multi-copy mesh directly under source, so the low
    // frame-rate fallback can free it.
    auto* trees = w->get_node_as<orv::MultiMeshInstance3D>("source/Trees");
    ASSERT_NE(trees, nullptr);
    EXPECT_GT(trees->instance_count(), 100);
    // Ground and sea bodies on their layers; the sea's body is named "water".
    auto* ground = w->get_node_as<orv::CollisionObject3D>("Terrain/StaticGround");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->collision_layer(), orv::layer_bit(orvanta::kLayerGround));
    auto* water = w->get_node_as<orv::CollisionObject3D>("water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->collision_layer(), orv::layer_bit(orvanta::kLayerWater));
    for (const char* cargo : orvanta::kCargoRunwayNames) {
        auto* c = w->get_node_as<orv::Node3D>(std::string("CargoRNWS/") + cargo);
        ASSERT_NE(c, nullptr) << cargo;
        auto* runway = c->get_node_as<orv::CollisionObject3D>("Runway");
        ASSERT_NE(runway, nullptr);
        EXPECT_EQ(runway->collision_layer(), orv::layer_bit(orvanta::kLayerRunway));
    }
}

TEST_P(WorldScenes, EveryAirportHasItsRunwayStartArrivalApproachMarkersAndBeacon) {
    orvanta::world* w = open(GetParam());
    ASSERT_NE(w, nullptr);
    const orvanta::DataPlaces places;
    for (const std::string& code : map().airports) {
        SCOPED_TRACE(code);
        const orvanta::Place& p = *places.find(code);
        auto* airport = dynamic_cast<orv::Node3D*>(w->find_child(code));
        ASSERT_NE(airport, nullptr);
        const glm::vec3 at = airport->global_position();
        EXPECT_NEAR(at.x, p.POSITION.x, 0.01);
        EXPECT_NEAR(at.y, p.POSITION.y, 0.01);
        EXPECT_NEAR(at.z, p.POSITION.z, 0.01);
        const double course = std::atof(p.RWYCOURSE.c_str());

        // The runway lies along the course, on the runway layer.
        auto* runway = airport->get_node_as<orv::CollisionObject3D>("Runway");
        ASSERT_NE(runway, nullptr);
        EXPECT_EQ(runway->collision_layer(), orv::layer_bit(orvanta::kLayerRunway));
        const glm::vec3 along = runway->global_transform().basis[2];
        EXPECT_LT(heading_gap(heading_of(along), course), 0.5);
        ASSERT_FALSE(runway->shapes().empty());
        const orv::Shape3D& strip = runway->shapes().front()->shape();
        ASSERT_EQ(strip.type, orv::ShapeType::Box);
        EXPECT_GT(strip.size.z, 10 * strip.size.x) << "a long, narrow strip along its own z";

        // The start position stands on the runway, facing down it.
        auto* start = airport->get_node_as<orv::Node3D>("INSTANCER");
        ASSERT_NE(start, nullptr);
        const glm::vec3 on = runway->to_local(start->global_position());
        EXPECT_LT(std::abs(on.x), strip.size.x / 2);
        EXPECT_LT(std::abs(on.z), strip.size.z / 2);
        const double facing = heading_of(start->global_transform().basis[2]);
        EXPECT_LT(std::min(heading_gap(facing, course), heading_gap(facing, course + 180)), 0.5);

        EXPECT_NE(airport->get_node_as<orv::Area3D>("Chegada"), nullptr);

        // Approach points on the extended centreline, WP3 farthest and highest.
        double last_distance = 1e9, last_height = 1e9;
        for (const char* wp : {"WP3", "WP2", "WP1", "WP0"}) {
            auto* point = airport->get_node_as<orv::Area3D>(std::string("AI_RWY/landing/") + wp);
            ASSERT_NE(point, nullptr) << wp;
            const glm::vec3 rel = point->global_position() - at;
            const glm::vec3 axis(std::sin(course * M_PI / 180), 0, -std::cos(course * M_PI / 180));
            const double on_axis = glm::dot(rel, axis);
            const double off_axis =
                glm::length(glm::vec3(rel.x, 0, rel.z) - axis * static_cast<float>(on_axis));
            EXPECT_LT(off_axis, 0.5) << wp;
            EXPECT_LT(on_axis, 0) << wp << " lies before the runway, on the side the planes come from";
            EXPECT_LT(-on_axis, last_distance) << wp;
            EXPECT_LT(point->global_position().y, last_height) << wp;
            EXPECT_GT(point->global_position().y, orvanta::kAirportHeight) << wp;
            last_distance = -on_axis;
            last_height = point->global_position().y;
        }

        // Its on-screen marker, and its beacon named by the ADF's first three characters.
        const auto& kids = airport->children();
        EXPECT_TRUE(std::any_of(kids.begin(), kids.end(),
                                [](const auto& c) { return c->is_in_group(orvanta::kPlaceMarkerGroup); }));
        auto* beacon = w->get_node_as<orv::Node3D>("ADF/" + p.beacon_node());
        ASSERT_NE(beacon, nullptr) << "ADF/" << p.beacon_node();
        EXPECT_LT(glm::distance(beacon->global_position(), at), 100.0f);
    }
    // The cargo runways have no airport: a beacon of their name beside each is all that finds them.
    for (const char* name : orvanta::kCargoRunwayNames) {
        auto* strip = w->get_node_as<orv::Node3D>(std::string("CargoRNWS/") + name);
        auto* beacon = w->get_node_as<orv::Node3D>(std::string("ADF/") + name);
        ASSERT_NE(strip, nullptr) << name;
        ASSERT_NE(beacon, nullptr) << "ADF/" << name;
        EXPECT_LT(glm::distance(beacon->global_position(), strip->global_position()), 20.0f) << name;
    }
    EXPECT_EQ(w->get_node("ADF")->child_count(),
              static_cast<int>(map().airports.size() + std::size(orvanta::kCargoRunwayNames)));
}

TEST_P(WorldScenes, GroundUnderTheStartPositionsAndWaterOverTheSea) {
    orvanta::world* w = open(GetParam());
    ASSERT_NE(w, nullptr);
    frames(1);
    orv::RayCast3D* ground = ray(w, orv::layer_bit(orvanta::kLayerGround));
    for (const std::string& code : map().airports) {
        auto* start = w->get_node_as<orv::Node3D>(code + "/INSTANCER");
        ASSERT_NE(start, nullptr);
        const glm::vec3 p = start->global_position();
        ASSERT_TRUE(cast(ground, p.x, p.z)) << code;
        // Ray hits on boxes lose a little precision tens of thousands of units
        // from the origin; in flight the floating origin keeps the plane near it.
        EXPECT_NEAR(ground->get_collision_point().y, p.y, 0.05)
            << code << ": the runway's ground is at its surface";
    }
    // The heightmap's collision shape matches the terrain picture: sample a
    // grid of points and compare with the picture's heights.
    const orv::HeightMap hm = orv::HeightMap::load(std::string(ORV_TEST_CONTENT_GEN) + "/" +
                                                   orvanta::terrain_height_path(map().terrain));
    ASSERT_FALSE(hm.empty());
    const double cell = 2 * map().half_size / (hm.columns - 1);
    orv::RayCast3D* sea = ray(w, orv::layer_bit(orvanta::kLayerWater));
    int land = 0, water = 0;
    for (int r = 10; r < hm.rows - 10; r += 23)
        for (int c = 10; c < hm.columns - 10; c += 19) {
            const double x = -map().half_size + c * cell, z = -map().half_size + r * cell;
            const double h = orvanta::kTerrainHeightMin + hm.at(c, r) * 65535.0 * orvanta::kTerrainHeightStep;
            ASSERT_TRUE(cast(ground, x, z)) << x << "," << z;
            EXPECT_NEAR(ground->get_collision_point().y, h, 0.05) << x << "," << z;
            if (h < -2) {
                ASSERT_TRUE(cast(sea, x, z)) << x << "," << z;
                EXPECT_EQ(sea->get_collider()->name(), "water");
                EXPECT_NEAR(sea->get_collision_point().y, orvanta::kSeaLevel, 0.06);
                ++water;
            } else {
                ++land;
            }
        }
    EXPECT_GT(land, 0);
    EXPECT_GT(water, 0);
}

TEST_P(WorldScenes, TheAirportsGroundSlabsLieUnderEveryTaxiwayAtItsSurface) {
    // Checked against the slabs' own boxes, not by ray: a ray's hit on a box
    // tens of kilometres from the origin is only good to some centimetres.
    orvanta::world* w = open(GetParam());
    ASSERT_NE(w, nullptr);
    for (const std::string& code : map().airports) {
        SCOPED_TRACE(code);
        auto* slabs = w->get_node_as<orv::CollisionObject3D>(code + "/StaticGround");
        auto* taxiway = w->get_node_as<orv::MeshInstance3D>(code + "/Taxiway");
        ASSERT_TRUE(slabs && taxiway && taxiway->mesh());
        EXPECT_EQ(slabs->collision_layer(), orv::layer_bit(orvanta::kLayerGround));
        std::vector<const orv::CollisionShape3D*> boxes;
        for (const auto& c : slabs->children())
            if (auto* b = dynamic_cast<const orv::CollisionShape3D*>(c.get());
                b && b->shape().type == orv::ShapeType::Box)
                boxes.push_back(b);
        ASSERT_FALSE(boxes.empty());
        // Is the point inside a slab's outline, on its top face?
        auto on_a_slab = [&](glm::vec3 p) {
            return std::any_of(boxes.begin(), boxes.end(), [&](const orv::CollisionShape3D* b) {
                const glm::vec3 q = b->to_local(p), half = b->shape().size * 0.5f;
                return std::abs(q.x) <= half.x && std::abs(q.z) <= half.z && std::abs(q.y - half.y) < 0.01f;
            });
        };
        const auto& data = taxiway->mesh()->data();
        ASSERT_GE(data.indices.size(), 6u);
        // Points inside every triangle, near each corner and in the middle.
        for (size_t t = 0; t + 2 < data.indices.size(); t += 3) {
            const glm::vec3 a = data.positions[data.indices[t]], b = data.positions[data.indices[t + 1]],
                            c = data.positions[data.indices[t + 2]];
            const glm::vec3 mid = (a + b + c) / 3.0f;
            for (const glm::vec3& corner : {a, b, c, mid}) {
                const glm::vec3 local = corner + (mid - corner) * 0.02f;
                EXPECT_TRUE(on_a_slab(taxiway->to_global(local))) << local.x << ", " << local.z;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(World, WorldScenes,
                         ::testing::Values("Scena_SEA", "Scena_SS", "Scena_BR", "ScenaTraining", "Scena",
                                           "Scena2", "Scena3"),
                         [](const auto& info) { return info.param; });

}  // namespace
