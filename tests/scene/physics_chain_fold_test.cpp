// An object's sync keeps the products of its chain below the lowest local
// that changed and goes on from there. Two worlds built alike from one seed
// take the same changes, one making every product each time. The ancestors
// of deep chains change one by one, a few together or not at all, to turns,
// the identity, transforms with -0 and scaled ones; every shape's placement
// and box must be the same to the bit in both.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "float_bits.h"
#include "orv/physics/area_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/physics/physics_world.h"
#include "orv/scene_tree.h"

using namespace orv;

namespace {

using orvtest::bits;

Transform3D pick(std::mt19937& rng) { return orvtest::signed_zero_transform(rng, 20, 10); }

struct ChainWorld {
    SceneTree tree;
    PhysicsWorld* world = nullptr;
    std::vector<Node3D*> levels;  // the chain from the root, outermost first
    std::vector<CollisionObject3D*> objects;

    explicit ChainWorld(bool full) {
        auto r = std::make_unique<Node3D>();
        r->set_name("World");
        Node3D* root = r.get();
        tree.change_scene_to_now(std::move(r));
        world = PhysicsWorld::of(root);
        world->set_full_transform_products(full);
        // Five levels (one reached through a plain node), an object at
        // each depth, and a second one at the deepest.
        levels.push_back(root);
        Node* at = root;
        for (int i = 0; i < 5; ++i) {
            if (i == 3) at = at->add<Node>("Plain");
            auto* level = at->add<Node3D>("L" + std::to_string(i));
            levels.push_back(level);
            at = level;
            CollisionObject3D* o = nullptr;
            if (i % 2)
                o = level->add<Area3D>("Area" + std::to_string(i));
            else
                o = level->add<KinematicBody3D>("Body" + std::to_string(i));
            auto* box = o->add<CollisionShape3D>("Box");
            box->set_shape(Shape3D::box({0.5f, 0.25f, 1.0f}));
            box->set_position({0, -0.5f, 0.5f});
            auto* ball = o->add<CollisionShape3D>("Ball");
            ball->set_shape(Shape3D::sphere(0.3f));
            objects.push_back(o);
        }
        auto* last = levels.back()->add<KinematicBody3D>("Last");
        auto* box = last->add<CollisionShape3D>("Box");
        box->set_shape(Shape3D::box({0.2f, 0.2f, 0.2f}));
        objects.push_back(last);
    }

    void change(std::mt19937& rng) {
        // Mostly one level or one object, sometimes several, sometimes none.
        const unsigned n = static_cast<unsigned>(rng() % 4);
        for (unsigned k = 0; k < n; ++k) {
            const size_t i = static_cast<size_t>(rng() % (levels.size() + objects.size()));
            if (i < levels.size())
                levels[i]->set_transform(pick(rng));
            else
                objects[i - levels.size()]->set_transform(pick(rng));
        }
    }

    std::map<std::string, std::string> placements() const {
        std::map<std::string, std::string> out;
        for (const auto& b : world->broadphase_boxes())
            if (b.shape) out[b.shape->parent()->name() + "/" + b.shape->name()] = bits(b);
        return out;
    }
};

TEST(PhysicsChainFold, GoOnFromTheKeptProductsAsTheFullProductsDo) {
    for (uint32_t seed : {4u, 31u, 2027u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ChainWorld kept(false), full(true);
        std::mt19937 rk(seed), rf(seed);
        kept.world->sync();
        full.world->sync();
        ASSERT_EQ(kept.placements().size(), 11u);
        for (int tick = 0; tick < 600; ++tick) {
            kept.change(rk);
            full.change(rf);
            kept.world->sync();
            full.world->sync();
            ASSERT_EQ(kept.placements(), full.placements()) << "tick " << tick;
        }
    }
}

}  // namespace
