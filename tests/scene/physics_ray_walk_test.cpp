// A ray finds the shapes along it by a walk over its box; it must meet them
// in the order of Bullet's own walk along the ray, and stop where that one
// stops, since the order decides ties (a runway slab and the terrain at the
// same height) and a hit at the ray's start ends the casts. Two worlds built
// alike from one seed cast the same rays, one each way, while bodies move
// about between the casts: every hit must be the same to the bit.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "orv/physics/area_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/physics/physics_world.h"
#include "orv/scene_tree.h"

using namespace orv;

namespace {

struct RayWorld {
    SceneTree tree;
    Node3D* root = nullptr;
    std::vector<KinematicBody3D*> movers;

    RayWorld(bool general, uint32_t seed, glm::vec3 far) {
        auto r = std::make_unique<Node3D>();
        r->set_name("World");
        root = r.get();
        tree.change_scene_to_now(std::move(r));
        PhysicsWorld::of(root)->set_general_ray_walk(general);
        std::mt19937 rng(seed);
        auto draw = [&rng](float lo, float hi) {
            return lo + (hi - lo) * static_cast<float>(rng() % 10001) / 10000.0f;
        };
        // Slabs whose tops lie at 0, like the ground of an airport, across a
        // flat field at 0 too: rays down onto them tie.
        body("Runway", Shape3D::box({60, 1, 10}), far + glm::vec3(0, -0.5f, 0), {0, 0, 0});
        body("Apron", Shape3D::box({20, 2, 20}), far + glm::vec3(25, -1, 12), {0, 0, 0});
        HeightmapData flat;
        flat.width = flat.depth = 3;
        flat.cell_size = 150;
        flat.heights.assign(9, 0.0f);
        body("Field", Shape3D::heightmap_from(flat), far, {0, 0, 0});
        HeightmapData hills;
        hills.width = hills.depth = 7;
        hills.cell_size = 10;
        for (int k = 0; k < hills.width * hills.depth; ++k) hills.heights.push_back(draw(-2, 2));
        body("Hills", Shape3D::heightmap_from(hills), far + glm::vec3(-20, 0, -25), {0, 0, 0});
        body("Tent", Shape3D::concave({{-3, 0, -3}, {3, 0, -3}, {0, 4, 0}, {3, 0, -3}, {3, 0, 3}, {0, 4, 0}}),
             far + glm::vec3(10, 0, -12), {0, 0.3f, 0});
        body("Hut", Shape3D::convex({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 2, 0}}),
             far + glm::vec3(-12, 0, 8), {0, 0, 0});
        for (int i = 0; i < 8; ++i) {
            Shape3D shape = i % 3 == 0   ? Shape3D::sphere(draw(0.3f, 2))
                            : i % 3 == 1 ? Shape3D::box({draw(0.5f, 4), draw(0.5f, 3), draw(0.5f, 4)})
                                         : Shape3D::capsule(draw(0.3f, 1), draw(2, 4));
            movers.push_back(body("Mover" + std::to_string(i), std::move(shape),
                                  far + glm::vec3(draw(-30, 30), draw(-0.5f, 2), draw(-20, 20)),
                                  {draw(-0.5f, 0.5f), draw(-3, 3), 0}));
        }
        auto* zone = root->add<Area3D>("Zone");
        zone->add<CollisionShape3D>("Shape")->set_shape(Shape3D::box({8, 4, 8}));
        zone->set_position(far + glm::vec3(-5, 1, 0));
        // Hills turned about the vertical (made last, so that the draws above
        // stay as they were): a ray near them is turned into their grid.
        HeightmapData turned;
        turned.width = turned.depth = 6;
        turned.cell_size = 8;
        for (int k = 0; k < turned.width * turned.depth; ++k) turned.heights.push_back(draw(-1.5f, 1));
        body("TurnedHills", Shape3D::heightmap_from(turned), far + glm::vec3(15, 0, 10),
             {0, draw(0.3f, 2.5f), 0});
        // A thin deck lying on the field (and over some hills): a ray down
        // meets its top before any ground under it.
        body("Deck", Shape3D::box({24, 0.2f, 20}), far + glm::vec3(-28, 0.1f, -20), {0, 0, 0});
    }

    KinematicBody3D* body(const std::string& name, Shape3D shape, glm::vec3 at, glm::vec3 turn) {
        auto* b = root->add<KinematicBody3D>(name);
        b->add<CollisionShape3D>("Shape")->set_shape(std::move(shape));
        b->set_position(at);
        b->set_rotation(turn);
        return b;
    }
};

// One hit as text, every number to the bit.
std::string describe(const std::optional<RayHit>& hit) {
    if (!hit) return "none";
    auto bits = [](float v) {
        uint32_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        return std::to_string(u);
    };
    std::string out = hit->object ? hit->object->name() : std::string("?");
    for (float v : {hit->point.x, hit->point.y, hit->point.z, hit->normal.x, hit->normal.y, hit->normal.z,
                    hit->fraction})
        out += " " + bits(v);
    return out;
}

struct RayCase {
    const char* what;
    uint32_t seed;
    glm::vec3 far;
};

class PhysicsRayWalk : public ::testing::TestWithParam<RayCase> {};

TEST_P(PhysicsRayWalk, HitsAreThoseOfBulletsWalkAlongTheRay) {
    const RayCase& c = GetParam();
    RayWorld quick(false, c.seed, c.far), general(true, c.seed, c.far);
    std::mt19937 rng(c.seed * 3 + 1);
    auto draw = [&rng](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(rng() % 10001) / 10000.0f;
    };
    size_t hits = 0, ties = 0;
    for (int round = 0; round < 300; ++round) {
        // Bodies drive about and jump between the casts, so the tree changes.
        const size_t m = rng() % quick.movers.size();
        const glm::vec3 step = rng() % 4 == 0 ? glm::vec3(draw(-20, 20), draw(-1, 1), draw(-20, 20))
                                              : glm::vec3(draw(-1, 1), draw(-0.2f, 0.2f), draw(-1, 1));
        quick.movers[m]->translate(step);
        general.movers[m]->translate(step);
        for (int k = 0; k < 8; ++k) {
            RayQuery q;
            const glm::vec3 at = c.far + glm::vec3(draw(-40, 40), 0, draw(-30, 30));
            switch (rng() % 5) {
                case 0:  // a wheel's short ray down onto the ground
                    q.from = at + glm::vec3(0, draw(0.2f, 2), 0);
                    q.to = at - glm::vec3(0, draw(2, 8), 0);
                    break;
                case 1:  // from inside whatever is there
                    q.from = at + glm::vec3(0, draw(-1.5f, 1.5f), 0);
                    q.to = q.from + glm::vec3(draw(-10, 10), draw(-10, 10), draw(-10, 10));
                    break;
                case 2:  // along an axis (some longer than the box walk takes)
                    q.from = at + glm::vec3(0, draw(-0.5f, 3), 0);
                    q.to = q.from;
                    q.to[static_cast<int>(rng() % 3)] += draw(-40, 40);
                    break;
                case 3:  // level with the slabs' tops
                    q.from = at;
                    q.to = at + glm::vec3(draw(-20, 20), 0, draw(-20, 20));
                    break;
                default:  // anywhere
                    q.from = at + glm::vec3(0, draw(-3, 20), 0);
                    q.to = q.from + glm::vec3(draw(-25, 25), draw(-20, 5), draw(-25, 25));
                    break;
            }
            q.areas = rng() % 3 == 0;
            if (rng() % 4 == 0) q.exclude.push_back(quick.movers[rng() % quick.movers.size()]);
            RayQuery g = q;
            for (const Node*& e : g.exclude)
                for (size_t i = 0; i < quick.movers.size(); ++i)
                    if (e == quick.movers[i]) e = general.movers[i];
            const auto a = PhysicsWorld::of(quick.root)->intersect_ray(q);
            const auto b = PhysicsWorld::of(general.root)->intersect_ray(g);
            ASSERT_EQ(describe(a), describe(b)) << c.what << ", round " << round << ", ray " << k;
            if (a) ++hits;
            if (a && a->point.y == c.far.y && a->normal.y == 1.0f) ++ties;
        }
    }
    EXPECT_GT(hits, 800u) << c.what;
    EXPECT_GT(ties, 50u) << c.what << ": rays that land where the slabs and the field meet";
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsRayWalk,
                         ::testing::Values(RayCase{"near the origin", 1, {0, 0, 0}},
                                           RayCase{"another draw", 2, {0, 0, 0}},
                                           RayCase{"far from the origin", 3, {3456.5f, 0, -2345.25f}}),
                         [](const ::testing::TestParamInfo<RayCase>& info) {
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace
