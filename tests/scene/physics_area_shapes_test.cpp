// Areas against bodies of every simple shape and against terrain: an area
// overlaps a body exactly when the two shapes meet, turned or not, whether
// the pair is measured by the quick box and sphere tests or by the general
// query, and a terrain counts wherever in the area's box it rises.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orv/physics/area_3d.h"
#include "orv/physics/collision_object_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/physics_world.h"
#include "orv/scene_tree.h"

using namespace orv;

namespace {

struct World {
    SceneTree tree;
    Node3D* root = nullptr;
    World() {
        auto r = std::make_unique<Node3D>();
        r->set_name("World");
        root = r.get();
        tree.change_scene_to_now(std::move(r));
    }
    template <class T>
    T* object(const std::string& name, Shape3D shape, glm::vec3 pos, glm::vec3 rot_deg = {0, 0, 0}) {
        auto* o = root->add<T>(name);
        o->template add<CollisionShape3D>("Shape")->set_shape(std::move(shape));
        o->set_position(pos);
        o->set_rotation_degrees(rot_deg);
        return o;
    }
    void tick() { tree.iteration(1.0 / 60.0); }
};

struct ShapeCase {
    const char* what;
    Shape3D area_shape;
    glm::vec3 area_rot;
    Shape3D body_shape;
    glm::vec3 body_pos;
    glm::vec3 body_rot;
    bool overlaps;
};

class PhysicsAreaShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PhysicsAreaShapes, OverlapIsWhereTheShapesMeet) {
    const ShapeCase& c = GetParam();
    World w;
    auto* area = w.object<Area3D>("Area", c.area_shape, {0, 0, 0}, c.area_rot);
    auto* body = w.object<StaticBody3D>("Body", c.body_shape, c.body_pos, c.body_rot);
    w.tick();
    EXPECT_EQ(area->overlaps_body(body), c.overlaps) << c.what;
}

// The area's box is 2 x 2 x 2 at the origin unless turned; a 45-degree turn
// about y puts its vertical edges sqrt(2) = 1.414 out along x.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsAreaShapes,
    ::testing::Values(
        ShapeCase{"boxes face to face, apart",
                  Shape3D::box({2, 2, 2}),
                  {},
                  Shape3D::box({2, 2, 2}),
                  {2.1f, 0, 0},
                  {},
                  false},
        ShapeCase{"boxes face to face, into each other",
                  Shape3D::box({2, 2, 2}),
                  {},
                  Shape3D::box({2, 2, 2}),
                  {1.9f, 0, 0},
                  {},
                  true},
        ShapeCase{"a turned box's edge short of a face",
                  Shape3D::box({2, 2, 2}),
                  {0, 45, 0},
                  Shape3D::box({1, 1, 1}),
                  {1.414f + 0.5f + 0.05f, 0, 0},
                  {},
                  false},
        ShapeCase{"a turned box's edge into a face",
                  Shape3D::box({2, 2, 2}),
                  {0, 45, 0},
                  Shape3D::box({1, 1, 1}),
                  {1.414f + 0.5f - 0.1f, 0, 0},
                  {},
                  true},
        // An upright edge of the one across a level edge of the other: each
        // box's faces alone would call these touching.
        ShapeCase{"crossed edges apart",
                  Shape3D::box({2, 2, 2}),
                  {0, 45, 0},
                  Shape3D::box({2, 2, 2}),
                  {1.414f + 1.414f + 0.05f, 0, 0},
                  {0, 0, 45},
                  false},
        ShapeCase{"crossed edges into each other",
                  Shape3D::box({2, 2, 2}),
                  {0, 45, 0},
                  Shape3D::box({2, 2, 2}),
                  {1.414f + 1.414f - 0.1f, 0, 0},
                  {0, 0, 45},
                  true},
        // By the corner of the box a sphere is round: off both faces by less
        // than its radius, yet apart.
        ShapeCase{"sphere off a corner",
                  Shape3D::box({2, 2, 2}),
                  {},
                  Shape3D::sphere(0.5f),
                  {1.4f, 1.4f, 0},
                  {},
                  false},
        ShapeCase{"sphere on a corner",
                  Shape3D::box({2, 2, 2}),
                  {},
                  Shape3D::sphere(0.5f),
                  {1.3f, 1.3f, 0},
                  {},
                  true},
        ShapeCase{
            "sphere inside", Shape3D::box({2, 2, 2}), {}, Shape3D::sphere(0.3f), {0.2f, 0, 0}, {}, true},
        ShapeCase{"sphere area, box body apart",
                  Shape3D::sphere(1.0f),
                  {},
                  Shape3D::box({1, 1, 1}),
                  {1.4f, 1.4f, 0},
                  {},
                  false},
        ShapeCase{"sphere area, box body on its corner",
                  Shape3D::sphere(1.0f),
                  {},
                  Shape3D::box({1, 1, 1}),
                  {1.1f, 1.1f, 0},
                  {},
                  true},
        ShapeCase{"spheres apart", Shape3D::sphere(1.0f), {}, Shape3D::sphere(0.5f), {1.6f, 0, 0}, {}, false},
        ShapeCase{"spheres into each other",
                  Shape3D::sphere(1.0f),
                  {},
                  Shape3D::sphere(0.5f),
                  {1.4f, 0, 0},
                  {},
                  true},
        // A capsule goes through the general query.
        ShapeCase{"capsule apart",
                  Shape3D::box({2, 2, 2}),
                  {},
                  Shape3D::capsule(0.5f, 3.0f),
                  {1.6f, 0, 0},
                  {},
                  false},
        ShapeCase{"capsule into the box",
                  Shape3D::box({2, 2, 2}),
                  {},
                  Shape3D::capsule(0.5f, 3.0f),
                  {1.4f, 0, 0},
                  {},
                  true}));

// A flat terrain 40 x 40 at height 0 with one raised sample.
Shape3D terrain_with_bump(int bump_i, int bump_j, float bump) {
    HeightmapData h;
    h.width = 41;
    h.depth = 41;
    h.cell_size = 1.0f;
    h.heights.assign(41 * 41, 0.0f);
    h.heights[static_cast<size_t>(bump_j * 41 + bump_i)] = bump;
    return Shape3D::heightmap_from(std::move(h));
}

struct TerrainCase {
    const char* what;
    float area_y;  // the centre of a 16 x 1 x 16 box area
    int bump_i, bump_j;
    float bump;
    bool overlaps;
};

class PhysicsAreaTerrain : public ::testing::TestWithParam<TerrainCase> {};

TEST_P(PhysicsAreaTerrain, TerrainCountsWhereverItRisesIntoTheBox) {
    const TerrainCase& c = GetParam();
    World w;
    auto* ground = w.object<StaticBody3D>("Ground", terrain_with_bump(c.bump_i, c.bump_j, c.bump), {0, 0, 0});
    auto* area = w.object<Area3D>("Area", Shape3D::box({16, 1, 16}), {0, c.area_y, 0});
    w.tick();
    EXPECT_EQ(area->overlaps_body(ground), c.overlaps) << c.what;
}

// The terrain is centred on its body, so sample (20, 20) lies under the
// area's centre and (27, 27) under its far corner.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsAreaTerrain,
                         ::testing::Values(TerrainCase{"above flat ground", 1.0f, 0, 0, 0.0f, false},
                                           TerrainCase{"sunk into flat ground", 0.3f, 0, 0, 0.0f, true},
                                           TerrainCase{"a bump under the centre", 1.0f, 20, 20, 3.0f, true},
                                           TerrainCase{"a bump under the far corner", 1.0f, 27, 27, 3.0f,
                                                       true},
                                           TerrainCase{"a bump outside the box", 1.0f, 35, 35, 3.0f, false},
                                           TerrainCase{"high above a hill", 10.0f, 20, 20, 3.0f, false}));

// Short rays just above a rolling terrain (heights rising along x, a ridge
// at every 8th sample, where blocks of cells meet) hit it where it is, on
// both sides of each block edge, and a field scaled and moved still counts.
TEST(PhysicsTerrainReach, ShortRaysFindTheGroundEverywhereOnAField) {
    World w;
    HeightmapData h;
    h.width = 33;
    h.depth = 33;
    h.cell_size = 2.0f;
    h.heights.resize(33 * 33);
    for (int j = 0; j < 33; ++j)
        for (int i = 0; i < 33; ++i)
            h.heights[static_cast<size_t>(j * 33 + i)] = 0.25f * i + (i % 8 == 0 ? 3.0f : 0.0f);
    auto* ground = w.object<StaticBody3D>("Ground", Shape3D::heightmap_from(h), {100, -50, 40});
    w.tick();
    PhysicsWorld* pw = PhysicsWorld::of(ground);
    ASSERT_NE(pw, nullptr);
    const HeightmapData& data = h;
    for (int j : {1, 7, 8, 9, 20, 31})
        for (int i : {1, 7, 8, 9, 15, 16, 17, 31}) {
            // Sample (i, j) lies at (i - 16, j - 16) cells from the body.
            const glm::vec3 top{100 + (i - 16) * 2.0f, -50 + data.at(i, j), 40 + (j - 16) * 2.0f};
            RayQuery q;
            q.from = top + glm::vec3(0, 0.3f, 0);
            q.to = top - glm::vec3(0, 0.3f, 0);
            const std::optional<RayHit> hit = pw->intersect_ray(q);
            ASSERT_TRUE(hit.has_value()) << "sample " << i << "," << j;
            EXPECT_NEAR(hit->point.y, top.y, 0.05f) << "sample " << i << "," << j;
            // Just above a ridge's foot the ray still finds the lower ground.
            q.from = top + glm::vec3(0, 0.3f, 0);
            q.to = top + glm::vec3(0, 0.1f, 0);
            EXPECT_FALSE(pw->intersect_ray(q).has_value()) << "above sample " << i << "," << j;
        }
}

}  // namespace
