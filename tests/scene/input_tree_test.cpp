// Actions seen through the tree: a press is "just pressed" in exactly one
// frame update and exactly one physics tick, however many ticks a frame has;
// code presses behave the same; a paused node does not see input.
#include <gtest/gtest.h>

#include "orv/input.h"
#include "orv/scene_tree.h"

namespace {

// Counts, from inside a node, how often the action "gear" reads as just pressed or just released,
// apart for physics ticks and frame updates, and how often a press reaches _unhandled_input. The
// parameterized test sends a key press and release, then the same edges through code, at three
// frame times, and expects each edge once per kind of update. The tree owns the watchers; the
// tests keep plain pointers and read the counters after running iterations. The last test pauses
// the tree and compares two watchers.
class ActionWatcher : public orv::Node {
    ORV_CLASS(ActionWatcher, orv::Node)
public:
    int just_in_ticks = 0, just_in_frames = 0, released_in_ticks = 0, released_in_frames = 0;
    int held_ticks = 0;
    int unhandled = 0;

protected:
    void _physics_process(double) override {
        // The same question is asked here and in _process, so ticks and frames each need their own
        // edge: at 1/240 s a frame can pass without a tick, and an edge that ended with the frame
        // would be missed here.
        if (input()->is_action_just_pressed("gear")) ++just_in_ticks;
        if (input()->is_action_just_released("gear")) ++released_in_ticks;
        if (input()->is_action_pressed("gear")) ++held_ticks;
    }
    void _process(double) override {
        if (input()->is_action_just_pressed("gear")) ++just_in_frames;
        if (input()->is_action_just_released("gear")) ++released_in_frames;
    }
    void _unhandled_input(orv::InputEvent& e) override {
        if (input()->event_is_action_pressed(e, "gear")) ++unhandled;
    }
};

struct Case {
    const char* what;
    double frame_time;  // real seconds per frame: 0 ticks, 1 tick or 3 ticks per frame
};

class InputThroughTree : public ::testing::TestWithParam<Case> {};

TEST_P(InputThroughTree, EdgesAreSeenOncePerKindOfUpdate) {
    const Case& c = GetParam();
    orv::SceneTree tree;
    ASSERT_TRUE(tree.input().load_map_json(R"({"actions": {"gear": {"events": [{"key": "G"}]}}})"));
    auto* w = static_cast<ActionWatcher*>(tree.root()->add_child(std::make_unique<ActionWatcher>()));
    orv::InputEvent e;
    e.type = orv::InputEventType::Key;
    e.keycode = orv::key_from_name("G");
    e.pressed = true;
    tree.push_input(e);
    // Twenty frames reach a tick in every case: about 5 ticks at 1/240 s, about 60 at 3/60 s. The
    // press is thus used up before the release comes.
    for (int i = 0; i < 20; ++i) tree.iteration(c.frame_time);
    e.pressed = false;
    tree.push_input(e);
    for (int i = 0; i < 20; ++i) tree.iteration(c.frame_time);
    EXPECT_EQ(w->just_in_frames, 1) << c.what;
    EXPECT_EQ(w->released_in_frames, 1) << c.what;
    EXPECT_EQ(w->just_in_ticks, 1) << c.what;
    EXPECT_EQ(w->released_in_ticks, 1) << c.what;
    // Two events went in, but only the press counts as "action pressed".
    EXPECT_EQ(w->unhandled, 1) << c.what;

    // The same through a code press made during a frame update.
    w->queue_free();
    // A fresh watcher starts from zero; w is not read again.
    auto* w2 = static_cast<ActionWatcher*>(tree.root()->add_child(std::make_unique<ActionWatcher>()));
    tree.input().action_press("gear", 0.5f);
    // The strength can be read at once, before any iteration.
    EXPECT_FLOAT_EQ(tree.input().get_action_strength("gear"), 0.5f);
    for (int i = 0; i < 20; ++i) tree.iteration(c.frame_time);
    tree.input().action_release("gear");
    for (int i = 0; i < 20; ++i) tree.iteration(c.frame_time);
    EXPECT_EQ(w2->just_in_frames, 1) << c.what;
    EXPECT_EQ(w2->released_in_frames, 1) << c.what;
    EXPECT_EQ(w2->just_in_ticks, 1) << c.what;
    EXPECT_EQ(w2->released_in_ticks, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, InputThroughTree,
                         ::testing::Values(Case{"one tick per frame", 1.0 / 60},
                                           Case{"three ticks per frame", 3.0 / 60},
                                           Case{"a tick every fourth frame", 1.0 / 240}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(InputThroughTreePause, PausedNodesGetNoInputButProcessNodesDo) {
    orv::SceneTree tree;
    ASSERT_TRUE(tree.input().load_map_json(R"({"actions": {"gear": {"events": [{"key": "G"}]}}})"));
    auto* stopped = static_cast<ActionWatcher*>(tree.root()->add_child(std::make_unique<ActionWatcher>()));
    auto* running = static_cast<ActionWatcher*>(tree.root()->add_child(std::make_unique<ActionWatcher>()));
    running->set_pause_mode(orv::PauseMode::Process);
    // Paused before the event is pushed, so the press meets a tree already at rest.
    tree.set_paused(true);
    orv::InputEvent e;
    e.type = orv::InputEventType::Key;
    e.keycode = orv::key_from_name("G");
    e.pressed = true;
    tree.push_input(e);
    tree.iteration(1.0 / 60);
    EXPECT_EQ(stopped->unhandled, 0);
    EXPECT_EQ(running->unhandled, 1);
    EXPECT_EQ(running->just_in_ticks, 1);
}

}  // namespace
