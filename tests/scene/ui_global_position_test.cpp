// A control's global position walks up through its kept layout parents, a
// canvas item's visibility and modulate through its kept canvas parents:
// after every change of the tree's shape, of a position, flag or colour above
// or of a layer they must be what a fresh walk up the tree gives, bit for bit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orv/scene_tree.h"
#include "orv/ui/control.h"
#include "orv/ui/node2d.h"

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

// Moves `leaf` from wherever it is (in the tree, or in `held`) to under `to`
// (nullptr: into `held`, out of the tree).
void move_held_or_placed(Node* leaf, std::unique_ptr<Node>& held, Node* to) {
    std::unique_ptr<Node> n = held ? std::move(held) : leaf->parent()->remove_child(leaf);
    if (to)
        to->add_child(std::move(n));
    else
        held = std::move(n);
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
    void move_leaf(Node* to) { move_held_or_placed(leaf, held, to); }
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

namespace {

bool fresh_visible(const orv::CanvasItem* item) {
    for (const Node* n = item; n; n = n->parent()) {
        if (auto* ci = dynamic_cast<const orv::CanvasItem*>(n)) {
            if (!ci->visible()) return false;
        } else if (auto* layer = dynamic_cast<const CanvasLayer*>(n)) {
            return layer->visible();
        }
    }
    return true;
}

glm::vec4 fresh_modulate(const orv::CanvasItem* item) {
    glm::vec4 m{1.0f};
    for (const Node* n = item; n; n = n->parent()) {
        if (auto* ci = dynamic_cast<const orv::CanvasItem*>(n))
            m *= ci->modulate();
        else if (dynamic_cast<const CanvasLayer*>(n))
            break;
    }
    return m;
}

// Scene / Layer / Panel (control) / Sprite (2D node) / Plain (plain node) /
// Leaf (control), with colours whose products round differently in another order.
struct Canvas {
    orv::SceneTree tree;
    Node* scene = nullptr;
    CanvasLayer* layer = nullptr;
    Control* panel = nullptr;
    orv::Node2D* sprite = nullptr;
    Node* plain = nullptr;
    Control* leaf = nullptr;
    std::unique_ptr<Node> held;
    Canvas() {
        auto s = std::make_unique<Node>("Scene");
        scene = s.get();
        tree.change_scene_to_now(std::move(s));
        layer = scene->add<CanvasLayer>("Layer");
        panel = layer->add<Control>("Panel");
        panel->set_modulate({0.7f, 0.3f, 0.9f, 0.51f});
        sprite = panel->add<orv::Node2D>("Sprite");
        sprite->set_modulate({0.6f, 0.11f, 0.93f, 0.77f});
        plain = sprite->add<Node>("Plain");
        leaf = plain->add<Control>("Leaf");
        leaf->set_modulate({0.33f, 0.7f, 0.1f, 0.9f});
    }
    void move_leaf(Node* to) { move_held_or_placed(leaf, held, to); }
};

struct CanvasChange {
    const char* what;
    std::function<void(Canvas&)> apply;
};

}  // namespace

TEST(UiGlobalPosition, KeptCanvasParentsGiveTheFreshVisibilityAndModulate) {
    const std::vector<CanvasChange> changes = {
        {"nothing", [](Canvas&) {}},
        {"the 2D node hidden", [](Canvas& c) { c.sprite->set_visible(!c.sprite->visible()); }},
        {"the layer hidden", [](Canvas& c) { c.layer->set_visible(!c.layer->visible()); }},
        {"a colour above changed",
         [](Canvas& c) {
             c.sprite->set_modulate({0.2f, 0.9f, 0.45f, 0.3f});
         }},
        {"the leaf moved under the panel", [](Canvas& c) { c.move_leaf(c.panel); }},
        {"a hidden layer between the 2D node and the leaf",
         [](Canvas& c) {
             auto* inner = c.sprite->add<CanvasLayer>("Inner");
             inner->set_visible(false);
             c.move_leaf(inner);
         }},
        {"the leaf under the plain node again", [](Canvas& c) { c.move_leaf(c.plain); }},
        {"the leaf out of the tree", [](Canvas& c) { c.move_leaf(nullptr); }},
        {"the panel out from under the layer",
         [](Canvas& c) {
             if (c.panel->parent() == c.layer) c.scene->add_child(c.layer->remove_child(c.panel));
         }},
    };
    for (const CanvasChange& first : changes)
        for (const CanvasChange& second : changes) {
            Canvas c;
            for (const CanvasChange* ch : {&first, &second}) {
                (void)c.leaf->is_visible_in_tree();
                (void)c.leaf->global_modulate();
                ch->apply(c);
                const std::string where =
                    std::string(first.what) + " then " + second.what + ", after " + ch->what;
                for (const orv::CanvasItem* item : {static_cast<const orv::CanvasItem*>(c.leaf),
                                                    static_cast<const orv::CanvasItem*>(c.sprite),
                                                    static_cast<const orv::CanvasItem*>(c.panel)}) {
                    EXPECT_EQ(item->is_visible_in_tree(), fresh_visible(item))
                        << where << ": " << item->name();
                    EXPECT_EQ(item->global_modulate(), fresh_modulate(item)) << where << ": " << item->name();
                }
            }
        }
}
