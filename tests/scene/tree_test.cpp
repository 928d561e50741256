// The scene tree's semantics: set-up and update order, fixed-rate physics,
// deferred calls, frees, scene switches, pause, signals, groups and lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "orv/input.h"
#include "orv/scene_tree.h"
#include "orv/value.h"
#include "test_support.h"

using orv::Node;
using orv::SceneTree;

namespace {

// Records what the tree calls on it into a shared journal.
class Probe : public Node {
    ORV_CLASS(Probe, Node)
public:
    // The journal is borrowed, not owned, so it has to live longer than the probe, which still
    // notes its exit when the tree ends. With a null journal the counters and on_process work as
    // usual and nothing is written.
    explicit Probe(std::vector<std::string>* journal = nullptr, std::string name = "Probe")
        : journal_(journal) {
        set_name(std::move(name));
    }
    int physics_calls = 0;
    int frame_calls = 0;
    double last_physics_dt = 0;
    double last_frame_dt = 0;
    // Runs inside the frame update, after the call is counted and noted, so a test can queue work,
    // free nodes or ask for a switch in the middle of a pass.
    std::function<void()> on_process;

protected:
    void _enter_tree() override { note("enter"); }
    void _ready() override { note("ready"); }
    void _exit_tree() override { note("exit"); }
    void _physics_process(double dt) override {
        ++physics_calls;
        last_physics_dt = dt;
        note("physics");
    }
    void _process(double dt) override {
        ++frame_calls;
        last_frame_dt = dt;
        note("process");
        if (on_process) on_process();
    }

private:
    // An entry is the node's name at the time of the call, a colon and the event, such as
    // "A:physics". The helper below relies on this shape.
    void note(const std::string& what) {
        if (journal_) journal_->push_back(name() + ":" + what);
    }
    std::vector<std::string>* journal_;
};

// Keeps the entries that end in the suffix, in journal order, and cuts off the suffix and the
// colon: "A:enter" with "enter" has 7 characters, 7 - 5 - 1 leaves 1, giving "A". The size test
// comes first because the unsigned subtraction in the compare would wrap for an entry shorter than
// the suffix.
std::vector<std::string> only(const std::vector<std::string>& j, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& e : j)
        if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e.substr(0, e.size() - suffix.size() - 1));
    return out;
}

// The branch is put together outside any tree, so no set-up call is noted until the caller
// attaches A. The raw pointer to B stays usable because A owns B by then.
std::unique_ptr<Node> branch(std::vector<std::string>* j) {
    // A(B(C), D)
    auto a = std::make_unique<Probe>(j, "A");
    auto* b = a->add_child(std::make_unique<Probe>(j, "B"));
    b->add_child(std::make_unique<Probe>(j, "C"));
    a->add_child(std::make_unique<Probe>(j, "D"));
    return a;
}

TEST(SceneTreeOrder, ReadyRunsChildrenFirstAndUpdatesRunPreOrder) {
    std::vector<std::string> j;  // outlives the tree, which journals as it ends
    SceneTree tree;
    tree.change_scene_to_now(branch(&j));
    EXPECT_EQ(only(j, "enter"), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(only(j, "ready"), (std::vector<std::string>{"C", "B", "D", "A"}));
    // Drops the set-up entries, so that the front of the journal is the first call of the frame
    // itself.
    j.clear();
    tree.iteration(1.0 / 60);
    EXPECT_EQ(only(j, "physics"), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(only(j, "process"), (std::vector<std::string>{"A", "B", "C", "D"}));
    // Physics of the frame comes before its frame update.
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(j.front(), "A:physics");
}

TEST(SceneTreeOrder, ChildAddedInsideTreeIsSetUpDuringAddChild) {
    std::vector<std::string> j;  // outlives the tree, which journals as it ends
    SceneTree tree;
    tree.change_scene_to_now(std::make_unique<Probe>(&j, "Main"));
    j.clear();
    Node* added = tree.current_scene()->add_child(branch(&j));
    // Checked before any iteration: the whole branch has to be ready when add_child returns, not
    // at the next frame.
    EXPECT_TRUE(added->is_ready());
    EXPECT_EQ(only(j, "ready"), (std::vector<std::string>{"C", "B", "D", "A"}));
}

TEST(SceneTreeOrder, GlobalsComeBeforeTheCurrentScreen) {
    SceneTree tree;
    tree.add_global(std::make_unique<Node>("GameManager"));
    tree.add_global(std::make_unique<Node>("BgMusic"));
    tree.change_scene_to_now(std::make_unique<Node>("Start"));
    tree.add_global(std::make_unique<Node>("SteamSetup"));  // late global still precedes the screen
    // The root's children are now GameManager 0, BgMusic 1, SteamSetup 2 and Start 3. The late
    // global was put in before the screen, not appended after it.
    EXPECT_EQ(tree.root()->child(3)->name(), "Start");
    EXPECT_EQ(tree.current_scene()->name(), "Start");
    EXPECT_EQ(tree.global("BgMusic"), tree.root()->child(1));
    tree.change_scene_to_now(std::make_unique<Node>("Menu"));
    EXPECT_EQ(tree.root()->child(3)->name(), "Menu");
    // Three globals and one screen: the immediate switch took Start out and left the globals in
    // place.
    EXPECT_EQ(tree.root()->child_count(), 4);
}

struct PhysicsCase {
    const char* what;
    std::vector<double> frames;  // real frame times
    double time_scale;
    // The expected total over all the frames of the case, not per frame.
    int ticks;
};

class SceneTreePhysics : public ::testing::TestWithParam<PhysicsCase> {};

// The number of ticks depends on real time alone, while the step handed to each tick is scaled. At
// scale 1.1, one real second still gives 60 ticks, each told that 1.1/60 seconds passed. The frame
// update gets the real frame time multiplied by the scale.
TEST_P(SceneTreePhysics, TicksFollowRealTimeWithScaledStep) {
    const auto& c = GetParam();
    SceneTree tree;
    tree.set_time_scale(c.time_scale);
    auto* p = static_cast<Probe*>(tree.root()->add_child(std::make_unique<Probe>()));
    double last = 0;
    for (double f : c.frames) {
        tree.iteration(f);
        last = f;
    }
    EXPECT_EQ(p->physics_calls, c.ticks) << c.what;
    EXPECT_EQ(p->frame_calls, static_cast<int>(c.frames.size()));
    if (c.ticks > 0) {
        EXPECT_DOUBLE_EQ(p->last_physics_dt, c.time_scale / 60.0);
    }
    EXPECT_DOUBLE_EQ(p->last_frame_dt, last * c.time_scale);
}

// The slow frame case adds 1/60 and 0.05, which is 4/60 of a second and so 4 ticks. The stall of 2
// seconds would be worth 120 ticks, but one frame runs no more than the tree's limit. Four frames
// of 1/240 add up to a single tick. The frame times are inexact doubles, so these totals also fail
// if rounding loses or adds a tick. Cases are named by index because the descriptions hold spaces,
// which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneTreePhysics,
    ::testing::Values(PhysicsCase{"one second at 60 fps", std::vector<double>(60, 1.0 / 60), 1.0, 60},
                      PhysicsCase{"one second at 144 fps", std::vector<double>(144, 1.0 / 144), 1.0, 60},
                      PhysicsCase{"slow frame catches up", {1.0 / 60, 0.05}, 1.0, 4},
                      PhysicsCase{"long stall is bounded", {2.0}, 1.0, SceneTree::kMaxPhysicsStepsPerFrame},
                      PhysicsCase{"scaled time keeps the tick rate", std::vector<double>(30, 1.0 / 30), 1.1,
                                  60},
                      PhysicsCase{"short frames accumulate", std::vector<double>(4, 1.0 / 240), 1.0, 1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SceneTreeDeferred, RunFifoAfterEachPassAndSkipFreedTargets) {
    std::vector<std::string> j;  // outlives the tree, which journals as it ends
    SceneTree tree;
    auto* p = static_cast<Probe*>(tree.root()->add_child(std::make_unique<Probe>(&j, "P")));
    auto* victim = tree.root()->add_child(std::make_unique<Node>("Victim"));
    // Everything here is queued during the frame pass, and the queue is worked through first in,
    // first out once the pass is over. The call made by d2 joins the back, behind the victim's
    // call, which is why d3 comes last in the expected journal.
    p->on_process = [&] {
        tree.call_deferred([&] { j.push_back("d1"); });
        tree.call_deferred([&] {
            j.push_back("d2");
            tree.call_deferred([&] { j.push_back("d3"); });  // queued by a deferred call
        });
        victim->call_deferred([&] { j.push_back("never"); });
        victim->queue_free();
        // Freed only at the end of the frame: still here now.
        EXPECT_NE(tree.root()->find_child("Victim"), nullptr);
    };
    // Taken while the victim is alive; after the frame the raw pointer dangles, and the handle is
    // what can still be asked.
    auto h = victim->handle();
    j.clear();
    tree.iteration(1.0 / 60);
    // The victim is queued, not freed, when the deferred calls run, so its call runs.
    std::vector<std::string> expect{"P:physics", "P:process", "d1", "d2", "never", "d3"};
    EXPECT_EQ(j, expect);
    EXPECT_FALSE(h.valid());
    EXPECT_EQ(tree.root()->find_child("Victim"), nullptr);

    // A call guarded by a node that is freed before the flush is dropped.
    j.clear();
    auto* gone = tree.root()->add_child(std::make_unique<Node>("Gone"));
    // Replacing the callback is required as well as convenient: the earlier one uses the victim,
    // which no longer exists.
    p->on_process = [&] {
        gone->call_deferred([&] { j.push_back("dropped"); });
        // remove_child hands ownership back and the reset destroys the node on the spot, unlike
        // queue_free, so the guard is already dead when the queue is worked through. The callback
        // may run for one frame only, since it keeps the raw pointer.
        tree.root()->remove_child(gone).reset();
    };
    tree.iteration(1.0 / 60);
    EXPECT_EQ(std::count(j.begin(), j.end(), "dropped"), 0);
}

TEST(SceneTreeFree, HandlesOfAFreedBranchTestInvalid) {
    SceneTree tree;
    tree.change_scene_to_now(branch(nullptr));
    Node* a = tree.current_scene();
    auto hb = a->get_node("B")->handle();
    // C is not freed by name anywhere below. Its handle has to turn invalid because B owns it and
    // takes it along.
    auto hc = a->get_node("B/C")->handle_as<Probe>();
    ASSERT_TRUE(hc.valid());
    a->get_node("B")->queue_free();
    a->get_node("B")->queue_free();  // twice is harmless
    // A frame of zero length still carries out the queued frees at its end.
    tree.iteration(0);
    EXPECT_FALSE(hb.valid());
    EXPECT_FALSE(hc.valid());
    EXPECT_EQ(hc.get(), nullptr);
    // D is the one child left; freeing B twice took away nothing else.
    EXPECT_EQ(a->child_count(), 1);
}

TEST(SceneTreeSwitch, TakesEffectAtFrameEndLastWinsQuitWins) {
    SceneTree tree;
    int built = 0;
    // The counter goes up only for scenes that are really made, so it shows which requests reached
    // the loader and succeeded.
    tree.set_scene_loader([&](const std::string& path) -> std::unique_ptr<Node> {
        if (path == "missing") return nullptr;
        ++built;
        return std::make_unique<Node>(path);
    });
    ASSERT_TRUE(tree.change_scene_now("First"));
    // The probe belongs to the screen "First" and goes away with it at the switch, so the pointer
    // must not be used after the iteration below.
    auto* p = static_cast<Probe*>(tree.current_scene()->add_child(std::make_unique<Probe>()));
    p->on_process = [&] {
        tree.change_scene("Second");
        tree.change_scene("Third");
        EXPECT_EQ(tree.current_scene()->name(), "First");
    };
    tree.iteration(1.0 / 60);
    EXPECT_EQ(tree.current_scene()->name(), "Third");
    // One for "First", loaded at once, and one for "Third".
    EXPECT_EQ(built, 2);  // "Second" was never built

    // A reload goes through the loader again with the current scene's path, which is why the count
    // rises while the name stays the same.
    tree.reload_current_scene();
    tree.iteration(1.0 / 60);
    EXPECT_EQ(tree.current_scene()->name(), "Third");
    EXPECT_EQ(built, 3);

    {
        orvtest::LogCapture log;
        tree.change_scene("missing");
        tree.iteration(1.0 / 60);
        EXPECT_EQ(tree.current_scene()->name(), "Third");  // a failed switch keeps the screen
        EXPECT_TRUE(log.contains("missing"));
    }

    tree.change_scene("Fourth");
    // Quitting is asked for between two switches to show that it beats both the request already
    // waiting and the one made afterwards: neither "Fourth" nor "Fifth" opens.
    tree.quit(0);
    tree.change_scene("Fifth");
    tree.iteration(1.0 / 60);
    EXPECT_TRUE(tree.quit_requested());
    EXPECT_EQ(tree.exit_code(), 0);
    EXPECT_EQ(tree.current_scene()->name(), "Third");
}

TEST(SceneTreeSwitch, AFailedSwitchOpensTheFallbackOnceAndAFailedFallbackStays) {
    SceneTree tree;
    std::vector<std::string> asked;
    bool menu_exists = true;
    // The loader reads menu_exists by reference at each call, so a row can make the fallback
    // disappear without installing a new loader.
    tree.set_scene_loader([&](const std::string& path) -> std::unique_ptr<Node> {
        asked.push_back(path);
        if (path == "missing" || (path == "Menu" && !menu_exists)) return nullptr;
        return std::make_unique<Node>(path);
    });
    tree.set_fallback_scene("Menu");
    struct Case {
        const char* target;
        bool menu_exists;
        const char* opened;              // the screen after the frame
        std::vector<std::string> asked;  // the loads tried, in order
    };
    const Case cases[] = {
        {"Game", true, "Game", {"Game"}},
        {"missing", true, "Menu", {"missing", "Menu"}},
        // The fallback itself missing: tried once, then the screen stays.
        {"missing", false, "Loading", {"missing", "Menu"}},
        // A switch to the fallback that fails is not retried.
        {"Menu", false, "Loading", {"Menu"}},
    };
    for (const Case& c : cases) {
        menu_exists = true;
        ASSERT_TRUE(tree.change_scene_now("Loading"));
        menu_exists = c.menu_exists;
        // Forgets the load of "Loading" that set up the row, so the list holds just what the
        // switch under test tried.
        asked.clear();
        orvtest::LogCapture log;
        tree.change_scene(c.target);
        tree.iteration(1.0 / 60);
        // The second frame would reveal a failed load being tried again, as the list of loads
        // would then be longer than expected.
        tree.iteration(1.0 / 60);
        EXPECT_EQ(tree.current_scene()->name(), c.opened) << c.target;
        EXPECT_EQ(asked, c.asked) << c.target;
        // Where the target did not open, its name has to appear in the log. Making a std::string
        // compares the text; two plain char pointers would compare addresses.
        if (std::string(c.opened) != c.target) {
            EXPECT_TRUE(log.contains(c.target)) << c.target;
        }
    }
}

TEST(SceneTreePause, NodesFollowTheirPauseMode) {
    SceneTree tree;
    auto scene = std::make_unique<Node>("Main");
    auto* stop = scene->add_child(std::make_unique<Probe>(nullptr, "Stops"));
    auto* panel = scene->add_child(std::make_unique<Node>("Panel"));
    panel->set_pause_mode(orv::PauseMode::Process);
    // Left at its default mode, this node takes Process from the panel. StopInside, its sibling,
    // sets its own mode, and that wins over the panel's.
    auto* inside = panel->add_child(std::make_unique<Probe>(nullptr, "Inside"));
    auto* stopped_inside = panel->add_child(std::make_unique<Probe>(nullptr, "StopInside"));
    stopped_inside->set_pause_mode(orv::PauseMode::Stop);
    tree.change_scene_to_now(std::move(scene));
    tree.set_paused(true);
    tree.iteration(1.0 / 60);
    EXPECT_EQ(static_cast<Probe*>(stop)->frame_calls, 0);
    EXPECT_EQ(static_cast<Probe*>(stop)->physics_calls, 0);
    EXPECT_EQ(static_cast<Probe*>(inside)->frame_calls, 1);
    EXPECT_EQ(static_cast<Probe*>(inside)->physics_calls, 1);
    EXPECT_EQ(static_cast<Probe*>(stopped_inside)->frame_calls, 0);
    EXPECT_TRUE(inside->can_process());
    EXPECT_FALSE(stop->can_process());
    tree.set_paused(false);
    tree.iteration(1.0 / 60);
    // One call, not two: the frame spent paused is not made up for afterwards.
    EXPECT_EQ(static_cast<Probe*>(stop)->frame_calls, 1);
    EXPECT_EQ(static_cast<Probe*>(stopped_inside)->frame_calls, 1);
}

class Receiver : public Node {
    ORV_CLASS(Receiver, Node)
public:
    std::vector<std::string> got;
    // The emitted value comes first and the bound argument after it, so emitting 5 with "left"
    // bound records "left5".
    void on_hit(int amount, std::string who) { got.push_back(who + std::to_string(amount)); }
};

TEST(SceneTreeSignals, BoundArgumentsGuardsOneshotAndDisconnectDuringEmit) {
    orv::Signal<int> hit;
    auto r = std::make_unique<Receiver>();
    // Connecting through the object ties the slot to the receiver's lifetime, which the end of
    // this test depends on.
    hit.connect(r.get(), &Receiver::on_hit, std::string("left"));
    int plain = 0;
    int id = hit.connect([&](int v) { plain += v; });
    int once = 0;
    // The true flag makes the slot one-shot: it runs for the 5 and is gone before the 7, so the
    // count stays at 1.
    hit.connect([&](int) { ++once; }, true);
    hit.emit(5);
    hit.emit(7);
    EXPECT_EQ(r->got, (std::vector<std::string>{"left5", "left7"}));
    EXPECT_EQ(plain, 12);
    EXPECT_EQ(once, 1);

    // A slot that disconnects another while the signal is being emitted.
    int later = 0;
    int later_id = hit.connect([&](int) { ++later; });
    // This slot stays connected and asks for the same disconnect at every later emit, so
    // disconnecting an id that is already gone has to be harmless.
    hit.connect([&](int) { hit.disconnect(later_id); });
    hit.disconnect(id);
    hit.emit(1);
    EXPECT_EQ(plain, 12);
    EXPECT_EQ(later, 1);  // connected before the disconnecting slot: already called
    hit.emit(1);
    EXPECT_EQ(later, 1);

    // The receiver dies: its slot is dropped, not called.
    r.reset();
    EXPECT_NO_FATAL_FAILURE(hit.emit(3));
    // What remains is the disconnecting slot. The plain and later slots were disconnected, the
    // one-shot is used up and the receiver's slot died with it.
    EXPECT_EQ(hit.connection_count(), 1u);
}

TEST(SceneTreeLookup, PathsNamesGroupsOwnerAncestors) {
    SceneTree tree;
    tree.add_global(std::make_unique<Node>("GameManager"));
    auto scene = branch(nullptr);
    Node* a = scene.get();
    tree.change_scene_to_now(std::move(scene));
    Node* c = a->get_node("B/C");
    ASSERT_NE(c, nullptr);
    // From C the path climbs to B, then to A, and goes down to D.
    EXPECT_EQ(c->get_node("../../D"), a->get_node("D"));
    EXPECT_EQ(c->get_node("/root/GameManager"), tree.global("GameManager"));
    EXPECT_EQ(c->get_node("/root"), tree.root());
    // An absolute path has to begin with the root's own name; anything else finds nothing, even if
    // a node of the last name exists.
    EXPECT_EQ(c->get_node("/elsewhere/A"), nullptr);
    EXPECT_EQ(a->get_node("B/missing"), nullptr);
    EXPECT_EQ(c->path(), "/root/A/B/C");
    EXPECT_EQ(c->ancestor(1)->name(), "B");
    EXPECT_EQ(c->ancestor(2), a);
    // Counting starts with the parent at 1, and going past the top gives null.
    EXPECT_EQ(c->ancestor(9), nullptr);
    EXPECT_TRUE(a->is_ancestor_of(c));
    EXPECT_FALSE(c->is_ancestor_of(a));
    EXPECT_EQ(a->find_node("C"), c);
    // With false the search stops at direct children, and C is a grandchild of A.
    EXPECT_EQ(a->find_node("C", false), nullptr);
    // A is a Probe too, but the search starts below the node it is called on, so B is the first
    // match.
    EXPECT_EQ(a->find_by_class("Probe"), a->get_node("B"));

    // A name typed by a player is an exact child name, never a path.
    a->add_child(std::make_unique<Node>("B/C"));  // '/' cannot live in a name
    EXPECT_EQ(a->find_child("B/C"), nullptr);
    EXPECT_NE(a->find_child("B_C"), nullptr);
    EXPECT_EQ(a->find_child(".."), nullptr);

    // Groups come back in tree order, whatever the order of joining.
    a->get_node("D")->add_to_group("ai");
    c->add_to_group("ai");
    a->add_to_group("ai");
    auto in = tree.nodes_in_group("ai");
    ASSERT_EQ(in.size(), 3u);
    EXPECT_EQ(in[0], a);
    EXPECT_EQ(in[1], c);
    c->remove_from_group("ai");
    EXPECT_EQ(tree.nodes_in_group("ai").size(), 2u);

    // The owner is separate from the parent: C still hangs under B.
    c->set_owner(a);
    EXPECT_EQ(c->owner(), a);
}

TEST(SceneTreeLookup, SiblingNamesStayUniqueAndFreeAtRemoval) {
    // The parent is in no tree, so unique sibling names are kept by the node itself.
    Node parent("P");
    Node* p1 = parent.add_child(std::make_unique<Node>("Plane"));
    Node* p2 = parent.add_child(std::make_unique<Node>("Plane"));
    Node* p3 = parent.add_child(std::make_unique<Node>("Plane"));
    EXPECT_EQ(p1->name(), "Plane");
    EXPECT_EQ(p2->name(), "Plane2");
    EXPECT_EQ(p3->name(), "Plane3");
    p2->set_name("Plane");  // renaming into a taken name
    // The first child still holds "Plane". The test fixes only that the name differs, not which
    // replacement is picked.
    EXPECT_NE(p2->name(), "Plane");
    parent.remove_child(p1).reset();
    Node* again = parent.add_child(std::make_unique<Node>("Plane"));
    EXPECT_EQ(again->name(), "Plane");  // the removed child's name is free at once
    // An index of -1 means the last child, and one past the end gives null: the three children
    // here take 0 to 2.
    EXPECT_EQ(parent.child(-1), again);
    EXPECT_EQ(parent.child(7), nullptr);
}

// Values no class knows are kept per node and read back as properties; the
// class's own properties are not shadowed by them.
TEST(NodeExtraProperties, KeptPerNodeReadBackAndReplaced) {
    Node a("A"), b("B");
    // A node without extra values gives an empty object, not null, so callers can go through it
    // without a check.
    EXPECT_TRUE(a.extra_properties().is_object());
    EXPECT_TRUE(a.extra_properties().empty());
    EXPECT_TRUE(a.get_property("canShow").is_null());

    a.set_extra_property("canShow", true);
    a.set_extra_property("planeID", 3);
    a.set_extra_property("planeID", 7);
    // Stored under a name the class already has: the value is kept among the extras, yet
    // get_property goes on answering with the node's real name, "A".
    a.set_extra_property("name", "Other");
    EXPECT_EQ(a.get_property("canShow"), orv::Value(true));
    EXPECT_EQ(a.get_property("planeID"), orv::Value(7));
    EXPECT_EQ(a.get_property("name"), orv::Value("A"));
    // The three keys are canShow, planeID and name. Setting planeID twice replaced 3 with 7 and
    // added no second entry, and the hidden name still counts.
    EXPECT_EQ(a.extra_properties().size(), 3u);
    EXPECT_TRUE(b.extra_properties().empty()) << "another node's values stay its own";
}

}  // namespace
