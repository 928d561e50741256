// The level ground follow of a body moved by code: a plane-like body (a
// fuselage capsule, two wheel spheres and a belly sphere) on runway-like
// slabs. Where every slab within reach lies level under the wheels the
// follow gives the contacts, floor state, velocity and place the sweeps give;
// anything else within reach leaves the move to the sweeps unchanged; and a
// wheel rolls over the seam of two slabs of one level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/physics/physics_world.h"
#include "orv/scene_tree.h"

using namespace orv;

namespace {

constexpr double kTick = 1.0 / 60.0;
const glm::vec3 kUp{0, 1, 0};
constexpr float kWheel = 0.086f;  // the wheels' radius

struct Slab {
    glm::vec3 size;
    glm::vec3 at;
    float yaw = 0;    // degrees about the vertical
    float pitch = 0;  // degrees about x: a sloped slab
    float scale = 1;
};

// The top of a level slab, where the wheels stand.
float top_of(const Slab& s) { return s.at.y + s.size.y * 0.5f * s.scale; }

struct World {
    SceneTree tree;
    Node3D* root = nullptr;
    StaticBody3D* ground = nullptr;
    KinematicBody3D* plane = nullptr;

    // The slabs are shapes of one ground body ("StaticGround", layer 1), as
    // an airport's are; the plane stands with its wheels' bottoms at `stand`.
    World(const std::vector<Slab>& slabs, glm::vec3 stand, bool follow) {
        auto r = std::make_unique<Node3D>();
        r->set_name("World");
        root = r.get();
        tree.change_scene_to_now(std::move(r));
        ground = root->add<StaticBody3D>("StaticGround");
        ground->set_collision_layer(1);
        ground->set_collision_mask(0);
        int i = 0;
        for (const Slab& s : slabs) {
            auto* shape = ground->add<CollisionShape3D>("Slab" + std::to_string(i++));
            shape->set_shape(Shape3D::box(s.size));
            shape->set_position(s.at);
            shape->set_rotation_degrees({s.pitch, s.yaw, 0});
            shape->set_scale(glm::vec3(s.scale));
        }
        plane = root->add<KinematicBody3D>("Plane");
        plane->set_collision_layer(4);
        plane->set_collision_mask(1);
        add(plane, "Fuselage", Shape3D::capsule(0.267f, 3.87f), {0, 0.58f, 0}, {90, 0, 0});
        add(plane, "Collision_L", Shape3D::sphere(kWheel), {0.57f, kWheel, -0.135f});
        add(plane, "Collision_R", Shape3D::sphere(kWheel), {-0.57f, kWheel, -0.135f});
        add(plane, "Collision_C", Shape3D::sphere(kWheel), {0, 0.371f, -0.135f});
        plane->set_position(stand);
        plane->set_level_ground_follow(follow);
    }
    static void add(Node* body, const char* name, Shape3D shape, glm::vec3 at, glm::vec3 turn = {}) {
        auto* s = body->add<CollisionShape3D>(name);
        s->set_shape(std::move(shape));
        s->set_position(at);
        s->set_rotation_degrees(turn);
    }
};

const Slab kRunway{{24, 0.5f, 340}, {0, -0.25f, 0}};

// What a move reports, to compare one way of moving with the other.
struct Report {
    glm::vec3 left{0.0f}, position{0.0f};
    bool floor = false, wall = false;
    std::vector<std::string> colliders;
    std::vector<uint32_t> layers;
    std::vector<glm::vec3> normals;
};

Report move(KinematicBody3D& b, glm::vec3 v) {
    Report r;
    r.left = b.move_and_slide_delta(kTick, v, kUp);
    r.position = b.global_position();
    r.floor = b.is_on_floor();
    r.wall = b.is_on_wall();
    for (const KinematicCollision3D& c : b.slide_collisions()) {
        r.colliders.push_back(c.collider_name);
        r.layers.push_back(c.collider_layer);
        r.normals.push_back(c.normal);
    }
    return r;
}

// --- the follow gives what the sweeps give --------------------------------------------------

struct SameCase {
    const char* what;
    Slab slab;
    float above;    // the wheels' bottoms above the slab's top at the start
    glm::vec3 v;    // the velocity of every move (World units a second)
    bool contacts;  // whether the moves (after the first few) touch the slab
};

TEST(PhysicsGroundFollow, GivesWhatTheSweepsGiveOnLevelSlabs) {
    const Slab far_out{{40, 0.5f, 60}, {2000, 31.75f, -1500}, 37};
    const Slab scaled{{20, 0.5f, 60}, {300, 2, 40}, -20, 0, 3};
    const SameCase cases[] = {
        {"standing, settling onto the runway", kRunway, 0, {0, -0.26f, 0}, true},
        {"rolling down the runway", kRunway, 0, {0.4f, -0.3f, 40}, true},
        {"rolling on a slab turned and far out", far_out, 0, {3, -0.3f, -25}, true},
        {"rolling on a scaled slab", scaled, 0, {-6, -0.3f, 12}, true},
        {"coming down onto the runway", kRunway, 0.07f, {0, -1.2f, 30}, true},
        {"lifting off", kRunway, 0, {0, 0.6f, 45}, false},
    };
    for (const SameCase& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 stand(c.slab.at.x + 1, top_of(c.slab) + c.above, c.slab.at.z + 2);
        World follow({c.slab}, stand, true), sweep({c.slab}, stand, false);
        int touched = 0;
        for (int t = 0; t < 40; ++t) {
            SCOPED_TRACE(t);
            const Report a = move(*follow.plane, c.v), b = move(*sweep.plane, c.v);
            ASSERT_EQ(a.colliders, b.colliders);
            EXPECT_EQ(a.layers, b.layers);
            for (size_t i = 0; i < a.normals.size(); ++i)
                EXPECT_NEAR(glm::distance(a.normals[i], b.normals[i]), 0.0f, 1e-4f);
            EXPECT_EQ(a.floor, b.floor);
            EXPECT_EQ(a.wall, b.wall);
            EXPECT_NEAR(glm::distance(a.left, b.left), 0.0f, 1e-3f);
            // The sweeps stop within a few millimetres of where they touch.
            EXPECT_NEAR(a.position.x, b.position.x, 1e-3f);
            EXPECT_NEAR(a.position.z, b.position.z, 1e-3f);
            EXPECT_NEAR(a.position.y, b.position.y, 6e-3f);
            if (!a.colliders.empty()) {
                ++touched;
                EXPECT_EQ(a.colliders.front(), "StaticGround");
                EXPECT_GE(a.position.y, top_of(c.slab) - 1e-4f) << "never below the slab's top";
            }
        }
        EXPECT_EQ(touched > 30, c.contacts) << touched << " moves touched";
        EXPECT_EQ(follow.plane->level_ground_moves(), 40u) << "every move followed the slab";
        EXPECT_EQ(follow.plane->swept_moves(), 0u);
    }
}

// --- anything else is left to the sweeps --------------------------------------------------------

struct SweepCase {
    const char* what;
    std::vector<Slab> slabs;
    glm::vec3 v;
    bool lock = false;
    bool terrain = false;  // a flat heightmap at the runway's top
};

TEST(PhysicsGroundFollow, LeavesStepsWallsSlopesTerrainsAndEdgesToTheSweeps) {
    const SweepCase cases[] = {
        {"a wall ahead", {kRunway, {{24, 2, 1}, {0, 1, 0.6f}}}, {0, -0.3f, 20}},
        {"a kerb ahead", {kRunway, {{24, 0.5f, 40}, {0, -0.05f, 20.25f}}}, {0, -0.3f, 20}},
        {"a sloped slab", {{{24, 0.5f, 340}, {0, -0.25f, 0}, 0, 2}}, {0, -0.3f, 20}},
        {"a wheel past the slab's edge", {{{1.4f, 0.5f, 340}, {1.3f, -0.25f, 0}}}, {0, -0.3f, 20}},
        {"a locked axis", {kRunway}, {0, -0.3f, 20}, true},
        {"a terrain level with the runway", {kRunway}, {0, -0.3f, 20}, false, true},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 stand(0, 0, 0);
        World follow(c.slabs, stand, true), sweep(c.slabs, stand, false);
        for (World* w : {&follow, &sweep}) {
            if (c.lock) w->plane->set_move_lock(0, true);
            if (c.terrain) {
                HeightmapData d;
                d.width = d.depth = 21;
                d.cell_size = 100;
                d.heights.assign(21 * 21, 0.0f);
                auto* t = w->ground->add<CollisionShape3D>("Terrain");
                t->set_shape(Shape3D::heightmap_from(d));
            }
        }
        for (int t = 0; t < 3; ++t) {
            SCOPED_TRACE(t);
            const Report a = move(*follow.plane, c.v), b = move(*sweep.plane, c.v);
            EXPECT_EQ(a.position, b.position) << "the same sweeps, to the bit";
            EXPECT_EQ(a.left, b.left);
            EXPECT_EQ(a.colliders, b.colliders);
            EXPECT_EQ(a.normals, b.normals);
        }
        EXPECT_EQ(follow.plane->level_ground_moves(), 0u);
        EXPECT_EQ(follow.plane->swept_moves(), 3u);
    }
}

// A terrain under the slabs, lower than their tops, is out of the wheels' reach.
TEST(PhysicsGroundFollow, FollowsSlabsOverATerrainJustBelowThem) {
    World w({kRunway}, {0, 0, 0}, true);
    HeightmapData d;
    d.width = d.depth = 21;
    d.cell_size = 100;
    d.heights.assign(21 * 21, -0.02f);
    d.heights[10 * 21 + 11] = -0.01f;  // a cell under the plane rises towards the runway
    auto* t = w.ground->add<CollisionShape3D>("Terrain");
    t->set_shape(Shape3D::heightmap_from(d));
    for (int i = 0; i < 10; ++i) move(*w.plane, {0, -0.3f, 10});
    EXPECT_EQ(w.plane->level_ground_moves(), 10u);
    EXPECT_TRUE(w.plane->is_on_floor());
}

// --- seams -----------------------------------------------------------------------------------

// A runway slab and a taxiway slab of one level that overlap (x up to 12 and
// from 10) or meet edge to edge: a wheel set back onto the surface after
// every move, as the flight model's wheel follow does, rolls across the seam
// at full speed, touching the ground in every move and never climbing.
TEST(PhysicsGroundFollow, RollsOverTheSeamOfTwoSlabsOfOneLevel) {
    struct SeamCase {
        const char* what;
        Slab taxiway;
    };
    const SeamCase cases[] = {
        {"overlapping slabs", {{8, 0.5f, 104}, {14, -0.25f, 0}}},
        {"slabs edge to edge", {{6, 0.5f, 104}, {15, -0.25f, 0}}},
        {"slabs a rounding apart in height", {{8, 0.5f, 104}, {14, -0.2502f, 0}}},
    };
    for (const SeamCase& c : cases) {
        SCOPED_TRACE(c.what);
        World w({kRunway, c.taxiway}, {8.5f, 0, 0}, true);
        const glm::vec3 v(6, -0.3f, 1.5f);
        int touched = 0;
        for (int t = 0; t < 60; ++t) {
            const Report r = move(*w.plane, v);
            if (!r.colliders.empty() && r.layers.front() == 1u) ++touched;
            EXPECT_LT(r.position.y, 0.012f) << "never lifted by an edge, move " << t;
            glm::vec3 p = w.plane->global_position();
            p.y = 0;
            w.plane->set_global_position(p);
        }
        EXPECT_EQ(touched, 60);
        EXPECT_NEAR(w.plane->global_position().x, 8.5f + 6, 1e-3f) << "rolled across at full speed";
        EXPECT_EQ(w.plane->swept_moves(), 0u);
    }
}

}  // namespace
