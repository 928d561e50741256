// A node keeps its last global transform between calls: after every kind of
// change to the node, to a 3D ancestor (also through a plain node) or to the
// chain itself, it must give the very bits a fresh walk up the chain makes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <glm/trigonometric.hpp>
#include <limits>
#include <memory>
#include <string>

#include "orv/properties.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene_tree.h"

using namespace orv;

namespace {

// The chain's product, as a fresh walk makes it: the node's local transform,
// then each 3D ancestor's in turn from the nearest up.
Transform3D walked(const Node3D* n) {
    Transform3D t = n->transform();
    for (const Node3D* p = n->parent_3d(); p; p = p->parent_3d()) t = p->transform() * t;
    return t;
}

bool same_bits(const Transform3D& a, const Transform3D& b) {
    return std::memcmp(&a.basis, &b.basis, sizeof(a.basis)) == 0 &&
           std::memcmp(&a.origin, &b.origin, sizeof(a.origin)) == 0;
}

// The kept global transform and its inverse (and a point through to_local) are
// the fresh walk's, bit for bit.
::testing::AssertionResult fresh(const Node3D* n) {
    const Transform3D w = walked(n);
    if (!same_bits(n->global_transform(), w)) return ::testing::AssertionFailure() << "global transform";
    if (!same_bits(n->global_transform_inverse(), w.affine_inverse()))
        return ::testing::AssertionFailure() << "inverse";
    const glm::vec3 p(3.5f, -1.25f, 7.0f), local = n->to_local(p), want = w.xform_inv(p);
    if (std::memcmp(&local, &want, sizeof(local)) != 0) return ::testing::AssertionFailure() << "to_local";
    return ::testing::AssertionSuccess();
}

// Scene (3D) / Top (3D) / Plain (not 3D) / Mid (3D) / Leaf (3D); Other (3D) under Scene.
struct Chain {
    SceneTree tree;
    Node3D* scene = nullptr;
    Node3D* top = nullptr;
    Node* plain = nullptr;
    Node3D* mid = nullptr;
    Node3D* leaf = nullptr;
    Node3D* other = nullptr;
    std::unique_ptr<Node> detached;  // a node taken out of the tree, kept alive

    Chain() {
        auto root = std::make_unique<Node3D>();
        root->set_name("Scene");
        tree.change_scene_to_now(std::move(root));
        scene = static_cast<Node3D*>(tree.current_scene());
        top = scene->add<Node3D>("Top");
        plain = top->add<Node>("Plain");
        mid = plain->add<Node3D>("Mid");
        leaf = mid->add<Node3D>("Leaf");
        other = scene->add<Node3D>("Other");
        scene->set_position({1.5f, -2.0f, 0.25f});
        top->set_rotation_degrees({10, 20, 30});
        top->set_position({100.1f, 3.3f, -7.7f});
        mid->set_scale({1.1f, 0.9f, 1.3f});
        mid->set_position({0.3f, 0.2f, 0.1f});
        leaf->set_rotation_degrees({-5, 40, 2});
        leaf->set_position({2, 1, -3});
        other->set_position({-50, 0, 8});
    }
};

struct Change {
    const char* name;
    std::function<void(Chain&)> apply;
};

const Change kChanges[] = {
    {"nothing", [](Chain&) {}},
    {"leaf set_transform",
     [](Chain& c) {
         Transform3D t = c.leaf->transform();
         t.origin.x += 0.125f;
         c.leaf->set_transform(t);
     }},
    {"leaf set_position",
     [](Chain& c) {
         c.leaf->set_position({4, 5, 6});
     }},
    {"leaf set_rotation_degrees",
     [](Chain& c) {
         c.leaf->set_rotation_degrees({1, 2, 3});
     }},
    {"leaf set_scale",
     [](Chain& c) {
         c.leaf->set_scale({2, 2, 2});
     }},
    {"leaf translate",
     [](Chain& c) {
         c.leaf->translate({0.01f, 0, 0});
     }},
    {"leaf translate_object_local",
     [](Chain& c) {
         c.leaf->translate_object_local({0, 0.01f, 0});
     }},
    {"leaf rotate", [](Chain& c) { c.leaf->rotate_y(0.3f); }},
    {"leaf rotate_object_local",
     [](Chain& c) {
         c.leaf->rotate_object_local({1, 0, 0}, 0.2f);
     }},
    {"leaf look_at",
     [](Chain& c) {
         c.leaf->look_at({10, 3, 20});
     }},
    {"leaf set_global_position",
     [](Chain& c) {
         c.leaf->set_global_position({7, 8, 9});
     }},
    {"leaf set_global_transform",
     [](Chain& c) {
         Transform3D t = c.leaf->global_transform();
         t.origin.z -= 3.0f;
         c.leaf->set_global_transform(t);
     }},
    {"leaf property",
     [](Chain& c) {
         ASSERT_TRUE(c.leaf->set_property("position", vec3_value({1, 1, 1})));
     }},
    {"mid moved",
     [](Chain& c) {
         c.mid->set_position({0.4f, 0.2f, 0.1f});
     }},
    {"mid turned", [](Chain& c) { c.mid->rotate_x(0.1f); }},
    {"top moved (across the plain node)",
     [](Chain& c) {
         c.top->translate({0, 0.5f, 0});
     }},
    {"top turned",
     [](Chain& c) {
         c.top->set_rotation_degrees({11, 20, 30});
     }},
    {"scene root moved",
     [](Chain& c) {
         c.scene->set_position({0, 0, 0});
     }},
    {"an unrelated node moved",
     [](Chain& c) {
         c.other->translate({1, 0, 0});
     }},
    {"the same transform set again", [](Chain& c) { c.leaf->set_transform(c.leaf->transform()); }},
    {"mid moved under other (its local kept)",
     [](Chain& c) {
         auto owned = c.mid->parent()->remove_child(c.mid);
         c.other->add_child(std::move(owned));
     }},
    {"a 3D node put between mid and plain",
     [](Chain& c) {
         Node* above = c.mid->parent();
         auto owned = above->remove_child(c.mid);
         auto* between = above->add<Node3D>("Between");
         between->set_position({0, 10, 0});
         between->add_child(std::move(owned));
     }},
    {"leaf out of the tree",
     [](Chain& c) {
         if (c.leaf->parent()) c.detached = c.leaf->parent()->remove_child(c.leaf);
     }},
};

}  // namespace

TEST(Scene3DGlobalTransform, KeptValueIsAFreshWalkAfterEveryChange) {
    for (const Change& first : kChanges) {
        for (const Change& second : kChanges) {
            SCOPED_TRACE(std::string(first.name) + ", then " + second.name);
            Chain c;
            auto run = [&](const Change& ch) { ch.apply(c); };
            // Read before, so that the change meets kept values.
            (void)c.leaf->global_transform_inverse();
            (void)c.mid->global_transform_inverse();
            run(first);
            EXPECT_TRUE(fresh(c.leaf));
            EXPECT_TRUE(fresh(c.mid));
            // Asked twice with nothing changed in between: the same.
            EXPECT_TRUE(fresh(c.leaf));
            run(second);
            EXPECT_TRUE(fresh(c.leaf));
            EXPECT_TRUE(fresh(c.mid));
            EXPECT_TRUE(fresh(c.leaf));
            // And back into the tree under the scene.
            if (c.detached) {
                c.scene->add_child(std::move(c.detached));
                EXPECT_TRUE(fresh(c.leaf));
                c.scene->translate({0, 0, 1});
                EXPECT_TRUE(fresh(c.leaf));
            }
        }
    }
}

// A node moved between two trees whose structure versions happen to agree.
TEST(Scene3DGlobalTransform, KeptValueFollowsANodeIntoAnotherTree) {
    Chain a, b;
    a.scene->set_position({1, 0, 0});
    b.scene->set_position({0, 0, 50});
    auto* n = a.top->add<Node3D>("N");
    n->set_position({0, 1, 0});
    const Transform3D in_a = n->global_transform();
    EXPECT_TRUE(fresh(n));
    auto owned = a.top->remove_child(n);
    EXPECT_TRUE(same_bits(n->global_transform(), n->transform()));
    EXPECT_TRUE(fresh(n));
    b.top->add_child(std::move(owned));
    EXPECT_TRUE(fresh(n));
    EXPECT_FALSE(same_bits(n->global_transform(), in_a));
}

namespace {

// Local transforms whose products with an identity parent do or do not give
// them back bit for bit: signed zeros, non-finite coordinates, and parents
// that look like the identity without being it.
Transform3D with(glm::mat3 b, glm::vec3 o) { return Transform3D(b, o); }
const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const Transform3D kLocals[] = {
    Transform3D{},                                              // the identity
    with(glm::mat3(1.0f), {2.0f, 0.0f, -1.5f}),                 // a plain move
    with(glm::mat3(1, -0.0f, 0, 0, 1, 0, 0, 0, 1), {0, 0, 0}),  // identity with a -0
    with(glm::mat3(1.0f), {-0.0f, 0.0f, 0.0f}),                 // -0 in the origin
    with(glm::mat3(1.0f), {0.0f, 0.0f, 1.0f}),                  // identity basis, moved in z
    with(glm::mat3(-1, -0.0f, -0.0f, -0.0f, -1, -0.0f, -0.0f, -0.0f, -1),
         {-0.0f, -0.0f, -0.0f}),                                                  // makes -0s
    with(glm::mat3(0.8f, 0.6f, 0, -0.6f, 0.8f, 0, 0, 0, 1), {1.0f, 2.0f, 3.0f}),  // a turn
    with(glm::mat3(1.0f), {kInf, 0.0f, 0.0f}),                                    // far away
    with(glm::mat3(1, 0, 0, 0, kNaN, 0, 0, 0, 1), {0, 0, 0}),                     // broken basis
};
constexpr size_t kLocalCount = sizeof(kLocals) / sizeof(kLocals[0]);

// The same bits in every coordinate, but any NaN counts as any other: which
// NaN a sum of two NaNs gives depends on the order its compilation adds them.
::testing::AssertionResult same_floats(const Transform3D& a, const Transform3D& b) {
    const float* x = &a.basis[0][0];
    const float* y = &b.basis[0][0];
    for (int i = 0; i < 12; ++i) {
        if (std::isnan(x[i]) && std::isnan(y[i])) continue;
        if (std::memcmp(x + i, y + i, sizeof(float)) != 0)
            return ::testing::AssertionFailure() << "coordinate " << i << ": " << x[i] << " against " << y[i];
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

// Four 3D levels (one across a plain node) take every combination of the
// locals above, changed one level at a time in a tree that keeps its global
// transforms, and the same chain out of any tree: the fold gives the full
// products' bits every time.
TEST(Scene3DGlobalTransform, FoldWithIdentityParentsIsTheFullProducts) {
    Chain c;
    Node3D* near = c.leaf->add<Node3D>("Near");
    Node3D* in_tree[] = {c.top, c.mid, c.leaf, near};

    auto loose = std::make_unique<Node3D>();
    Node3D* l_top = loose->add<Node3D>("Top");
    Node3D* l_mid = l_top->add<Node>("Plain")->add<Node3D>("Mid");
    Node3D* l_leaf = l_mid->add<Node3D>("Leaf");
    Node3D* l_near = l_leaf->add<Node3D>("Near");
    Node3D* out_of_tree[] = {l_top, l_mid, l_leaf, l_near};
    c.scene->set_position({0, 0, 0});  // the root at the identity too

    for (size_t combo = 0; combo < kLocalCount * kLocalCount * kLocalCount * kLocalCount; ++combo) {
        size_t k = combo;
        for (int level = 0; level < 4; ++level, k /= kLocalCount) {
            in_tree[level]->set_transform(kLocals[k % kLocalCount]);
            out_of_tree[level]->set_transform(kLocals[k % kLocalCount]);
        }
        SCOPED_TRACE("combination " + std::to_string(combo));
        ASSERT_TRUE(same_floats(near->global_transform(), walked(near)));
        ASSERT_TRUE(same_floats(c.leaf->global_transform(), walked(c.leaf)));
        ASSERT_TRUE(same_floats(near->global_transform_inverse(), walked(near).affine_inverse()));
        ASSERT_TRUE(same_floats(l_near->global_transform(), walked(l_near)));
        ASSERT_TRUE(same_floats(l_leaf->global_transform(), walked(l_leaf)));
    }
}
