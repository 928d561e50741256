// Bodies moved by code: sliding on flat ground of every kind, stopping at and
// sliding along walls, contacts with the collider's name and layer, masks,
// locks, disabled shapes; rays on and off with their hit point and normal.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "orv/class_db.h"
#include "orv/physics/area_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/physics/physics_world.h"
#include "orv/physics/ray_cast_3d.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"

using namespace orv;

namespace {

// Distances in these tests follow from this step: a speed of 6 held for 60 ticks covers 6 * 60 /
// 60 = 6 units.
constexpr double kTick = 1.0 / 60.0;
// Passed to move_and_slide as the up direction, against which a contact counts as floor or wall.
const glm::vec3 kUp{0, 1, 0};

// A body that runs a function in each physics tick.
class Mover : public KinematicBody3D {
    ORV_CLASS(Mover, KinematicBody3D)
public:
    // Empty until a test sets it, and may be swapped between ticks. The lambdas often capture test
    // locals by reference, so those must outlive the last tick that runs.
    std::function<void(Mover&)> tick;

protected:
    void _physics_process(double delta) override {
        // Calling an empty std::function throws, so a Mover without a function just skips this
        // step.
        if (tick) tick(*this);
        Base::_physics_process(delta);
    }
};

// The position is local to the parent. The returned pointer lets a caller go on configuring the
// shape, as the fall test does when it disables the body's shape in the same statement.
CollisionShape3D* add_shape(Node* parent, Shape3D shape, glm::vec3 pos = glm::vec3(0),
                            std::string name = "Shape") {
    auto* s = parent->add<CollisionShape3D>(std::move(name));
    s->set_shape(std::move(shape));
    s->set_position(pos);
    return s;
}

// Flat ground with its top at y = 0, built from each kind of shape a world uses.
enum class Ground { Box, Heightmap, Concave, Convex };

// The layer is a set of bits, not an index, so 4 | 16 puts the ground on two layers at once.
// PhysicsFloor looks the body up by the default name, so the two must stay in step.
StaticBody3D* add_ground(Node* world, Ground kind, uint32_t layer = 1, std::string name = "StaticBody") {
    auto* g = world->add<StaticBody3D>(std::move(name));
    g->set_collision_layer(layer);
    switch (kind) {
        case Ground::Box:
            // Sizes are full extents: a box 2 high centred at -1 reaches from -2 up to 0.
            add_shape(g, Shape3D::box({200, 2, 200}), {0, -1, 0});
            break;
        case Ground::Heightmap: {
            HeightmapData d;
            // 21 samples 10 apart leave 20 gaps, so the field spans 200 units, -100 to 100 around
            // the node like the other grounds. The heights need one entry per sample, 21 * 21 =
            // 441.
            d.width = d.depth = 21;
            d.cell_size = 10;
            d.heights.assign(21 * 21, 0.0f);
            add_shape(g, Shape3D::heightmap_from(d));
            break;
        }
        case Ground::Concave:
            // Each three points form a triangle. Both are wound so that (b - a) x (c - a) points
            // up. They share the diagonal through the origin, so a body placed at x = z = 0 starts
            // right on the seam.
            add_shape(g, Shape3D::concave({{-100, 0, -100},
                                           {-100, 0, 100},
                                           {100, 0, 100},
                                           {-100, 0, -100},
                                           {100, 0, 100},
                                           {100, 0, -100}}));
            break;
        case Ground::Convex:
            // The eight corners of a slab 200 wide and 2 thick: four at the top, y = 0, then four
            // at y = -2.
            add_shape(g, Shape3D::convex({{-100, 0, -100},
                                          {-100, 0, 100},
                                          {100, 0, 100},
                                          {100, 0, -100},
                                          {-100, -2, -100},
                                          {-100, -2, 100},
                                          {100, -2, 100},
                                          {100, -2, -100}}));
            break;
    }
    return g;
}

// A live scene tree with an empty root for the tests to fill. The tree owns the root; the raw
// pointer is only good while that scene stays the current one.
struct World {
    SceneTree tree;
    Node3D* root = nullptr;
    World() {
        auto r = std::make_unique<Node3D>();
        r->set_name("World");
        // Taken before the move below, which leaves r null.
        root = r.get();
        tree.change_scene_to_now(std::move(r));
    }
    // Steps the tree n times by exactly one physics tick, so results depend on the count and not
    // on real time.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tree.iteration(kTick);
    }
};

// --- sliding on flat ground ------------------------------------------------------------

struct FloorCase {
    // Added to the failure messages, to tell which row of the table broke.
    const char* what;
    Ground ground;
    Shape3D body;
    float rest_height;  // the body's origin above the ground when resting
    // Used both as the ground's layer and as the body's mask, so the two always meet; the contact
    // must report the same bits back.
    uint32_t ground_layer;
};

class PhysicsFloor : public ::testing::TestWithParam<FloorCase> {};

// The body starts half a unit above its rest height and falls 20 / 60 = 0.33 per tick, so it lands
// in the second tick and spends the rest of the second sliding 0.1 per tick along x.
TEST_P(PhysicsFloor, SlidesAlongStaysOnTheFloorAndReportsTheFloor) {
    const auto& c = GetParam();
    World w;
    add_ground(w.root, c.ground, c.ground_layer);
    auto* body = w.root->add<Mover>("player");
    body->set_collision_mask(c.ground_layer);
    add_shape(body, c.body);
    body->set_position({0, c.rest_height + 0.5f, 0});
    glm::vec3 left{};
    // The same velocity goes in each tick instead of the returned one. The constant push downwards
    // keeps the body in contact, so the floor flag and the contacts still hold after the last
    // tick.
    body->tick = [&](Mover& m) { left = m.move_and_slide({6, -20, 0}, kUp); };
    w.ticks(60);

    const glm::vec3 p = body->global_position();
    EXPECT_NEAR(p.y, c.rest_height, 0.02) << c.what;
    EXPECT_NEAR(p.x, 6.0, 0.3) << c.what << ": moves at the full speed along the floor";
    EXPECT_NEAR(p.z, 0.0, 1e-3) << c.what;
    EXPECT_TRUE(body->is_on_floor()) << c.what;
    // Inner edges of a heightmap or triangle mesh must not count as walls on flat ground.
    EXPECT_FALSE(body->is_on_wall()) << c.what;
    EXPECT_NEAR(left.y, 0.0, 1e-3) << c.what << ": landing takes the fall out of the velocity";
    EXPECT_NEAR(left.x, 6.0, 1e-3) << c.what;
    // An assert, because the contact at index 0 is dereferenced further down.
    ASSERT_GE(body->get_slide_count(), 1) << c.what;
    const KinematicCollision3D* hit = body->get_slide_collision(0);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->get_collider(), w.root->find_child("StaticBody")) << c.what;
    EXPECT_EQ(hit->collider_name, "StaticBody");
    EXPECT_EQ(hit->collider_layer, c.ground_layer);
    EXPECT_NEAR(hit->normal.y, 1.0, 1e-3);
    EXPECT_NEAR(hit->position.y, 0.0, 0.02) << c.what << ": contact point on the ground";
    EXPECT_NE(hit->local_shape, nullptr);
    // The index one past the last contact gives null, not a stale entry.
    EXPECT_EQ(body->get_slide_collision(body->get_slide_count()), nullptr);
}

// Rest heights are half the shape's height: the capsule's 2.0 is its whole length with the caps,
// giving 1.0. The last row puts the ground on two layers, 1 | 8 = 9, and expects all the bits in
// the contact.
INSTANTIATE_TEST_SUITE_P(
    Grounds, PhysicsFloor,
    ::testing::Values(
        FloorCase{"box body on a box", Ground::Box, Shape3D::box({1, 1, 1}), 0.5f, 1},
        FloorCase{"sphere on a heightmap", Ground::Heightmap, Shape3D::sphere(0.5f), 0.5f, 1},
        FloorCase{"capsule on a triangle mesh", Ground::Concave, Shape3D::capsule(0.5f, 2.0f), 1.0f, 1},
        FloorCase{"cylinder on a hull", Ground::Convex, Shape3D::cylinder(0.5f, 1.0f), 0.5f, 1},
        FloorCase{"box on a runway layer", Ground::Box, Shape3D::box({2, 1, 4}), 0.5f, 1u | 8u}));

// --- walls ------------------------------------------------------------------------------------

TEST(PhysicsWall, StopsAtAWallAndSlidesAlongIt) {
    World w;
    add_ground(w.root, Ground::Box);
    auto* wall = w.root->add<StaticBody3D>("Wall");
    // A layer of its own, so the body needs both bits in its mask and the contact's layer tells
    // the wall from the ground.
    wall->set_collision_layer(2);
    add_shape(wall, Shape3D::box({1, 10, 100}), {3.5f, 5, 0});  // face at x = 3
    auto* body = w.root->add<Mover>("player");
    body->set_collision_mask(1 | 2);
    add_shape(body, Shape3D::box({1, 1, 1}));
    body->set_position({0, 0.5f, 0});
    glm::vec3 left{};
    // Moves 0.1 along x and 0.05 along z per tick. The box's side is 0.5 from its centre, so it
    // touches the face at x = 2.5 after about 25 ticks.
    body->tick = [&](Mover& m) { left = m.move_and_slide({6, -10, 3}, kUp); };
    // 90 ticks are 1.5 s: z reaches 3 * 1.5 = 4.5 if the wall costs no speed along it, while x
    // would have reached 9 without the wall.
    w.ticks(90);

    const glm::vec3 p = body->global_position();
    EXPECT_NEAR(p.x, 2.5, 0.02) << "stops with its side at the wall";
    EXPECT_NEAR(p.z, 4.5, 0.2) << "keeps sliding along the wall";
    EXPECT_NEAR(p.y, 0.5, 0.02);
    EXPECT_TRUE(body->is_on_wall());
    EXPECT_TRUE(body->is_on_floor());
    EXPECT_NEAR(left.x, 0.0, 1e-3) << "the part into the wall is gone";
    EXPECT_NEAR(left.z, 3.0, 1e-3);
    // Without this flag the loop would pass when no contact names the wall. The search also avoids
    // relying on the order in which floor and wall are listed.
    bool wall_reported = false;
    for (const auto& c : body->slide_collisions()) {
        if (c.collider_name != "Wall") continue;
        wall_reported = true;
        EXPECT_EQ(c.collider_layer, 2u);
        // The normal points from the wall towards the body, which came from smaller x.
        EXPECT_NEAR(c.normal.x, -1.0, 1e-3);
    }
    EXPECT_TRUE(wall_reported);
}

TEST(PhysicsWall, AHeadOnMoveStopsAndTheMoveAndCollideReportsTheHit) {
    World w;
    auto* wall = w.root->add<StaticBody3D>("Wall");
    add_shape(wall, Shape3D::box({1, 10, 10}), {5.5f, 0, 0});  // face at x = 5
    auto* body = w.root->add<KinematicBody3D>("Ball");
    add_shape(body, Shape3D::sphere(1.0f));

    // The argument is the whole motion, not a velocity. It is called before any tick has run, so
    // the query must already know the shapes just added.
    auto probe = body->move_and_collide({10, 0, 0}, /*test_only=*/true);
    ASSERT_TRUE(probe.has_value());
    EXPECT_EQ(body->global_position(), glm::vec3(0)) << "a test move leaves the body in place";
    // A ball of radius 1 stops with its centre at 5 - 1 = 4; travel and remainder add up to the 10
    // asked for.
    EXPECT_NEAR(probe->travel.x, 4.0, 0.01);
    EXPECT_NEAR(probe->remainder.x, 6.0, 0.01);
    EXPECT_NEAR(probe->position.x, 5.0, 0.01);

    auto hit = body->move_and_collide({10, 0, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(body->global_position().x, 4.0, 0.01);
    EXPECT_EQ(hit->get_collider(), wall);
    // The ball now rests against the face, and a motion parallel to it must not count as a hit.
    // This call really moves the ball, to z = 3.
    EXPECT_FALSE(body->move_and_collide({0, 0, 3}).has_value()) << "sliding past the face is free";
    // The wall reaches from z = -5 to 5, so at z = 3 it still blocks a step of 1 along x.
    EXPECT_TRUE(body->test_move(body->global_transform(), {1, 0, 0}));
}

// --- what a body collides with -------------------------------------------------------------

struct FallCase {
    const char* what;
    // Ground and body meet when this and body_mask share at least one bit.
    uint32_t ground_layer;
    uint32_t body_mask;
    bool ground_shape_disabled;
    bool body_shape_disabled;
    bool exception;
    // The expected outcome, which picks the set of checks at the end of the test.
    bool lands;
};

class PhysicsFall : public ::testing::TestWithParam<FallCase> {};

// The box starts 0.5 above its rest height and falls 30 / 60 = 0.5 per tick. If nothing stops it,
// 30 ticks take it from 1 to -14.
TEST_P(PhysicsFall, LandsOnlyOnWhatItMasksWithEnabledShapes) {
    const auto& c = GetParam();
    World w;
    auto* ground = add_ground(w.root, Ground::Box, c.ground_layer);
    // add_ground gives the body exactly one shape, so index 0 is the ground itself.
    ground->shapes()[0]->set_disabled(c.ground_shape_disabled);
    auto* body = w.root->add<Mover>("player");
    body->set_collision_mask(c.body_mask);
    add_shape(body, Shape3D::box({1, 1, 1}))->set_disabled(c.body_shape_disabled);
    if (c.exception) body->add_collision_exception_with(ground);
    body->set_position({0, 1, 0});
    body->tick = [](Mover& m) { m.move_and_slide({0, -30, 0}, kUp); };
    w.ticks(30);
    if (c.lands) {
        EXPECT_NEAR(body->global_position().y, 0.5, 0.02) << c.what;
        EXPECT_TRUE(body->is_on_floor()) << c.what;
    } else {
        // The ground's underside is at -2, so a body below -5 has passed right through and is not
        // merely stuck inside.
        EXPECT_LT(body->global_position().y, -5.0) << c.what;
        EXPECT_FALSE(body->is_on_floor()) << c.what;
        EXPECT_EQ(body->get_slide_count(), 0) << c.what;
    }
}

// The second row meets through one bit: (4 | 16) & 16 = 16. The third does not: 2 & 1 = 0. Each of
// the last three rows has matching layers and one switch set, so that switch alone explains the
// fall.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsFall,
                         ::testing::Values(FallCase{"masked layer", 1, 1, false, false, false, true},
                                           FallCase{"one shared bit of many", 4 | 16, 16, false, false, false,
                                                    true},
                                           FallCase{"unmasked layer", 2, 1, false, false, false, false},
                                           FallCase{"ground shape disabled", 1, 1, true, false, false, false},
                                           FallCase{"body shape disabled", 1, 1, false, true, false, false},
                                           FallCase{"collision exception", 1, 1, false, false, true, false}));

TEST(PhysicsFall, ADisabledShapeStopsCollidingAndCollidesAgainWhenEnabled) {
    World w;
    auto* ground = add_ground(w.root, Ground::Box);
    auto* body = w.root->add<Mover>("player");
    add_shape(body, Shape3D::box({1, 1, 1}));
    // Already at rest height, so the first ten ticks only press the box against the ground.
    body->set_position({0, 0.5f, 0});
    body->tick = [](Mover& m) { m.move_and_slide({0, -6, 0}, kUp); };
    w.ticks(10);
    EXPECT_NEAR(body->global_position().y, 0.5, 0.02);
    ground->shapes()[0]->set_disabled(true);
    w.ticks(10);
    // Ten ticks at 0.1 each sink the box from 0.5 to about -0.5, where it lies inside the ground,
    // whose slab reaches down to -2.
    EXPECT_LT(body->global_position().y, -0.4) << "falls into the ground once its shape is off";
    const float sunk = body->global_position().y;
    ground->shapes()[0]->set_disabled(false);
    // With no velocity, a rise can only come from move_and_slide resolving the overlap.
    body->tick = [](Mover& m) { m.move_and_slide({0, 0, 0}, kUp); };
    w.ticks(1);
    EXPECT_GT(body->global_position().y, sunk) << "pushed out of the ground once it is back";
}

TEST(PhysicsLock, ALockedAxisDropsThatPartOfEveryMove) {
    World w;
    auto* body = w.root->add<Mover>("player");
    // Sets the lock by its property name, while the code below clears it by axis index; both must
    // reach the same lock. There is no ground here, so nothing else could hold the body up.
    ASSERT_TRUE(body->set_property("move_lock_y", true));
    add_shape(body, Shape3D::box({1, 1, 1}));
    body->set_position({0, 100, 0});
    glm::vec3 left{};
    body->tick = [&](Mover& m) { left = m.move_and_slide({3, -50, 0}, kUp); };
    w.ticks(60);
    // Without the lock a second at -50 would have brought it down to 50.
    EXPECT_NEAR(body->global_position().y, 100.0, 1e-4);
    EXPECT_NEAR(body->global_position().x, 3.0, 0.01);
    // Compared exactly: the locked part of the returned velocity is zero, not just small.
    EXPECT_EQ(left.y, 0.0f);
    body->set_move_lock(1, false);
    // Six ticks at 50 / 60 each fall 5 units, from 100 to about 95.
    w.ticks(6);
    EXPECT_LT(body->global_position().y, 96.0);
}

TEST(PhysicsScale, ShapesFollowTheScaleOfTheirBody) {
    World w;
    add_ground(w.root, Ground::Box);
    auto* body = w.root->add<Mover>("player");
    add_shape(body, Shape3D::box({1, 1, 1}), {0, 0, 0});
    // Set on the body after its shape was added; the shape must follow. The box becomes 2 high, so
    // its centre rests at 1.
    body->set_scale({2, 2, 2});
    body->set_position({0, 3, 0});
    body->tick = [](Mover& m) { m.move_and_slide({0, -20, 0}, kUp); };
    w.ticks(30);
    EXPECT_NEAR(body->global_position().y, 1.0, 0.02) << "a box twice as big rests twice as high";
}

// --- rays ---------------------------------------------------------------------------------------

struct RayCase {
    const char* what;
    bool enabled;
    uint32_t ray_mask;
    // Areas are skipped unless this is set, even when their layer matches the mask.
    bool with_areas;
    bool hits;
    // Read only when a hit is expected; the rows without one leave it empty.
    const char* collider;
    float hit_y;
};

class PhysicsRay : public ::testing::TestWithParam<RayCase> {};

// Zone, Deck and Terrain lie below each other at heights 8, 4 and 0, so the mask and the area flag
// decide which surface is the first one the ray may report.
TEST_P(PhysicsRay, ReportsTheNearestHitItIsAllowedToSee) {
    const auto& c = GetParam();
    World w;
    add_ground(w.root, Ground::Heightmap, 1, "Terrain");
    auto* deck = w.root->add<StaticBody3D>("Deck");  // layer 2, top at y = 4
    deck->set_collision_layer(2);
    add_shape(deck, Shape3D::box({4, 2, 4}), {0, 3, 0});
    auto* zone = w.root->add<Area3D>("Zone");  // layer 1 area, top at y = 8
    add_shape(zone, Shape3D::box({4, 2, 4}), {0, 7, 0});

    auto* plane = w.root->add<KinematicBody3D>("player");
    add_shape(plane, Shape3D::box({1, 1, 1}));
    // Off the centre by 0.5, so the x of a real hit cannot be mistaken for the zero point that
    // stands for no hit. The ray starts inside this body's own box, which it must ignore.
    plane->set_position({0.5f, 20, 0.5f});
    auto* ray = plane->add<RayCast3D>("RayDown");
    // Relative to the ray's node: from y = 20 it ends at -20, well under the terrain.
    ray->set_cast_to({0, -40, 0});
    ray->set_enabled(c.enabled);
    ray->set_collision_mask(c.ray_mask);
    ray->set_collide_with_areas(c.with_areas);
    w.ticks(1);

    EXPECT_EQ(ray->is_colliding(), c.hits) << c.what;
    if (c.hits) {
        ASSERT_NE(ray->get_collider(), nullptr) << c.what;
        EXPECT_EQ(ray->get_collider()->name(), c.collider) << c.what;
        EXPECT_NEAR(ray->get_collision_point().y, c.hit_y, 1e-3) << c.what;
        EXPECT_NEAR(ray->get_collision_point().x, 0.5, 1e-3) << c.what;
        EXPECT_NEAR(ray->get_collision_normal().y, 1.0, 1e-3) << c.what;
        EXPECT_NE(ray->get_collider_shape(), nullptr);
    } else {
        EXPECT_EQ(ray->get_collider(), nullptr) << c.what;
        // A miss leaves a zero point and a null collider, so callers must ask is_colliding()
        // first.
        EXPECT_EQ(ray->get_collision_point(), glm::vec3(0)) << c.what;
    }
}

// In the first row the Zone is on the masked layer and in the way, and is passed only because
// areas are off. The last row would see everything, so only the enabled flag can stop it.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsRay,
                         ::testing::Values(RayCase{"terrain only", true, 1, false, true, "Terrain", 0.0f},
                                           RayCase{"deck first", true, 1 | 2, false, true, "Deck", 4.0f},
                                           RayCase{"area when asked for", true, 1 | 2, true, true, "Zone",
                                                   8.0f},
                                           RayCase{"no layer seen", true, 8, true, false, "", 0.0f},
                                           RayCase{"disabled", false, 1 | 2, true, false, "", 0.0f}));

TEST(PhysicsRay, DisablingClearsTheHitAtOnceAndEnablingFindsItAgain) {
    World w;
    add_ground(w.root, Ground::Box);
    auto* ray = w.root->add<RayCast3D>("Ray");
    ray->set_position({0, 5, 0});
    // Reaches from 5 to -5, across the ground at 0. Neither the mask nor the enabled flag is set,
    // so the test relies on their defaults.
    ray->set_cast_to({0, -10, 0});
    w.ticks(1);
    ASSERT_TRUE(ray->is_colliding());
    ray->set_enabled(false);
    // No tick runs in between: switching off must itself drop the old hit.
    EXPECT_FALSE(ray->is_colliding());
    EXPECT_EQ(ray->get_collider(), nullptr);
    w.ticks(2);
    EXPECT_FALSE(ray->is_colliding()) << "a disabled ray is not cast";
    ray->set_enabled(true);
    // Casts right away instead of waiting for the next tick.
    ray->force_raycast_update();
    EXPECT_TRUE(ray->is_colliding());
}

TEST(PhysicsRay, FollowsTheNodeAndSeesFreshlyMovedObjects) {
    World w;
    auto* ground = add_ground(w.root, Ground::Box);
    auto* plane = w.root->add<KinematicBody3D>("player");
    add_shape(plane, Shape3D::box({1, 1, 1}));
    auto* ray = plane->add<RayCast3D>("Ray");
    ray->set_cast_to({0, -2, 0});    // the parent's own box is in the way but excluded
    plane->set_scale({10, 10, 10});  // the ray reaches 20 in the scaled frame
    // The scaled ray reaches from 15 down to -5, and the plane's box, now 10 wide, surrounds its
    // start.
    plane->set_position({0, 15, 0});
    w.ticks(1);
    ASSERT_TRUE(ray->is_colliding());
    EXPECT_EQ(ray->get_collider(), ground);
    // The top moves to -3, still within reach. With no tick before the cast, the query itself must
    // pick up the new place.
    ground->set_position({0, -3, 0});
    ray->force_raycast_update();
    EXPECT_NEAR(ray->get_collision_point().y, -3.0, 1e-3);
    // From 30 the ray ends at 10, above the ground's top at -3.
    plane->set_position({0, 30, 0});
    ray->force_raycast_update();
    EXPECT_FALSE(ray->is_colliding()) << "out of reach once the plane climbed";
}

// The body a ray excludes is the one it hangs under now: moving the ray to
// another parent (or to none) changes what it may hit at its next cast.
TEST(PhysicsRay, ExcludesTheBodyItHangsUnderAfterEveryMoveInTheTree) {
    World w;
    add_ground(w.root, Ground::Box, 1, "Ground");
    auto* deck = w.root->add<StaticBody3D>("Deck");  // top at y = 6, under the ray
    deck->set_position({0, 5, 0});
    add_shape(deck, Shape3D::box({4, 2, 4}));
    auto* far = w.root->add<StaticBody3D>("Far");  // a body far from the ray's path
    far->set_position({100, 5, 0});
    add_shape(far, Shape3D::box({4, 2, 4}));
    auto* ray = deck->add<RayCast3D>("Ray");
    // From y = 10 down to -10, through the deck's top at 6 and then the ground at 0, so the
    // collider tells whether the deck was excluded.
    ray->set_cast_to({0, -20, 0});
    struct Step {
        Node3D* parent;
        // The wanted world place minus the parent's position: under Far, (0, 10, 0) - (100, 5, 0)
        // = (-100, 5, 0).
        glm::vec3 local;  // puts the ray at (0, 10, 0) in the world
        const char* hit;
    };
    const Step steps[] = {
        {deck, {0, 5, 0}, "Ground"},   // its own deck is passed through
        {w.root, {0, 10, 0}, "Deck"},  // under no body: the deck is in the way
        {far, {-100, 5, 0}, "Deck"},   // under another body: only that one is excluded
        {deck, {0, 5, 0}, "Ground"},   // back under the deck
    };
    for (const Step& st : steps) {
        // The first step finds the ray already under the deck and moves nothing. Otherwise the
        // removed node goes straight to its new parent, so the ray pointer stays good.
        if (ray->parent() != st.parent) st.parent->add_child(ray->parent()->remove_child(ray));
        ray->set_position(st.local);
        w.ticks(1);
        ASSERT_TRUE(ray->is_colliding()) << st.hit;
        EXPECT_EQ(ray->get_collider()->name(), st.hit) << "under " << st.parent->name();
        // A forced cast must exclude the same body as the cast made in a tick.
        ray->force_raycast_update();
        EXPECT_EQ(ray->get_collider()->name(), st.hit) << "cast again under " << st.parent->name();
    }
}

TEST(PhysicsRay, HitsASlopedHeightmapWhereItsSamplesPutIt) {
    World w;
    auto* hill = w.root->add<StaticBody3D>("Hill");
    HeightmapData d;  // 3 x 2 samples 10 apart, rising 5 per sample along x
    d.width = 3;
    d.depth = 2;
    d.cell_size = 10;
    // Row by row, with x running fastest: both rows along z hold 0, 5, 10.
    d.heights = {0, 5, 10, 0, 5, 10};
    add_shape(hill, Shape3D::heightmap_from(d));
    hill->set_position({100, 20, 0});
    PhysicsWorld* world = PhysicsWorld::of(w.root);
    struct Probe {
        // The expected height is y = 20 + 5 + (x - 100) / 2, from the node's height, the middle
        // sample and the slope. At x = 91 that is 25 - 4.5 = 20.5.
        float x, z, y;
    };
    // Sample (i, j) sits at x = (i - 1) * 10, z = (j - 0.5) * 10 around the node.
    for (const Probe& p :
         {Probe{100, 0, 25}, Probe{105, 2, 27.5f}, Probe{91, -4, 20.5f}, Probe{109.9f, 4.9f, 29.95f}}) {
        RayQuery q;
        q.from = {p.x, 100, p.z};
        q.to = {p.x, -100, p.z};
        auto hit = world->intersect_ray(q);
        ASSERT_TRUE(hit.has_value()) << p.x;
        EXPECT_NEAR(hit->point.y, p.y, 1e-3) << p.x;
        EXPECT_EQ(hit->object, hill);
        // A rise of 1 in 2 has the normal (-1, 2, 0) / sqrt(5) = (-0.4472, 0.8944, 0).
        EXPECT_NEAR(hit->normal.x, -0.4472, 1e-3) << "the slope faces back down the rise";
        EXPECT_NEAR(hit->normal.y, 0.8944, 1e-3);
    }
    // The samples span x = 90 to 110, so this ray passes 15 units beyond the edge.
    RayQuery outside;
    outside.from = {125, 100, 0};
    outside.to = {125, -100, 0};
    EXPECT_FALSE(world->intersect_ray(outside).has_value()) << "past the last sample there is no ground";
}

// A ray meets a convex shape on its surface, not somewhere within the
// shape's collision margin: a plane's wheels follow the ray's hit, so an
// error of a few centimetres lifts a parked plane off its runway.
TEST(PhysicsRay, HitsConvexShapesOnTheirSurface) {
    struct ConvexCase {
        const char* what;
        Shape3D shape;
        glm::vec3 at;     // the body's place
        // With the scale already applied: a slab 0.5 high scaled by 3 has its top at 0.25 * 3 =
        // 0.75.
        float top;        // the height of the shape's top above it
        // Also after scaling: the sphere of radius 2 scaled by 2.5 is listed as 5.
        float radius;     // a sphere's, for the height of its crown off the middle; 0 otherwise
        float yaw = 0;    // the body's turn about the vertical, degrees
        float scale = 1;  // and its scale
    };
    const ConvexCase cases[] = {
        {"a runway slab", Shape3D::box({116.8f, 0.5f, 333.4f}), {58.4f, 9.78f, 166.7f}, 0.25f, 0},
        {"a thin plate far out", Shape3D::box({40, 0.1f, 40}), {2000, -3.95f, -1500}, 0.05f, 0},
        {"a sphere's crown", Shape3D::sphere(6), {0, 3, 0}, 6, 6},
        {"a runway turned off the axes", Shape3D::box({45, 0.5f, 3000}), {-800, 31.75f, 420}, 0.25f, 0, 37},
        {"a scaled slab", Shape3D::box({20, 0.5f, 60}), {300, 2, 40}, 0.75f, 0, -20, 3},
        {"a scaled sphere", Shape3D::sphere(2), {-50, 0, 7}, 5, 5, 0, 2.5f},
    };
    // Near the middle of the top and off to the sides, from just above and from far above.
    const glm::vec3 offsets[] = {
        {0, 0.6f, 0}, {0.3f, 0.59f, -0.2f}, {0.05f, 2.9f, 0.07f}, {-0.15f, 0.61f, 0.11f}, {0.2f, 40, 0.1f}};
    for (const ConvexCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row, so no other row's shape can be hit.
        World w;
        auto* g = w.root->add<StaticBody3D>("Ground");
        add_shape(g, c.shape);
        g->set_position(c.at);
        // A turn about the vertical leaves the top flat and at the same height, so the expected
        // values need no correction for it.
        g->set_rotation_degrees({0, c.yaw, 0});
        g->set_scale(glm::vec3(c.scale));
        PhysicsWorld* world = PhysicsWorld::of(w.root);
        for (const glm::vec3& o : offsets) {
            // Off its middle a sphere is lower than its crown: radius 6 at offset (0.3, -0.2)
            // gives sqrt(36 - 0.09 - 0.04) = 5.989. A box has the same top everywhere.
            const float top =
                c.at.y + (c.radius > 0 ? std::sqrt(c.radius * c.radius - o.x * o.x - o.z * o.z) : c.top);
            RayQuery q;
            q.from = glm::vec3(c.at.x + o.x, c.at.y + c.top + o.y, c.at.z + o.z);
            // Starts o.y above the shape's highest point and ends 7.3 below it, whatever the start
            // height, so the ray's length varies but it always crosses the surface.
            q.to = q.from - glm::vec3(0, o.y + 7.3f, 0);
            const auto hit = world->intersect_ray(q);
            ASSERT_TRUE(hit.has_value()) << o.x << " " << o.y;
            EXPECT_NEAR(hit->point.y, top, 2e-4) << o.x << " " << o.y;
            // On a sphere the normal is the offset from the centre divided by the radius, so its y
            // is 5.989 / 6 = 0.998 in the example above; on a box it is straight up.
            EXPECT_NEAR(hit->normal.y, c.radius > 0 ? (top - c.at.y) / c.radius : 1.0f, 1e-4);
        }
    }
}

// Rays that meet a box or a sphere from the side, stop short of it, or
// run away from it or past it.
TEST(PhysicsRay, MeetsBoxesAndSpheresOnlyWhereTheyLie) {
    World w;
    // The name goes on the body, as the hit's object is the body and not its shape.
    add_shape(w.root->add<StaticBody3D>("Box"), Shape3D::box({4, 2, 4}),
              {0, 1, 0});  // x, z in -2..2, y in 0..2
    add_shape(w.root->add<StaticBody3D>("Ball"), Shape3D::sphere(1), {10, 1, 0});
    PhysicsWorld* world = PhysicsWorld::of(w.root);
    struct Case {
        const char* what;
        glm::vec3 from, to;
        const char* hit;  // nullptr: nothing
        glm::vec3 point, normal;
    };
    // The slanting ray meets x = -2 after 4 of its 6 units along x, at y = 4 - 4 * 4 / 6 = 4 / 3.
    // The near misses keep 0.01 from the box and 0.05 from the ball, so a hit within a padded
    // surface would show up.
    const Case cases[] = {
        {"the box's side", {-6, 1, 0.5f}, {0, 1, 0.5f}, "Box", {-2, 1, 0.5f}, {-1, 0, 0}},
        {"the box's front", {1.5f, 1.5f, -9}, {1.5f, 1.5f, 9}, "Box", {1.5f, 1.5f, -2}, {0, 0, -1}},
        {"slanting into the side", {-6, 4, 0}, {0, 0, 0}, "Box", {-2, 4 / 3.0f, 0}, {-1, 0, 0}},
        {"short of the top", {0, 5, 0}, {0, 2.01f, 0}, nullptr, {}, {}},
        {"up and away", {0, 3, 0}, {0, 9, 0}, nullptr, {}, {}},
        {"past the edge", {2.01f, 5, 0}, {2.01f, -5, 0}, nullptr, {}, {}},
        {"the ball's side", {4, 1, 0}, {12, 1, 0}, "Ball", {9, 1, 0}, {-1, 0, 0}},
        {"beside the ball", {4, 2.05f, 0}, {16, 2.05f, 0}, nullptr, {}, {}},
        {"the ball, not the box behind it", {10, 9, 0}, {10, -9, 0}, "Ball", {10, 2, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RayQuery q;
        q.from = c.from;
        q.to = c.to;
        const auto hit = world->intersect_ray(q);
        // Stops at a mismatch, so past the next line both the hit and the expected name exist.
        ASSERT_EQ(hit.has_value(), c.hit != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->object->name(), c.hit);
        // The distance between the points checks all three axes at once.
        EXPECT_NEAR(glm::distance(hit->point, c.point), 0.0f, 2e-4f);
        EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-4f);
    }
}

// --- scene files ---------------------------------------------------------------------------

TEST(PhysicsSceneFile, BuildsBodiesShapesAreasAndRaysFromProperties) {
    // The scene text names its node types, so the classes are registered before it is
    // instantiated.
    register_engine_classes();
    auto packed = PackedScene::from_text(R"({
      "name": "World", "type": "Node3D", "children": [
        {"name": "StaticBody", "type": "StaticBody3D", "props": {"collision_layer": [1, 3], "collision_mask": 0},
         "children": [{"name": "Shape", "type": "CollisionShape3D",
                       "props": {"shape": {"type": "heightmap", "width": 2, "depth": 2, "cell_size": 50,
                                           "heights": [0, 0, 0, 0]}}}]},
        {"name": "player", "type": "KinematicBody3D", "props": {"position": [0, 2, 0], "collision_mask": 1},
         "children": [
           {"name": "Main", "type": "CollisionShape3D", "props": {"shape": {"type": "capsule", "radius": 0.5, "height": 2}}},
           {"name": "Off", "type": "CollisionShape3D", "props": {"disabled": true, "shape": {"type": "sphere", "radius": 9}}},
           {"name": "Ray", "type": "RayCast3D", "props": {"cast_to": [0, -5, 0], "collision_mask": [3]}}]},
        {"name": "Gate", "type": "Area3D", "props": {"monitorable": false, "collision_mask": 2},
         "children": [{"name": "Shape", "type": "CollisionShape3D", "props": {"shape": {"type": "box", "size": [2, 2, 2]}}}]}
      ]})",
                                         "test");
    ASSERT_NE(packed, nullptr);
    World w;
    // Replaces the root that World made, so from here on the test goes through current_scene() and
    // not w.root.
    w.tree.change_scene_to_now(packed->instantiate());
    Node* scene = w.tree.current_scene();
    auto* ground = scene->get_node_as<StaticBody3D>("StaticBody");
    auto* player = scene->get_node_as<KinematicBody3D>("player");
    auto* ray = scene->get_node_as<RayCast3D>("player/Ray");
    auto* gate = scene->get_node_as<Area3D>("Gate");
    // Stops the test before a missing node's null pointer is used.
    ASSERT_TRUE(ground && player && ray && gate);
    // A list holds layer numbers counted from 1: [1, 3] becomes 1 + 4 = 5, and the ray's [3]
    // becomes 4. A plain number is taken as the bits themselves.
    EXPECT_EQ(ground->collision_layer(), 5u);
    EXPECT_EQ(ground->collision_mask(), 0u);
    EXPECT_EQ(ray->collision_mask(), 4u);
    EXPECT_FALSE(gate->is_monitorable());
    EXPECT_EQ(gate->collision_mask(), 2u);
    EXPECT_TRUE(scene->get_node_as<CollisionShape3D>("player/Off")->is_disabled());
    w.ticks(1);
    // The ray ends at 2 - 5 = -3, below the ground at 0, and its mask 4 shares a bit with the
    // ground's layers 5.
    EXPECT_TRUE(ray->is_colliding());
    EXPECT_EQ(ray->get_collider(), ground);
    // Takes the time step as an argument, so no tick is needed. One second at -5 would end at -3,
    // but the capsule, 2 high, stops with its centre at 1.
    player->move_and_slide_delta(1.0, {0, -5, 0}, kUp);
    EXPECT_NEAR(player->global_position().y, 1.0, 0.02)
        << "the capsule, not the disabled sphere, rests on the ground";
}

}  // namespace
