// The world hands moved boxes to the broadphase itself: a box still inside
// its leaf only updates its proxy, and a leaf that must be made again
// reaches further ahead of a steady mover than Bullet's own update makes it.
// Two worlds built alike from one seed make the same moves, one that way and
// one through Bullet's update. Each shape's box in the broadphase must be the
// same to the bit, its leaf must hold it, and the rays, the moves and the
// overlap signals and lists must come out the same (the second world also
// walks the broadphase afresh for every search). The movers are small and
// fast (wheels several times their size a tick), slow, turning, resized and
// jumping far and back, some below a moving parent, among areas that ride
// along and areas that keep still.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "area_signal_log.h"
#include "orv/physics/area_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/physics/physics_world.h"
#include "orv/scene_tree.h"

using namespace orv;

namespace {

using Log = std::vector<std::string>;

std::string bits(float v) {
    uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return std::to_string(u);
}

std::string bits(glm::vec3 v) { return bits(v.x) + " " + bits(v.y) + " " + bits(v.z); }

struct LeafWorld {
    SceneTree tree;
    Node3D* root = nullptr;
    Log log;
    std::vector<Area3D*> areas;
    // Each mover is a rig (moved as a whole) holding a body with a hull and
    // sometimes a wheel below it, and on every other rig an area riding along.
    std::vector<Node3D*> rigs;
    std::vector<KinematicBody3D*> bodies;
    std::vector<glm::vec3> velocity;
    std::vector<bool> away;  // jumped far off, to jump back
    glm::vec3 centre;

    LeafWorld(bool bullet, uint32_t seed, glm::vec3 far) : centre(far) {
        auto r = std::make_unique<Node3D>();
        r->set_name("World");
        root = r.get();
        tree.change_scene_to_now(std::move(r));
        PhysicsWorld::of(root)->set_bullet_leaf_updates(bullet);
        // The world of Bullet's update also walks the broadphase afresh for
        // every search (the other keeps the leaves of earlier walks).
        PhysicsWorld::of(root)->set_fresh_walks(bullet);
        std::mt19937 rng(seed);
        auto draw = [&rng](float lo, float hi) {
            return lo + (hi - lo) * static_cast<float>(rng() % 10001) / 10000.0f;
        };
        ground("Runway", Shape3D::box({200, 1, 12}), far + glm::vec3(0, -0.5f, 0));
        HeightmapData field;
        field.width = field.depth = 5;
        field.cell_size = 100;
        for (int k = 0; k < field.width * field.depth; ++k) field.heights.push_back(draw(-0.5f, 0.0f));
        ground("Field", Shape3D::heightmap_from(field), far);
        for (int i = 0; i < 4; ++i)
            ground("Hangar" + std::to_string(i), Shape3D::box({draw(5, 20), draw(3, 8), draw(5, 20)}),
                   far + glm::vec3(draw(-90, 90), 2, draw(10, 40)));
        for (int i = 0; i < 8; ++i) {
            auto* gate = root->add<Area3D>("Gate" + std::to_string(i));
            gate->add<CollisionShape3D>("Shape")->set_shape(Shape3D::box({draw(4, 16), 4, draw(4, 12)}));
            gate->set_position(far + glm::vec3(draw(-90, 90), 1, draw(-8, 8)));
            area(gate);
        }
        for (int i = 0; i < 8; ++i) {
            auto* rig = root->add<Node3D>("Rig" + std::to_string(i));
            rig->set_position(far + glm::vec3(draw(-90, 90), draw(0.3f, 3), draw(-8, 8)));
            auto* body = rig->add<KinematicBody3D>("Body" + std::to_string(i));
            const float s = draw(0.1f, 1.0f);
            body->add<CollisionShape3D>("Hull")->set_shape(i % 3 == 0   ? Shape3D::sphere(s)
                                                           : i % 3 == 1 ? Shape3D::box({s, s * 0.5f, s * 2})
                                                                        : Shape3D::capsule(s * 0.3f, s));
            if (i % 2 == 0) {
                auto* wheel = body->add<CollisionShape3D>("Wheel");
                wheel->set_shape(Shape3D::box({0.2f, 0.4f, 0.4f}));
                wheel->set_position({0, -s, s});
                auto* zone = rig->add<Area3D>("Zone" + std::to_string(i));
                zone->add<CollisionShape3D>("Shape")->set_shape(Shape3D::box({s * 3, s * 2, s * 3}));
                area(zone);
            }
            rigs.push_back(rig);
            bodies.push_back(body);
            // From creeping (inside its leaf for many ticks) to a take-off
            // run (several times its size a tick).
            const float speed = i % 4 == 0 ? draw(0.002f, 0.02f) : draw(0.2f, 4.0f);
            velocity.push_back(glm::vec3(speed, draw(-0.05f, 0.05f), draw(-0.2f, 0.2f) * speed));
            away.push_back(false);
        }
    }

    void ground(const std::string& name, Shape3D shape, glm::vec3 at) {
        auto* b = root->add<KinematicBody3D>(name);
        b->add<CollisionShape3D>("Shape")->set_shape(std::move(shape));
        b->set_position(at);
    }
    void area(Area3D* a) {
        areatest::log_signals(a, log);
        areas.push_back(a);
    }

    Log lists() const {
        Log out;
        for (const Area3D* a : areas) out.push_back(areatest::list_line(*a));
        return out;
    }

    // One tick of moves drawn from `rng` (both worlds draw the same). Returns
    // the rigs that jumped far off or back.
    std::vector<size_t> change(std::mt19937& rng) {
        auto draw = [&rng](float lo, float hi) {
            return lo + (hi - lo) * static_cast<float>(rng() % 10001) / 10000.0f;
        };
        std::vector<size_t> jumped;
        for (size_t i = 0; i < rigs.size(); ++i) {
            Node3D* rig = rigs[i];
            const unsigned pick = static_cast<unsigned>(rng() % 200);
            if (pick < 2) {
                // A reset: far off, or back onto the runway.
                const glm::vec3 off = away[i] ? glm::vec3(draw(-90, 90), draw(0.3f, 3), draw(-8, 8))
                                              : glm::vec3(draw(300, 3000), draw(50, 500), draw(-3000, 3000));
                rig->set_position(centre + off);
                away[i] = !away[i];
                jumped.push_back(i);
                continue;
            }
            glm::vec3 at = rig->position() + velocity[i];
            if (!away[i] && std::abs(at.x - centre.x) > 95) velocity[i].x = -velocity[i].x;
            rig->set_position(at);
            if (pick < 8) velocity[i] = glm::vec3(velocity[i].z, velocity[i].y, -velocity[i].x);  // a turn
            if (pick >= 8 && pick < 14) bodies[i]->rotate_y(draw(-0.3f, 0.3f));
            if (pick == 14) {
                const float s = draw(0.1f, 1.0f);
                bodies[i]->shapes().front()->set_shape(Shape3D::box({s, s, s * 2}));
            }
            if (pick == 15) velocity[i] = -velocity[i];
        }
        return jumped;
    }

    // Each shape's box and its leaf in the broadphase, by "<owner>/<shape>".
    std::map<std::string, PhysicsWorld::BroadphaseBox> boxes() const {
        std::map<std::string, PhysicsWorld::BroadphaseBox> out;
        for (const auto& b : PhysicsWorld::of(root)->broadphase_boxes())
            out[b.shape ? b.shape->parent()->name() + "/" + b.shape->name() : "?"] = b;
        return out;
    }
};

std::string describe(const std::optional<RayHit>& hit) {
    if (!hit) return "none";
    return (hit->object ? hit->object->name() : std::string("?")) + " " + bits(hit->point) + " " +
           bits(hit->normal) + " " + bits(hit->fraction);
}

std::string describe(const std::optional<KinematicCollision3D>& c) {
    if (!c) return "free";
    return c->collider_name + " " + bits(c->position) + " " + bits(c->normal) + " " + bits(c->travel);
}

bool holds(const PhysicsWorld::BroadphaseBox& b) {
    for (int k = 0; k < 3; ++k)
        if (!(b.leaf_min[k] <= b.min[k] && b.max[k] <= b.leaf_max[k])) return false;
    return true;
}

struct LeafCase {
    const char* what;
    uint32_t seed;
    glm::vec3 far;
};

class PhysicsLeafUpdate : public ::testing::TestWithParam<LeafCase> {};

TEST_P(PhysicsLeafUpdate, BoxesHitsAndOverlapsAreThoseOfBulletsOwnUpdate) {
    const LeafCase& c = GetParam();
    LeafWorld own(false, c.seed, c.far), bullet(true, c.seed, c.far);
    std::mt19937 rng_a(c.seed * 5 + 3), rng_b(c.seed * 5 + 3), rng(c.seed * 11 + 7);
    auto draw = [&rng](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(rng() % 10001) / 10000.0f;
    };
    std::map<std::string, PhysicsWorld::BroadphaseBox> own_before, bullet_before;
    size_t own_remade = 0, bullet_remade = 0, signals = 0, hits = 0, jumps = 0;
    for (int tick = 0; tick < 500; ++tick) {
        const std::vector<size_t> jumped = own.change(rng_a);
        bullet.change(rng_b);
        // Rays and trial moves between the ticks, each seeing the moves.
        for (int k = 0; k < 6; ++k) {
            const size_t m = rng() % own.rigs.size();
            const glm::vec3 at = own.rigs[m]->global_transform().origin;
            RayQuery q;
            q.from = at + glm::vec3(draw(-3, 3), draw(-1, 3), draw(-3, 3));
            q.to = k % 2 ? at - glm::vec3(0, draw(2, 6), 0)
                         : q.from + glm::vec3(draw(-8, 8), draw(-4, 1), draw(-8, 8));
            q.areas = k % 3 == 0;
            const auto a = PhysicsWorld::of(own.root)->intersect_ray(q);
            const auto b = PhysicsWorld::of(bullet.root)->intersect_ray(q);
            ASSERT_EQ(describe(a), describe(b)) << c.what << ", tick " << tick << ", ray " << k;
            if (a) ++hits;
        }
        const size_t m = rng() % own.bodies.size();
        const glm::vec3 motion = own.velocity[m] * draw(0.5f, 3) + glm::vec3(0, draw(-2, 0), 0);
        ASSERT_EQ(describe(own.bodies[m]->move_and_collide(motion, true)),
                  describe(bullet.bodies[m]->move_and_collide(motion, true)))
            << c.what << ", tick " << tick;
        ASSERT_TRUE(areatest::tick_alike(own, bullet, signals)) << c.what << ", tick " << tick;

        const auto own_now = own.boxes(), bullet_now = bullet.boxes();
        ASSERT_EQ(own_now.size(), bullet_now.size()) << c.what << ", tick " << tick;
        for (const auto& [name, b] : own_now) {
            const auto it = bullet_now.find(name);
            ASSERT_NE(it, bullet_now.end()) << name;
            ASSERT_EQ(bits(b.min) + " " + bits(b.max), bits(it->second.min) + " " + bits(it->second.max))
                << c.what << ", tick " << tick << ": the box of " << name;
            ASSERT_TRUE(holds(b)) << c.what << ", tick " << tick << ": the leaf of " << name;
            ASSERT_TRUE(holds(it->second)) << name;
            auto remade = [key = name](const auto& before, const PhysicsWorld::BroadphaseBox& now) {
                const auto p = before.find(key);
                return p != before.end() &&
                       (p->second.leaf_min != now.leaf_min || p->second.leaf_max != now.leaf_max);
            };
            own_remade += remade(own_before, b);
            bullet_remade += remade(bullet_before, it->second);
        }
        // After a jump the leaf is the box itself, not a box over the jump.
        for (size_t j : jumped)
            for (const char* shape : {"/Hull", "/Wheel"}) {
                const auto it = own_now.find(own.bodies[j]->name() + shape);
                if (it == own_now.end()) continue;
                EXPECT_EQ(it->second.leaf_min, it->second.min) << c.what << ", tick " << tick << it->first;
                EXPECT_EQ(it->second.leaf_max, it->second.max) << c.what << ", tick " << tick << it->first;
                ++jumps;
            }
        own_before = own_now;
        bullet_before = bullet_now;
    }
    EXPECT_GT(signals, 50u) << c.what;
    EXPECT_GT(hits, 500u) << c.what;
    EXPECT_GT(jumps, 10u) << c.what;
    // The point of it: a steady mover's leaf is made again far less often.
    EXPECT_GT(bullet_remade, 1500u) << c.what;
    EXPECT_LT(own_remade * 3, bullet_remade) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsLeafUpdate,
                         ::testing::Values(LeafCase{"near the origin", 1, {0, 0, 0}},
                                           LeafCase{"another draw", 2, {0, 0, 0}},
                                           LeafCase{"far from the origin", 3, {3456.5f, 20, -2345.25f}}),
                         [](const ::testing::TestParamInfo<LeafCase>& info) {
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace
