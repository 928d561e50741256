// The sync leaves out products with an identity (a shape without a turn of
// its own, a parent left in place) when the product would give the other
// factor back bit for bit. Two worlds built alike from one seed make the same
// moves, one with every product made. Each shape's placement and box must be
// the same to the bit in both, also when the transforms hold -0 (which a
// product with the identity turns into +0) and when a parent leaves the
// identity and comes back to it.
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

struct ProductWorld {
    SceneTree tree;
    Node* root = nullptr;  // not a Node3D: the loose objects below it have no parent transform
    std::vector<Node3D*> rigs, mids;
    std::vector<CollisionObject3D*> objects;

    ProductWorld(bool full, uint32_t seed) {
        auto r = std::make_unique<Node>();
        r->set_name("World");
        root = r.get();
        tree.change_scene_to_now(std::move(r));
        PhysicsWorld::of(root)->set_full_transform_products(full);
        std::mt19937 rng(seed);
        for (int i = 0; i < 6; ++i) {
            auto* rig = root->add<Node3D>("Rig" + std::to_string(i));
            auto* mid = rig->add<Node3D>("Mid");
            CollisionObject3D* o = nullptr;
            if (i % 3 == 2)
                o = mid->add<Area3D>("Zone" + std::to_string(i));
            else
                o = mid->add<KinematicBody3D>("Body" + std::to_string(i));
            const float s = 0.3f + static_cast<float>(rng() % 100) / 100.0f;
            auto* plain = o->add<CollisionShape3D>("Plain");
            plain->set_shape(Shape3D::box({s, s * 0.5f, s * 2}));
            plain->set_position({0, -s, s});
            auto* centred = o->add<CollisionShape3D>("Centred");
            centred->set_shape(Shape3D::sphere(s * 0.5f));
            auto* turned = o->add<CollisionShape3D>("Turned");
            turned->set_shape(Shape3D::capsule(s * 0.3f, s));
            turned->set_transform(Transform3D(basis_from_axis_angle(glm::vec3(1, 0, 0), 0.7f), {s, 0, 0}));
            // Looks like the identity, but its -0 makes it another basis.
            auto* signed_zero = o->add<CollisionShape3D>("Signed");
            signed_zero->set_shape(Shape3D::box({s, s, s}));
            glm::mat3 b(1.0f);
            b[1][0] = -0.0f;
            signed_zero->set_transform(Transform3D(b, {0, s, 0}));
            // Stretched along x only: it differs from the identity in its first coordinate alone.
            auto* stretched = o->add<CollisionShape3D>("Stretched");
            stretched->set_shape(Shape3D::box({s, s, s}));
            glm::mat3 long_x(1.0f);
            long_x[0][0] = 1.5f;
            stretched->set_transform(Transform3D(long_x, {0, 0, -s}));
            rigs.push_back(rig);
            mids.push_back(mid);
            objects.push_back(o);
        }
        // Objects with no parent transform keep their own bits, -0 and all,
        // up to their shapes' products.
        for (int i = 0; i < 2; ++i) {
            auto* o = root->add<KinematicBody3D>("Loose" + std::to_string(i));
            auto* plain = o->add<CollisionShape3D>("Plain");
            plain->set_shape(Shape3D::box({0.5f, 0.5f, 1.0f}));
            plain->set_position({0, -0.5f, 0.5f});
            auto* centred = o->add<CollisionShape3D>("Centred");
            centred->set_shape(Shape3D::sphere(0.4f));
            objects.push_back(o);
        }
    }

    static Transform3D pick(std::mt19937& rng) { return orvtest::signed_zero_transform(rng, 50, 20); }

    void change(std::mt19937& rng) {
        for (size_t i = 0; i < objects.size(); ++i) {
            const unsigned what = static_cast<unsigned>(rng() % 4);
            if (what == 0 && i < rigs.size()) rigs[i]->set_transform(pick(rng));
            if (what == 1 && i < mids.size()) mids[i]->set_transform(rng() % 2 ? Transform3D() : pick(rng));
            if (what <= 2) objects[i]->set_transform(pick(rng));
        }
    }

    std::map<std::string, std::string> placements() const {
        std::map<std::string, std::string> out;
        for (const auto& b : PhysicsWorld::of(root)->broadphase_boxes())
            if (b.shape) out[b.shape->parent()->name() + "/" + b.shape->name()] = bits(b);
        return out;
    }
};

TEST(PhysicsTransformProducts, PlaceEveryShapeAsTheFullProductsDo) {
    for (uint32_t seed : {3u, 17u, 2027u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ProductWorld quick(false, seed), full(true, seed);
        std::mt19937 rq(seed * 7 + 1), rf(seed * 7 + 1);
        PhysicsWorld::of(quick.root)->sync();
        PhysicsWorld::of(full.root)->sync();
        ASSERT_EQ(quick.placements().size(), 34u);
        for (int tick = 0; tick < 300; ++tick) {
            quick.change(rq);
            full.change(rf);
            PhysicsWorld::of(quick.root)->sync();
            PhysicsWorld::of(full.root)->sync();
            ASSERT_EQ(quick.placements(), full.placements()) << "tick " << tick;
        }
    }
}

}  // namespace
