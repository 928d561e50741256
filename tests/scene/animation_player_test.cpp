// The animation player: clips on disjoint tracks side by side with their
// started and finished signals; forward, backward, speed, loop; transform,
// property and method tracks; scene files; and the frame or physics clock.
#include "orv/animation/animation_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orv/animation/animation_method_target.h"
#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/resource.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "test_support.h"

using namespace orv;

namespace {

// Tests count time in frames of this length, so 30 frames are 0.5 s and 60 are 1 s.
constexpr double kFrame = 1.0 / 60.0;

// A node whose methods clips can call, like a plane's animation manager.
class Manager : public Node, public AnimationMethodTarget {
    ORV_CLASS(Manager, Node)
public:
    // Zero is both the starting value and what "_gear_is_down" sets, so a reading of 0 shows that
    // the down call ran only if the flag is known to have been 1 before.
    int gear_flag = 0;
    std::vector<std::string> calls;
    bool call_animation_method(std::string_view m, const Value& args) override {
        // Recorded before the name is checked, so a call that returns false still appears here.
        // Arguments are added as JSON text: "tick" with the array [7] becomes "tick:[7]", and
        // empty arguments leave the bare name.
        calls.push_back(std::string(m) + (args.empty() ? "" : ":" + args.dump()));
        if (m == "_gear_is_up")
            gear_flag = 1;
        else if (m == "_gear_is_down")
            gear_flag = 0;
        else if (m != "tick")
            return false;
        return true;
    }
};

// Plane(Gear, Door, Flap, AnimManager, AnimationPlayer)
struct Plane {
    SceneTree tree;
    // The pointers below do not own their nodes. The tree holds the scene once the constructor has
    // handed it over, so they are good for as long as it stays the current scene.
    Node3D* root = nullptr;
    Node3D* gear = nullptr;
    Node3D* door = nullptr;
    Node3D* flap = nullptr;
    Manager* manager = nullptr;
    AnimationPlayer* player = nullptr;
    std::vector<std::string> log;

    Plane() {
        auto r = std::make_unique<Node3D>();
        r->set_name("Plane");
        // Taken before the move at the end of the constructor. Moving a unique_ptr changes the
        // owner but not the object's address, so this pointer and those to the children still hold
        // afterwards.
        root = r.get();
        gear = root->add<Node3D>("Gear");
        door = root->add<Node3D>("Door");
        flap = root->add<Node3D>("Flap");
        // The node names here are the paths that the clips' tracks use, so renaming a node means
        // changing the clips below as well.
        manager = root->add<Manager>("AnimManager");
        player = root->add<AnimationPlayer>("AnimationPlayer");
        // Both handlers capture this, so a Plane must stay at one address while its player can
        // emit. The tests keep it as a local and never copy or move it.
        player->animation_started.connect([this](std::string n) { log.push_back("started " + n); });
        player->animation_finished.connect([this](std::string n) { log.push_back("finished " + n); });
        player->add_animation("Gear", gear_clip());
        player->add_animation("Door", door_clip());
        player->add_animation("Spin", spin_clip());
        tree.change_scene_to_now(std::move(r));
    }
    // 1 s: the gear folds up by 2 and turns 90 degrees; calls _gear_is_up at the end.
    static std::shared_ptr<Animation> gear_clip() {
        auto a = std::make_shared<Animation>();
        a->set_length(1.0);
        // The returned index names the track for the key calls that follow. Position and rotation
        // keys share this one transform track, so the clip has two tracks in all, which the
        // round-trip test counts.
        int t = a->add_transform_track("Gear");
        a->add_position_key(t, 0.0, {0, 0, 0});
        a->add_position_key(t, 1.0, {0, 2, 0});
        a->add_rotation_key(t, 0.0, {0, 0, 0});
        a->add_rotation_key(t, 1.0, {90, 0, 0});
        int m = a->add_method_track("AnimManager");
        // The key at 1.0 goes in before the key at 0.0, yet the tests expect "_gear_is_down"
        // first. Calls must therefore follow key time and not the order of adding.
        a->add_method_key(m, 1.0, "_gear_is_up");
        a->add_method_key(m, 0.0, "_gear_is_down");
        return a;
    }
    // 2 s: the door slides out by 4 (a property track) and hides at the end (a step track).
    static std::shared_ptr<Animation> door_clip() {
        auto a = std::make_shared<Animation>();
        a->set_length(2.0);
        int p = a->add_property_track("Door", "position");
        a->add_property_key(p, 0.0, Value::array({0, 0, 0}));
        a->add_property_key(p, 2.0, Value::array({0, 0, -4}));
        // Step holds true until the key at 1.5 s and then switches at once. The door is thus
        // hidden for the last half second, while its position still runs from -3 to -4.
        int v = a->add_property_track("Door", "visible", Interpolation::Step);
        a->add_property_key(v, 0.0, true);
        a->add_property_key(v, 1.5, false);
        return a;
    }
    // A 1-s loop moving the flap in x from 0 to 10, with a call at 0.5.
    static std::shared_ptr<Animation> spin_clip() {
        auto a = std::make_shared<Animation>();
        a->set_length(1.0);
        // The last position key differs from the first, so x drops from 10 to 0 at the wrap, and x
        // / 10 reads directly as the fraction of the turn.
        a->set_loop(true);
        int t = a->add_transform_track("Flap");
        a->add_position_key(t, 0.0, {0, 0, 0});
        a->add_position_key(t, 1.0, {10, 0, 0});
        int m = a->add_method_track("AnimManager");
        // Half way through the turn, well clear of the wrap, so the number of calls equals the
        // number of times playback crossed 0.5.
        a->add_method_key(m, 0.5, "tick", Value::array({7}));
        return a;
    }
    // Steps the tree one frame at a time, not by one long delta, so clips that end at different
    // times report in the order in which they end.
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.iteration(kFrame);
    }
};

TEST(AnimationSideBySide, ClipsOnDisjointTracksPlayTogetherAndEachFinishes) {
    Plane p;
    p.player->play("Gear");
    p.player->play("Door");
    // The list follows the order in which the clips were started, while current_animation() below
    // names the latest one.
    EXPECT_EQ(p.player->playing_animations(), (std::vector<std::string>{"Gear", "Door"}));
    // Half a second in, the gear is half way to 2, and the door, a quarter through its 2 s, is at
    // -4 * 0.25 = -1.
    p.frames(30);
    EXPECT_NEAR(p.gear->position().y, 1.0, 0.05);
    EXPECT_NEAR(p.door->position().z, -1.0, 0.05);
    EXPECT_EQ(p.player->current_animation(), "Door");
    // Makes 61 frames in all. Sixty additions of 1/60 may round to just under 1, so the extra
    // frame makes sure the clip ends. The exact comparison below also shows that the pose is held
    // at the last key and not carried past it.
    p.frames(31);  // past 1 s
    EXPECT_FLOAT_EQ(p.gear->position().y, 2.0f);
    EXPECT_NEAR(p.gear->rotation_degrees().x, 90.0, 1e-3);
    EXPECT_TRUE(p.player->is_playing_animation("Door"));
    EXPECT_FALSE(p.player->is_playing_animation("Gear"));
    EXPECT_EQ(p.manager->gear_flag, 1) << "the clip's call at its end";
    p.frames(60);
    EXPECT_FLOAT_EQ(p.door->position().z, -4.0f);
    EXPECT_FALSE(p.door->visible());
    EXPECT_FALSE(p.player->is_playing());
    // The current name empties once nothing plays, while the assigned name keeps the last clip.
    EXPECT_EQ(p.player->current_animation(), "");
    EXPECT_EQ(p.player->assigned_animation(), "Door");
    EXPECT_EQ(p.log,
              (std::vector<std::string>{"started Gear", "started Door", "finished Gear", "finished Door"}));
}

TEST(AnimationSideBySide, APlayThatSharesATrackStopsTheOtherClipWithoutFinishing) {
    Plane p;
    auto lift = std::make_shared<Animation>();
    lift->set_length(0.5);
    int t = lift->add_transform_track("Gear");
    // A single key gives a constant, so y is 5 for as long as Lift plays. It targets the same
    // transform track as the Gear clip, which is what makes the two conflict.
    lift->add_position_key(t, 0.0, {0, 5, 0});
    p.player->add_animation("Lift", lift);
    p.player->play("Gear");
    p.player->play("Door");
    p.frames(10);
    p.player->play("Lift");
    // Checked before any frame runs: the conflicting clip leaves the list within play() itself,
    // and Door, which shares nothing with Lift, stays.
    EXPECT_EQ(p.player->playing_animations(), (std::vector<std::string>{"Door", "Lift"}));
    // Long enough for both to end: Lift needs about 30 more frames and Door about 110, which gives
    // the order of the finished signals below.
    p.frames(200);
    EXPECT_FLOAT_EQ(p.gear->position().y, 5.0f);
    EXPECT_EQ(p.manager->gear_flag, 0) << "the stopped clip never reached its end call";
    const std::vector<std::string> expect{"started Gear", "started Door", "started Lift", "finished Lift",
                                          "finished Door"};
    EXPECT_EQ(p.log, expect);
}

TEST(AnimationSideBySide, TwoPlayersRunIndependently) {
    Plane p;
    auto* second = p.root->add<AnimationPlayer>("Second");
    second->add_animation("Door", Plane::door_clip());
    second->play("Door");
    p.player->play("Gear");
    p.frames(30);
    // Resets the clip's playback position but not the pose, so the gear stays at y = 1 while the
    // second player carries on.
    p.player->stop();
    p.frames(30);
    EXPECT_TRUE(second->is_playing());
    EXPECT_NEAR(p.door->position().z, -2.0, 0.05);
    EXPECT_NEAR(p.gear->position().y, 1.0, 0.05) << "stopped where it was";
}

// --- direction and speed -------------------------------------------------------------------

struct SpeedCase {
    const char* what;
    // The two rates multiply. The speed field below reaches only the forward call, so a backward
    // case is set by speed_scale alone.
    double speed_scale;
    double speed;
    bool backwards;
    // The Gear clip lasts 1 s, so this is 60 / (speed_scale * speed); at 0.3 that gives 200.
    int frames_to_finish;  // at 60 frames per second
    // Also picks the expected flag: above 1 means the run ended at the key that raises the gear,
    // otherwise at the one that lowers it.
    float end_y;
};

class AnimationSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(AnimationSpeed, RunsAtItsSpeedInItsDirectionAndFinishesAtTheFarEnd) {
    const auto& c = GetParam();
    Plane p;
    p.player->set_speed_scale(c.speed_scale);
    // A clip that has not played yet starts backward from its end, so y runs from 2 down to 0. In
    // the forward call, -1 fills the blend argument to reach the speed.
    if (c.backwards)
        p.player->play_backwards("Gear");
    else
        p.player->play("Gear", -1, c.speed);
    int frames = 0;
    // The cap keeps a clip that never finishes from hanging the test; the frame count check then
    // fails instead.
    while (p.player->is_playing() && frames < 1000) {
        p.frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, c.frames_to_finish, 1) << c.what;
    EXPECT_FLOAT_EQ(p.gear->position().y, c.end_y) << c.what;
    EXPECT_EQ(p.log.back(), "finished Gear") << c.what;
    EXPECT_EQ(p.manager->gear_flag, c.end_y > 1 ? 1 : 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationSpeed,
                         ::testing::Values(SpeedCase{"forward", 1.0, 1.0, false, 60, 2.0f},
                                           SpeedCase{"double speed", 1.0, 2.0, false, 30, 2.0f},
                                           SpeedCase{"player at half speed", 0.5, 1.0, false, 120, 2.0f},
                                           SpeedCase{"backwards", 1.0, 1.0, true, 60, 0.0f},
                                           SpeedCase{"gear speed 0.3 backwards", 0.3, 1.0, true, 200, 0.0f}));

TEST(AnimationDirection, AFinishedClipPlaysBackFromItsEndAndAgainForward) {
    Plane p;
    p.player->play("Gear");
    p.frames(61);
    // Must hold before going on: the flag starts at 0, so the 0 expected later would prove nothing
    // if it had never been 1.
    ASSERT_EQ(p.manager->gear_flag, 1);
    p.player->play_backwards("Gear");
    p.frames(30);
    EXPECT_NEAR(p.gear->position().y, 1.0, 0.05) << "ran back from the end, not jumped to 0";
    p.frames(31);
    EXPECT_FLOAT_EQ(p.gear->position().y, 0.0f);
    EXPECT_EQ(p.manager->gear_flag, 0) << "the call at 0 fires on the way back";
    p.player->play("Gear");
    // One frame from 0 gives y = 2 / 60. A clip still standing at its end would show 2 instead.
    p.frames(1);
    EXPECT_NEAR(p.gear->position().y, 2.0 / 60, 1e-3) << "forward again from 0";
}

TEST(AnimationDirection, StopWithoutResetResumesAndSeekMovesTheClip) {
    Plane p;
    p.player->play("Door");
    p.frames(30);
    // With false the clip keeps its position of 0.5 s. The 30 idle frames add nothing, and the
    // next play() goes on to 1 s, where z is -2.
    p.player->stop(false);
    p.frames(30);
    EXPECT_NEAR(p.door->position().z, -1.0, 0.05);
    p.player->play("Door");
    p.frames(30);
    EXPECT_NEAR(p.door->position().z, -2.0, 0.05) << "resumed where it stopped";
    // With true the pose is applied at once, without a frame: z = -4 * 1.75 / 2 = -3.5, and 1.75
    // lies past the step key at 1.5, so the door is hidden.
    p.player->seek(1.75, true);
    EXPECT_NEAR(p.door->position().z, -3.5, 1e-3);
    EXPECT_FALSE(p.door->visible());
    EXPECT_DOUBLE_EQ(p.player->current_animation_position(), 1.75);
    EXPECT_DOUBLE_EQ(p.player->current_animation_length(), 2.0);
    p.player->stop();
    p.player->play("Door");
    EXPECT_DOUBLE_EQ(p.player->animation_position("Door"), 0.0) << "a reset stop starts afresh";
}

TEST(AnimationLoop, ALoopWrapsCallsItsKeyOncePerTurnAndNeverFinishes) {
    Plane p;
    p.player->play("Spin");
    // 140 / 60 is 2.33 s: the calls at 0.5 and 1.5 have passed, the one at 2.5 has not, and x
    // stands at a third of the way.
    p.frames(140);  // 2 1/3 turns
    EXPECT_TRUE(p.player->is_playing());
    EXPECT_NEAR(p.flap->position().x, 3.33, 0.2);
    EXPECT_EQ(p.manager->calls, (std::vector<std::string>{"tick:[7]", "tick:[7]"}));
    EXPECT_EQ(p.log, (std::vector<std::string>{"started Spin"})) << "no second start, no finish";
    p.player->play_backwards("Spin");  // playing already: only turns round
    // From 0.33 back by 1.5 gives -1.17, which wraps to 0.83, so x is 8.33. The path runs 0.33 to
    // 0, then 1 to 0, then 1 to 0.83, and crosses 0.5 once, in the middle stretch.
    p.frames(90);                      // 1.5 s back from 1/3
    EXPECT_TRUE(p.player->is_playing());
    EXPECT_NEAR(p.flap->position().x, 8.33, 0.2) << "backwards through the wrap";
    EXPECT_EQ(p.manager->calls.size(), 3u) << "passed 0.5 once on the way back";
}

// --- method tracks and their targets ---------------------------------------------------------

TEST(AnimationMethods, EveryCallIsReportedAndAnUnknownTargetWarnsOnce) {
    Plane p;
    auto a = std::make_shared<Animation>();
    a->set_length(0.5);
    int m = a->add_method_track("Gear");  // a plain Node3D: nothing to call
    a->add_method_key(m, 0.1, "spin", Value::array({1, "x"}));
    a->add_method_key(m, 0.2, "spin");
    p.player->add_animation("Calls", a);
    std::vector<std::string> seen;
    // The signal comes even though the target cannot take the call. A key added without arguments
    // arrives as an empty array, printed "[]", and not as null.
    p.player->method_called.connect([&](Node* n, std::string name, Value args) {
        seen.push_back((n ? n->name() : "null") + "." + name + args.dump());
    });
    orvtest::LogCapture logs;
    p.player->play("Calls");
    p.frames(40);
    EXPECT_EQ(seen, (std::vector<std::string>{"Gear.spin[1,\"x\"]", "Gear.spin[]"}));
    // Both keys fail on the same target, but the warning is logged for the first alone, so a
    // looping clip does not flood the log.
    EXPECT_EQ(logs.count_containing("cannot call 'spin'"), 1u);
}

TEST(AnimationMethods, KeysAtTheStartFireOnceAndSeekFiresNone) {
    Plane p;
    p.player->play("Gear");
    p.frames(2);
    EXPECT_EQ(p.manager->calls, (std::vector<std::string>{"_gear_is_down"}));
    // Jumps to just before the end. The next frame reaches 1.007 s and crosses the key at 1.0. Had
    // the seek itself fired keys, the list would hold more than these two calls.
    p.player->seek(0.99);
    p.frames(1);
    EXPECT_EQ(p.manager->calls, (std::vector<std::string>{"_gear_is_down", "_gear_is_up"}));
}

// --- clocks ---------------------------------------------------------------------------------

TEST(AnimationClock, PhysicsModeAdvancesInTicksAndManualOnlyOnRequest) {
    Plane p;
    p.player->set_process_mode(AnimationPlayer::ProcessMode::Physics);
    p.player->play("Door");
    // One long frame is split into ticks of 1/60 s, and the clip moves on by 0.1 s in total: z =
    // -4 * 0.1 / 2 = -0.2.
    p.tree.iteration(0.1);  // 6 ticks in one frame
    EXPECT_NEAR(p.door->position().z, -0.2, 1e-3);
    p.frames(24);
    EXPECT_NEAR(p.door->position().z, -1.0, 1e-3);
    // Changing the clock while a clip plays keeps its position: the 30 frames leave it at 0.5 s,
    // and advance(0.5) takes it to 1 s.
    p.player->set_process_mode(AnimationPlayer::ProcessMode::Manual);
    p.frames(30);
    EXPECT_NEAR(p.door->position().z, -1.0, 1e-3);
    p.player->advance(0.5);
    EXPECT_NEAR(p.door->position().z, -2.0, 1e-3);
}

TEST(AnimationClock, BlendEasesFromThePoseTheTargetsHad) {
    Plane p;
    // Set before play(), because the blend starts from the pose the target already has; the clip's
    // own first key would put y at 0.
    p.gear->set_position({0, 10, 0});
    p.player->play("Gear", 0.5);
    p.player->advance(0.25);  // the clip says 0.5, half blended from 10
    EXPECT_NEAR(p.gear->position().y, 5.25, 1e-3);
    p.player->advance(0.25);
    EXPECT_NEAR(p.gear->position().y, 1.0, 1e-3) << "fully the clip's own value after the blend";
}

TEST(AnimationErrors, UnknownClipLogsAndChangesNothing) {
    Plane p;
    orvtest::LogCapture logs;
    p.player->play("Gear");
    // The failed call must not disturb the clip that is already playing.
    p.player->play("Nope");
    EXPECT_EQ(p.player->playing_animations(), (std::vector<std::string>{"Gear"}));
    EXPECT_TRUE(logs.contains("no animation named 'Nope'"));
}

// --- scene files ------------------------------------------------------------------------------

class AnimationSceneFile : public ::testing::Test {
protected:
    void SetUp() override {
        register_engine_classes();
        // The scene text names "Manager" as a node type, so the class has to be registered before
        // the scene is instantiated.
        ClassDB::get().register_class<Manager>();
        // Resource paths resolve against the temporary directory, so "Anim/Door" finds the file
        // the test writes there.
        content().set_roots({dir.str()});
        // Loaded resources are cached by the shared store. Clearing it here and again in TearDown
        // keeps a clip from one test from answering for the same path in another.
        resources().clear();
    }
    void TearDown() override { resources().clear(); }
    orvtest::TempDir dir;
};

TEST_F(AnimationSceneFile, ClipsComeFromFilesOrInlineAndAutoplayStartsOne) {
    // The two tracks use different spellings that must both load: "Door:position" with [time,
    // value] pairs, and a separate "property" with t and v objects.
    dir.write("Anim/Door.anim.json", R"({
      "length": 1, "tracks": [
        {"type": "property", "path": "Door:position", "keys": [[0, [0, 0, 0]], [1, [0, 0, -2]]]},
        {"type": "property", "path": "Door", "property": "visible", "interp": "step",
         "keys": [{"t": 0, "v": true}, {"t": 1, "v": false}]}]})");
    auto packed = PackedScene::from_text(R"({
      "name": "Plane", "type": "Node3D", "children": [
        {"name": "Door", "type": "Node3D"},
        {"name": "Gear", "type": "Node3D"},
        {"name": "AnimManager", "type": "Manager"},
        {"name": "AnimationPlayer", "type": "AnimationPlayer", "props": {
          "autoplay": "Idle", "process_mode": "physics", "speed_scale": 2,
          "animations": {
            "Door": "Anim/Door",
            "Idle": {"length": 0.5, "loop": true, "tracks": [
               {"type": "transform", "path": "Gear", "rotation_degrees": [{"t": 0, "v": [0, 0, 0]}, {"t": 0.5, "v": [0, 90, 0]}]},
               {"type": "method", "path": "AnimManager", "keys": [{"t": 0.25, "method": "_gear_is_up"}]}]}}}}
      ]})",
                                         "plane");
    ASSERT_NE(packed, nullptr);
    SceneTree tree;
    tree.change_scene_to_now(packed->instantiate());
    auto* player = tree.current_scene()->get_node_as<AnimationPlayer>("AnimationPlayer");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->get_animation_list(), (std::vector<std::string>{"Door", "Idle"}));
    // Autoplay has started the clip on entering the tree, before any frame, so Idle and Door count
    // the same ticks from here on.
    EXPECT_EQ(player->current_animation(), "Idle");
    EXPECT_EQ(player->process_mode(), AnimationPlayer::ProcessMode::Physics);
    player->play("Door");
    for (int i = 0; i < 12; ++i) tree.iteration(1.0 / 60);  // 12 ticks at speed 2: 0.4 s of clip
    auto* door = tree.current_scene()->get_node_as<Node3D>("Door");
    auto* gear = tree.current_scene()->get_node_as<Node3D>("Gear");
    // At 0.4 s Door is at -2 * 0.4 = -0.8, and Idle has turned 90 * 0.4 / 0.5 = 72 degrees and
    // passed its call at 0.25.
    EXPECT_NEAR(door->position().z, -0.8, 1e-3);
    EXPECT_TRUE(door->visible());
    EXPECT_NEAR(gear->rotation_degrees().y, 72.0, 1e-2);
    EXPECT_EQ(tree.current_scene()->get_node_as<Manager>("AnimManager")->gear_flag, 1);
    // Brings the total to 32 ticks, or 1.07 s of clip, just past Door's end and its step key at 1.
    for (int i = 0; i < 20; ++i) tree.iteration(1.0 / 60);
    EXPECT_FALSE(door->visible());
    EXPECT_FALSE(player->is_playing_animation("Door"));
}

TEST_F(AnimationSceneFile, ABadClipIsReportedAndSkipped) {
    orvtest::LogCapture logs;
    auto a = Animation::from_value(Value::parse(R"({"tracks": [{"type": "wiggle", "path": "X"}]})"), "bad");
    EXPECT_EQ(a, nullptr);
    EXPECT_TRUE(logs.contains("unknown track type 'wiggle'"));
    EXPECT_EQ(resources().load<Animation>("Anim/Missing"), nullptr);
    auto round = Animation::from_value(Plane::door_clip()->to_value());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->to_value(), Plane::door_clip()->to_value()) << "written and read back unchanged";
    // Checks the meaning of what was read back as well as its text: the keys go in as degrees, and
    // half way from 0 to 90 about x must be a turn of 45. Track 0 is the transform track because
    // gear_clip() adds it first.
    auto turned = Animation::from_value(Plane::gear_clip()->to_value());
    ASSERT_NE(turned, nullptr);
    ASSERT_EQ(turned->tracks().size(), 2u);
    const glm::quat q = sample_quat(turned->tracks()[0].rotation, 0.5, Interpolation::Linear);
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 45.0, 1e-3);
}

}  // namespace
