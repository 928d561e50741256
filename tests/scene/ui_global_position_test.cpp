// A control's global position walks up through its kept layout parents: after
// every change of the tree's shape, of a position above or of a layer's
// offset it must be the sum a fresh walk up the tree adds, bit for bit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orv/scene_tree.h"
#include "orv/ui/control.h"

using orv::CanvasLayer;
using orv::Control;
using orv::Node;

namespace {

// The positions of every control above, in order from the nearest, up to the
// first canvas layer, whose offset is added last.
glm::vec2 fresh_walk(const Control* c) {
    glm::vec2 p = c->position();
    for (const Node* n = c->parent(); n; n = n->parent()) {
        if (auto* up = dynamic_cast<const Control*>(n)) {
            p += up->position();
        } else if (auto* layer = dynamic_cast<const CanvasLayer*>(n)) {
            p += layer->offset();
            break;
        }
    }
    return p;
}

struct Shape {
    orv::SceneTree tree;
    Node* scene = nullptr;
    CanvasLayer* layer = nullptr;
    Control* panel = nullptr;
    Node* plain = nullptr;
    Control* box = nullptr;
    Control* leaf = nullptr;
    std::unique_ptr<Node> held;  // a node kept out of the tree
    // Scene / Layer / Panel / Plain (a plain node) / Box / Leaf, at positions
    // whose sums round differently in another order.
    Shape() {
        auto s = std::make_unique<Node>("Scene");
        scene = s.get();
        tree.change_scene_to_now(std::move(s));
        layer = scene->add<CanvasLayer>("Layer");
        layer->set_offset({0.3f, 1e7f});
        panel = layer->add<Control>("Panel");
        panel->set_position({0.1f, 0.7f});
        plain = panel->add<Node>("Plain");
        box = plain->add<Control>("Box");
        box->set_position({0.2f, -0.35f});
        leaf = box->add<Control>("Leaf");
        leaf->set_position({1e-3f, 0.9f});
    }
    // The leaf from wherever it is (in the tree or held) to under `to`
    // (nullptr: held out of the tree).
    void move_leaf(Node* to) {
        std::unique_ptr<Node> n = held ? std::move(held) : leaf->parent()->remove_child(leaf);
        if (to)
            to->add_child(std::move(n));
        else
            held = std::move(n);
    }
};

struct Change {
    const char* what;
    std::function<void(Shape&)> apply;
};

}  // namespace

TEST(UiGlobalPosition, KeptParentsGiveTheFreshSumAfterEveryChange) {
    const std::vector<Change> changes = {
        {"nothing", [](Shape&) {}},
        {"a position above changed",
         [](Shape& s) {
             s.panel->set_position({0.6f, 0.15f});
         }},
        {"the layer's offset changed",
         [](Shape& s) {
             s.layer->set_offset({-2.5f, 0.05f});
         }},
        {"the leaf moved up under the panel", [](Shape& s) { s.move_leaf(s.panel); }},
        {"a layer between the box and the leaf",
         [](Shape& s) {
             auto* inner = s.box->add<CanvasLayer>("Inner");
             inner->set_offset({7.25f, 0.01f});
             s.move_leaf(inner);
         }},
        {"the leaf back under the box", [](Shape& s) { s.move_leaf(s.box); }},
        {"the leaf out of the tree", [](Shape& s) { s.move_leaf(nullptr); }},
        {"the leaf under the plain node", [](Shape& s) { s.move_leaf(s.plain); }},
        {"the panel out from under the layer",
         [](Shape& s) { s.scene->add_child(s.layer->remove_child(s.panel)); }},
        {"the panel under the layer again",
         [](Shape& s) { s.layer->add_child(s.scene->remove_child(s.panel)); }},
    };
    // Every change after every other, on a fresh tree each time, with the
    // positions read before (so the kept parents are in use) and after.
    for (const Change& first : changes)
        for (const Change& second : changes) {
            Shape s;
            for (const Change* c : {&first, &second}) {
                (void)s.leaf->global_position();
                (void)s.box->global_position();
                c->apply(s);
                const std::string where = std::string(first.what) + " then " + second.what;
                EXPECT_EQ(s.leaf->global_position(), fresh_walk(s.leaf))
                    << where << ": leaf after " << c->what;
                EXPECT_EQ(s.box->global_position(), fresh_walk(s.box)) << where << ": box after " << c->what;
                EXPECT_EQ(s.panel->global_position(), fresh_walk(s.panel))
                    << where << ": panel after " << c->what;
            }
        }
}
