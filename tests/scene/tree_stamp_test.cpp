// A tree stamp asks for a lookup to be made again exactly
// when the tree or its structure changed: joining, leaving and renaming each
// count, moving a node does not, and without a tree it always asks.
#include "orv/tree_stamp.h"

#include <gtest/gtest.h>

#include <memory>

#include "orv/node.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene_tree.h"

namespace {

using orv::Node;
using orv::Node3D;
using orv::SceneTree;
using orv::TreeStamp;

struct StampTree {
    SceneTree tree;
    Node3D* root = nullptr;
    Node3D* script = nullptr;
    StampTree() {
        auto r = std::make_unique<Node3D>();
        root = r.get();
        auto s = std::make_unique<Node3D>();
        s->set_name("script");
        script = s.get();
        root->add_child(std::move(s));
        tree.change_scene_to_now(std::move(r));
    }
};

TEST(TreeStamp, AsksAgainOnlyWhenTheTreeOrItsStructureChanged) {
    StampTree w;
    TreeStamp stamp;
    EXPECT_TRUE(stamp.renew(*w.script)) << "never looked up";
    EXPECT_FALSE(stamp.renew(*w.script));
    w.script->set_global_position({4.0f, 5.0f, 6.0f});
    EXPECT_FALSE(stamp.renew(*w.script)) << "a move is no change of structure";

    struct Change {
        const char* what;
        void (*apply)(StampTree&);
    };
    const Change changes[] = {
        {"a node joins", [](StampTree& t) { t.root->add_child(std::make_unique<Node3D>()); }},
        {"a node is renamed", [](StampTree& t) { t.script->set_name("moved_on"); }},
        {"a node leaves", [](StampTree& t) { t.root->remove_child(t.root->child(-1)); }},
    };
    for (const Change& c : changes) {
        c.apply(w);
        EXPECT_TRUE(stamp.renew(*w.script)) << c.what;
        EXPECT_FALSE(stamp.renew(*w.script)) << c.what << ", asked twice";
    }

    StampTree other;
    EXPECT_TRUE(stamp.renew(*other.script)) << "another tree";
    EXPECT_FALSE(stamp.renew(*other.script));
}

TEST(TreeStamp, OutsideATreeAlwaysAsks) {
    Node3D loose;
    TreeStamp stamp;
    EXPECT_TRUE(stamp.renew(loose));
    EXPECT_TRUE(stamp.renew(loose));
}

}  // namespace
