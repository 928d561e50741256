// The tree keeps the lists of nodes to update between passes: every change
// that can alter who is updated, or in which order, must reach the next pass.
// Nodes that only have Node's empty updates are never called; classes that
// call their base class's (empty) update from their own are still updated.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orv/scene_tree.h"
#include "orv/value.h"

using orv::Node;
using orv::PauseMode;
using orv::SceneTree;

namespace {

using Journal = std::vector<std::string>;

// Notes every frame update it gets.
class Ticker : public Node {
    ORV_CLASS(Ticker, Node)
public:
    Ticker(Journal* j, std::string name) : journal_(j) { set_name(std::move(name)); }
    std::function<void()> on_process;

protected:
    void _process(double) override {
        journal_->push_back(name());
        if (on_process) on_process();
    }

private:
    Journal* journal_;
};

// Its own update calls Node's empty one first, as scripts often do.
class ChainedTicker : public Node {
    ORV_CLASS(ChainedTicker, Node)
public:
    explicit ChainedTicker(int* calls) : calls_(calls) {}

protected:
    void _process(double dt) override {
        Base::_process(dt);
        ++*calls_;
    }
    void _physics_process(double dt) override {
        Base::_physics_process(dt);
        ++*calls_;
    }

private:
    int* calls_;
};

struct Tree {
    SceneTree tree;
    Journal journal;
    Node* scene = nullptr;
    Tree() {
        auto s = std::make_unique<Node>("Scene");
        scene = s.get();
        tree.change_scene_to_now(std::move(s));
        tree.iteration(0);  // the lists are in use from here on
    }
    Ticker* ticker(Node* parent, const std::string& name) {
        return static_cast<Ticker*>(parent->add_child(std::make_unique<Ticker>(&journal, name)));
    }
    // One frame with no physics tick; what it updated, in order.
    Journal frame() {
        journal.clear();
        tree.iteration(0);
        return journal;
    }
};

// A change made between two frames, on the tree A(B, C) with D under B.
struct ChangeCase {
    const char* what;
    std::function<void(Tree&, Ticker* a, Ticker* b, Ticker* c, Ticker* d)> change;
    bool paused;
    Journal expected;
};

class TreeUpdateLists : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(TreeUpdateLists, TheNextFrameSeesTheChange) {
    const auto& c = GetParam();
    Tree t;
    Ticker* a = t.ticker(t.scene, "A");
    Ticker* b = t.ticker(a, "B");
    Ticker* cc = t.ticker(a, "C");
    Ticker* d = t.ticker(b, "D");
    ASSERT_EQ(t.frame(), (Journal{"A", "B", "D", "C"}));
    c.change(t, a, b, cc, d);
    t.tree.set_paused(c.paused);
    EXPECT_EQ(t.frame(), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeUpdateLists,
    ::testing::Values(ChangeCase{"nothing",
                                 [](Tree&, Ticker*, Ticker*, Ticker*, Ticker*) {},
                                 false,
                                 {"A", "B", "D", "C"}},
                      ChangeCase{"a child added",
                                 [](Tree& t, Ticker*, Ticker* b, Ticker*, Ticker*) { t.ticker(b, "E"); },
                                 false,
                                 {"A", "B", "D", "E", "C"}},
                      ChangeCase{
                          "a branch removed",
                          [](Tree&, Ticker* a, Ticker* b, Ticker*, Ticker*) { a->remove_child(b).reset(); },
                          false,
                          {"A", "C"}},
                      ChangeCase{"a child moved first",
                                 [](Tree&, Ticker* a, Ticker*, Ticker* c, Ticker*) { a->move_child(c, 0); },
                                 false,
                                 {"A", "C", "B", "D"}},
                      ChangeCase{"a node moved elsewhere",
                                 [](Tree&, Ticker*, Ticker* b, Ticker* c, Ticker* d) {
                                     c->add_child(b->remove_child(d));
                                 },
                                 false,
                                 {"A", "B", "C", "D"}},
                      ChangeCase{"processing off",
                                 [](Tree&, Ticker*, Ticker* b, Ticker*, Ticker*) { b->set_process(false); },
                                 false,
                                 {"A", "D", "C"}},
                      ChangeCase{"processing off, a frame, then on again",
                                 [](Tree& t, Ticker*, Ticker* b, Ticker*, Ticker*) {
                                     b->set_process(false);
                                     t.frame();
                                     b->set_process(true);
                                 },
                                 false,
                                 {"A", "B", "D", "C"}},
                      ChangeCase{"processing off from a scene file",
                                 [](Tree&, Ticker*, Ticker*, Ticker*, Ticker* d) {
                                     d->set_property("process", false);
                                 },
                                 false,
                                 {"A", "B", "C"}},
                      ChangeCase{
                          "physics processing off (frames go on)",
                          [](Tree&, Ticker*, Ticker* b, Ticker*, Ticker*) { b->set_physics_process(false); },
                          false,
                          {"A", "B", "D", "C"}},
                      ChangeCase{"paused for a frame, then running again",
                                 [](Tree& t, Ticker*, Ticker*, Ticker*, Ticker*) {
                                     t.tree.set_paused(true);
                                     EXPECT_EQ(t.frame(), Journal{});
                                 },
                                 false,
                                 {"A", "B", "D", "C"}},
                      ChangeCase{"paused, one branch keeps running",
                                 [](Tree&, Ticker*, Ticker* b, Ticker*, Ticker*) {
                                     b->set_pause_mode(PauseMode::Process);
                                 },
                                 true,
                                 {"B", "D"}},
                      ChangeCase{"paused, a stop below a running branch",
                                 [](Tree&, Ticker* a, Ticker* b, Ticker*, Ticker*) {
                                     a->set_pause_mode(PauseMode::Process);
                                     b->set_pause_mode(PauseMode::Stop);
                                 },
                                 true,
                                 {"A", "C"}},
                      ChangeCase{"pause mode from a scene file",
                                 [](Tree&, Ticker*, Ticker*, Ticker* c, Ticker*) {
                                     c->set_property("pause_mode", "process");
                                 },
                                 true,
                                 {"C"}},
                      ChangeCase{"a running branch set back to inherit",
                                 [](Tree& t, Ticker*, Ticker* b, Ticker*, Ticker*) {
                                     b->set_pause_mode(PauseMode::Process);
                                     t.tree.set_paused(true);
                                     t.frame();
                                     b->set_pause_mode(PauseMode::Inherit);
                                 },
                                 true,
                                 {}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(TreeUpdateLists, ChangesDuringAPassWaitForTheNextOne) {
    Tree t;
    Ticker* a = t.ticker(t.scene, "A");
    Ticker* b = t.ticker(t.scene, "B");
    Ticker* c = t.ticker(t.scene, "C");
    // A adds E and frees C in the middle of the pass: E waits, C is skipped.
    a->on_process = [&] {
        if (!t.scene->find_child("E")) t.ticker(t.scene, "E");
        if (Node* gone = t.scene->find_child("C")) t.scene->remove_child(gone).reset();
    };
    (void)b;
    (void)c;
    EXPECT_EQ(t.frame(), (Journal{"A", "B"}));
    a->on_process = nullptr;
    EXPECT_EQ(t.frame(), (Journal{"A", "B", "E"}));
}

// A frame run from inside an update takes its own snapshot: the outer pass
// goes on with the nodes it saw at its start, in every one of several frames
// (the outermost pass's snapshot storage is kept from frame to frame).
TEST(TreeUpdateLists, APassInsideAnUpdateLeavesTheOuterPassItsNodes) {
    Tree t;
    Ticker* a = t.ticker(t.scene, "A");
    Ticker* b = t.ticker(t.scene, "B");
    t.ticker(t.scene, "C");
    for (int round = 0; round < 3; ++round) {
        bool inner = false;
        a->on_process = [&] {
            if (inner) return;
            inner = true;
            b->set_process(false);  // the inner frame skips B, the outer one still runs it
            t.tree.iteration(0);
        };
        EXPECT_EQ(t.frame(), (Journal{"A", "A", "C", "B", "C"})) << "round " << round;
        a->on_process = nullptr;
        b->set_process(true);
        EXPECT_EQ(t.frame(), (Journal{"A", "B", "C"})) << "round " << round;
    }
}

TEST(TreeUpdateLists, AnUpdateThatCallsNodesOwnIsStillCalled) {
    Tree t;
    int calls = 0;
    t.scene->add_child(std::make_unique<ChainedTicker>(&calls));
    for (int i = 0; i < 3; ++i) t.tree.iteration(1.0 / SceneTree::kPhysicsHz);
    EXPECT_EQ(calls, 6);  // three frames and three physics ticks
}

// The physics pass and the frame pass keep their nodes apart: a flag of one
// kind, changed between ticks, reaches its own pass at the next tick.
TEST(TreeUpdateLists, PhysicsTicksSeeFlagChangesBetweenThem) {
    Tree t;
    int calls = 0;
    auto* n = static_cast<ChainedTicker*>(t.scene->add_child(std::make_unique<ChainedTicker>(&calls)));
    const double tick = 1.0 / SceneTree::kPhysicsHz;
    struct Step {
        const char* what;
        std::function<void()> change;
        int calls;  // in one frame with one physics tick
    };
    const Step steps[] = {
        {"both on", [] {}, 2},
        {"physics off", [&] { n->set_physics_process(false); }, 1},
        {"still off", [] {}, 1},
        {"physics on again", [&] { n->set_physics_process(true); }, 2},
        {"frames off", [&] { n->set_process(false); }, 1},
        {"both off, physics from a scene file", [&] { n->set_property("physics_process", false); }, 0},
        {"both on",
         [&] {
             n->set_process(true);
             n->set_physics_process(true);
         },
         2},
        {"paused", [&] { t.tree.set_paused(true); }, 0},
        {"running again", [&] { t.tree.set_paused(false); }, 2},
    };
    for (const Step& s : steps) {
        s.change();
        calls = 0;
        t.tree.iteration(tick);
        EXPECT_EQ(calls, s.calls) << s.what;
    }
}

TEST(TreeUpdateLists, StructureVersionChangesWithTheTreeOnly) {
    Tree t;
    Ticker* a = t.ticker(t.scene, "A");
    uint64_t v = t.tree.structure_version();
    auto changed = [&] {
        const uint64_t now = t.tree.structure_version();
        const bool c = now != v;
        v = now;
        return c;
    };
    t.frame();
    a->set_process(false);
    EXPECT_FALSE(changed()) << "frames and processing flags";
    t.ticker(a, "B");
    EXPECT_TRUE(changed()) << "add";
    a->find_child("B")->set_name("Joystick");
    EXPECT_TRUE(changed()) << "rename";
    a->move_child(a->add_child(std::make_unique<Node>("C")), 0);
    EXPECT_TRUE(changed()) << "add and move";
    a->remove_child(a->find_child("C")).reset();
    EXPECT_TRUE(changed()) << "remove";
}

}  // namespace
