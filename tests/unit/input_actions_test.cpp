// The action state: edges seen once per kind of update, several sources on one
// action, pad axes, code presses, key repeats and the raw key/button/touch state.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "orv/input.h"
#include "orv/scene_tree.h"
#include "test_support.h"

namespace {

using orv::ActionBinding;
using orv::ActionDef;
using orv::FrameClock;
using orv::Input;
using orv::InputEvent;
using orv::InputEventType;

const int kG = orv::key_from_name("G");
const int kH = orv::key_from_name("H");
const int kB = orv::key_from_name("B");
const int kA = orv::key_from_name("A");
const int kLeft = orv::key_from_name("Left");
const int kLeftX = orv::pad_axis_from_name("leftx");
const int kLeftY = orv::pad_axis_from_name("lefty");
const int kButtonX = orv::pad_button_from_name("x");

InputEvent key(int code, bool pressed, bool echo = false) {
    InputEvent e;
    e.type = InputEventType::Key;
    e.keycode = code;
    e.pressed = pressed;
    e.echo = echo;
    return e;
}

InputEvent pad_button(int device, int button, bool pressed) {
    InputEvent e;
    e.type = InputEventType::PadButton;
    e.device = device;
    e.button = button;
    e.pressed = pressed;
    return e;
}

InputEvent pad_axis(int device, int axis, float value) {
    InputEvent e;
    e.type = InputEventType::PadAxis;
    e.device = device;
    e.axis = axis;
    e.axis_value = value;
    return e;
}

ActionBinding bind(ActionBinding::Kind kind, int code, int sign = 1) {
    ActionBinding b;
    b.kind = kind;
    b.code = code;
    b.axis_sign = sign;
    return b;
}

// A clock and an action map with a few actions, stepped like the tree steps it.
struct Rig {
    FrameClock clock;
    Input input{clock};
    Rig() {
        input.add_action({"gear", 0.5f, {bind(ActionBinding::Kind::Key, kG)}});
        input.add_action({"left",
                          0.2f,
                          {bind(ActionBinding::Kind::Key, kLeft), bind(ActionBinding::Kind::Key, kA),
                           bind(ActionBinding::Kind::PadAxis, kLeftX, -1)}});
        input.add_action({"right", 0.2f, {bind(ActionBinding::Kind::PadAxis, kLeftX, 1)}});
        input.add_action({"brake",
                          0.5f,
                          {bind(ActionBinding::Kind::Key, kB), bind(ActionBinding::Kind::PadButton, kButtonX),
                           bind(ActionBinding::Kind::MouseButton, 1)}});
    }
    // What a node would see of `action` right now: P just pressed, R just
    // released, B both, '.' neither.
    char look(const std::string& action) const {
        const bool p = input.is_action_just_pressed(action), r = input.is_action_just_released(action);
        return p && r ? 'B' : p ? 'P' : r ? 'R' : '.';
    }
};

// One frame of the loop: `before` is fed as key events between frames ('p'
// press, 'r' release); `in_tick` is done from code during the first physics
// tick and `in_frame` during the frame update, each after that pass looked.
struct FrameStep {
    FrameStep(std::string before_, int ticks_, std::string in_tick_ = "", std::string in_frame_ = "")
        : before(std::move(before_)),
          ticks(ticks_),
          in_tick(std::move(in_tick_)),
          in_frame(std::move(in_frame_)) {}
    std::string before;
    int ticks;
    std::string in_tick;
    std::string in_frame;
};

void apply_code(Input& in, const std::string& ops) {
    for (char c : ops) {
        if (c == 'p')
            in.action_press("gear");
        else
            in.action_release("gear");
    }
}

// Runs the frames and returns what the passes saw: per frame the ticks' looks,
// '|', the frame update's look, then a space.
std::string run_frames(const std::vector<FrameStep>& frames) {
    Rig rig;
    std::string seen;
    for (const auto& f : frames) {
        for (char c : f.before) rig.input.parse_event(key(kG, c == 'p'));
        for (int t = 0; t < f.ticks; ++t) {
            ++rig.clock.physics_ticks;
            rig.clock.in_physics = true;
            seen += rig.look("gear");
            if (t == 0) apply_code(rig.input, f.in_tick);
            rig.clock.in_physics = false;
        }
        seen += '|';
        ++rig.clock.frames;
        seen += rig.look("gear");
        apply_code(rig.input, f.in_frame);
        seen += ' ';
    }
    return seen;
}

struct EdgeCase {
    const char* name;
    std::vector<FrameStep> frames;
    const char* expected;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class InputEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(InputEdges, EachEdgeIsSeenByTheNextTickAndTheNextFrameOnly) {
    EXPECT_EQ(run_frames(GetParam().frames), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Input, InputEdges,
    ::testing::Values(
        EdgeCase{"press_one_tick", {{"p", 1}, {"", 1}}, "P|P .|. "},
        EdgeCase{"press_no_tick", {{"p", 0}, {"", 1}, {"", 1}}, "|P P|. .|. "},
        EdgeCase{"press_three_ticks", {{"p", 3}, {"", 3}}, "P..|P ...|. "},
        EdgeCase{"release_one_tick", {{"p", 1}, {"r", 1}, {"", 1}}, "P|P R|R .|. "},
        EdgeCase{"release_three_ticks", {{"p", 3}, {"r", 3}, {"", 3}}, "P..|P R..|R ...|. "},
        // Press and release in frames without ticks: the next tick sees both edges.
        EdgeCase{"tap_across_tickless_frames", {{"p", 0}, {"r", 0}, {"", 1}, {"", 1}}, "|P |R B|. .|. "},
        // A tap between two frames is not lost.
        EdgeCase{"tap_between_frames", {{"pr", 1}, {"", 1}}, "B|B .|. "},
        EdgeCase{"code_press_in_frame", {{"", 1, "", "p"}, {"", 1}, {"", 1}}, ".|. P|P .|. "},
        EdgeCase{"code_press_in_frame_then_no_tick", {{"", 1, "", "p"}, {"", 0}, {"", 2}}, ".|. |P P.|. "},
        EdgeCase{"code_press_in_first_of_three_ticks", {{"", 3, "p", ""}, {"", 3}}, ".P.|P ...|. "},
        // A code press and release in the following frame's first tick: that
        // frame update sees both edges.
        EdgeCase{"code_release_in_tick", {{"", 1, "", "p"}, {"", 2, "r", ""}, {"", 1}}, ".|. PR|B .|. "}),
    [](const auto& info) { return std::string(info.param.name); });

// Every placement of a press over every mix of 0, 1 and 3 ticks per frame:
// exactly one tick and exactly one frame update see it.
TEST(InputEdgesExhaustive, EveryTickPatternSeesAPressOnceInEachKind) {
    const int options[] = {0, 1, 3};
    for (int a : options)
        for (int b : options)
            for (int c : options)
                for (int where = 0; where < 3; ++where) {
                    std::vector<FrameStep> frames = {{"", a}, {"", b}, {"", c}, {"", 1}};
                    if (where == 0)
                        frames[0].before = "p";
                    else if (where == 1)
                        frames[0].in_frame = "p";
                    else if (a > 0)
                        frames[0].in_tick = "p";
                    else
                        continue;
                    const std::string seen = run_frames(frames);
                    size_t in_ticks = 0, in_frames = 0;
                    bool after_bar = false;
                    for (char ch : seen) {
                        if (ch == '|')
                            after_bar = true;
                        else if (ch == ' ')
                            after_bar = false;
                        else if (ch == 'P')
                            (after_bar ? in_frames : in_ticks)++;
                    }
                    SCOPED_TRACE(seen);
                    EXPECT_EQ(in_ticks, 1u) << a << b << c << " where " << where;
                    EXPECT_EQ(in_frames, 1u) << a << b << c << " where " << where;
                }
}

TEST(InputSources, ActionStaysHeldUntilTheLastSourceLetsGo) {
    Rig rig;
    auto& in = rig.input;
    in.parse_event(key(kA, true));
    in.parse_event(key(kLeft, true));
    in.parse_event(key(kA, false));
    ++rig.clock.frames;
    EXPECT_TRUE(in.is_action_pressed("left"));
    EXPECT_TRUE(in.is_action_just_pressed("left"));
    EXPECT_FALSE(in.is_action_just_released("left"));

    in.parse_event(key(kLeft, false));
    ++rig.clock.frames;
    EXPECT_FALSE(in.is_action_pressed("left"));
    EXPECT_TRUE(in.is_action_just_released("left"));
    EXPECT_FLOAT_EQ(in.get_action_strength("left"), 0.0f);
}

TEST(InputSources, StrengthIsTheLargestOfTheHoldingSources) {
    Rig rig;
    auto& in = rig.input;
    in.parse_event(pad_axis(0, kLeftX, -0.6f));  // 0.5 past a 0.2 deadzone
    EXPECT_FLOAT_EQ(in.get_action_strength("left"), 0.5f);
    in.parse_event(key(kA, true));
    EXPECT_FLOAT_EQ(in.get_action_strength("left"), 1.0f);
    in.parse_event(key(kA, false));
    EXPECT_TRUE(in.is_action_pressed("left"));
    EXPECT_FLOAT_EQ(in.get_action_strength("left"), 0.5f);
    in.parse_event(pad_axis(0, kLeftX, 0.0f));
    EXPECT_FALSE(in.is_action_pressed("left"));
}

// A key of an action with a key ramp: pressed at once, its strength rising
// tick by tick to full; other sources of the same action are not ramped.
TEST(InputKeyRamp, AKeyRisesToFullStrengthOverTheRampWhileOtherSourcesDoNot) {
    FrameClock clock;
    Input in(clock);
    ActionDef def{"left",
                  0.2f,
                  {bind(ActionBinding::Kind::Key, kLeft), bind(ActionBinding::Kind::PadAxis, kLeftX, -1)}};
    def.key_ramp = 0.1f;  // six physics ticks
    in.add_action(def);
    in.add_action({"gear", 0.5f, {bind(ActionBinding::Kind::Key, kG)}});
    const auto tick = [&] {
        ++clock.physics_ticks;
        clock.in_physics = true;
    };
    const auto between = [&] { clock.in_physics = false; };

    tick();
    between();
    in.parse_event(key(kLeft, true));
    in.parse_event(key(kG, true));
    EXPECT_TRUE(in.is_action_pressed("left")) << "pressed from the first moment";
    EXPECT_NEAR(in.get_action_strength("left"), 1.0f / 6.0f, 1e-6) << "what the next tick will read";
    EXPECT_FLOAT_EQ(in.get_action_strength("gear"), 1.0f) << "an action without a ramp is full at once";
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        tick();
        seen.push_back(in.get_action_strength("left"));
        between();
    }
    const std::vector<float> rise = {1 / 6.f, 2 / 6.f, 3 / 6.f, 4 / 6.f, 5 / 6.f, 1, 1, 1};
    for (size_t i = 0; i < rise.size(); ++i) EXPECT_NEAR(seen[i], rise[i], 1e-6) << "tick " << i;

    // Let go and press again: the rise starts over.
    in.parse_event(key(kLeft, false));
    EXPECT_FLOAT_EQ(in.get_action_strength("left"), 0.0f);
    in.parse_event(key(kLeft, true));
    tick();
    EXPECT_NEAR(in.get_action_strength("left"), 1.0f / 6.0f, 1e-6);
    // A key repeat changes nothing.
    in.parse_event(key(kLeft, true, true));
    EXPECT_NEAR(in.get_action_strength("left"), 1.0f / 6.0f, 1e-6);
    between();

    // A stick on the same action counts fully; the larger of the two wins.
    in.parse_event(pad_axis(0, kLeftX, -0.6f));  // 0.5 past the deadzone
    EXPECT_FLOAT_EQ(in.get_action_strength("left"), 0.5f);
    for (int i = 0; i < 6; ++i) {
        tick();
        between();
    }
    EXPECT_FLOAT_EQ(in.get_action_strength("left"), 1.0f);
    // Code presses are what a program asks for, never ramped.
    in.parse_event(key(kLeft, false));
    in.parse_event(pad_axis(0, kLeftX, 0.0f));
    in.action_press("left", 0.7f);
    EXPECT_FLOAT_EQ(in.get_action_strength("left"), 0.7f);
    in.release_all();
    EXPECT_FLOAT_EQ(in.get_action_strength("left"), 0.0f);
}

// One reading of an action gives what the four separate queries give, in
// physics ticks and in frame updates, through presses, releases, a ramped
// key, a stick, a code press and for an action nobody defined.
TEST(InputReading, OneReadingGivesWhatTheFourQueriesGive) {
    Rig rig;
    // Found before the map changed: reads as released from then on.
    const Input::ActionRef stale = rig.input.action_ref("gear");
    ActionDef ramped{"ramped", 0.2f, {bind(ActionBinding::Kind::Key, kH)}};
    ramped.key_ramp = 0.1f;
    rig.input.add_action(ramped);
    const char* const names[] = {"gear", "left", "right", "brake", "ramped", "nobody's"};
    // The same actions found once and read together, with the stale one and
    // one never found among them.
    std::vector<Input::ActionRef> refs;
    for (const char* name : names) refs.push_back(rig.input.action_ref(name));
    refs.push_back(stale);
    refs.push_back(Input::ActionRef{});
    const std::vector<std::function<void(Input&)>> steps = {
        [](Input& in) { in.parse_event(key(kG, true)); },
        [](Input&) {},
        [](Input& in) { in.parse_event(key(kH, true)); },
        [](Input& in) { in.parse_event(pad_axis(0, kLeftX, -0.6f)); },
        [](Input& in) {
            in.parse_event(key(kG, false));
            in.action_press("brake", 0.4f);
        },
        [](Input& in) { in.parse_event(pad_axis(0, kLeftX, 0.7f)); },
        [](Input& in) {
            in.parse_event(key(kG, true));
            in.parse_event(key(kG, false));
            in.action_release("brake");
        },
        [](Input& in) { in.release_all(); },
    };
    int checked = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i](rig.input);
        for (bool tick : {true, false}) {
            if (tick)
                ++rig.clock.physics_ticks;
            else
                ++rig.clock.frames;
            rig.clock.in_physics = tick;
            std::vector<Input::ActionReading> together(refs.size());
            rig.input.read_actions(refs.data(), refs.size(), together.data());
            for (size_t a = 0; a < refs.size(); ++a) {
                SCOPED_TRACE("together " + std::to_string(a) + " step " + std::to_string(i) +
                             (tick ? " tick" : " frame"));
                const Input::ActionReading one = rig.input.read_action(refs[a]);
                const Input::ActionReading by_name =
                    a < std::size(names) ? rig.input.read_action(names[a]) : Input::ActionReading{};
                for (const Input::ActionReading& r : {one, by_name}) {
                    EXPECT_EQ(together[a].pressed, r.pressed);
                    EXPECT_EQ(together[a].just_pressed, r.just_pressed);
                    EXPECT_EQ(together[a].just_released, r.just_released);
                    EXPECT_EQ(together[a].strength, r.strength);
                }
            }
            for (const char* name : names) {
                SCOPED_TRACE(std::string(name) + " step " + std::to_string(i) + (tick ? " tick" : " frame"));
                const Input::ActionReading r = rig.input.read_action(name);
                EXPECT_EQ(r.pressed, rig.input.is_action_pressed(name));
                EXPECT_EQ(r.just_pressed, rig.input.is_action_just_pressed(name));
                EXPECT_EQ(r.just_released, rig.input.is_action_just_released(name));
                EXPECT_EQ(r.strength, rig.input.get_action_strength(name));
                checked += r.pressed || r.just_released;
            }
            rig.clock.in_physics = false;
        }
    }
    EXPECT_GT(checked, 10) << "the steps pressed and released actions";
}

TEST(InputSources, TwoPadsHoldTheSameButtonIndependently) {
    Rig rig;
    auto& in = rig.input;
    in.pad_connected(0, "Pad A");
    in.pad_connected(1, "Pad B");
    in.parse_event(pad_button(0, kButtonX, true));
    in.parse_event(pad_button(1, kButtonX, true));
    in.parse_event(pad_button(0, kButtonX, false));
    EXPECT_TRUE(in.is_action_pressed("brake"));
    // A pad that is unplugged sends no release: what it held lets go.
    in.pad_disconnected(1);
    EXPECT_FALSE(in.is_action_pressed("brake"));
    ASSERT_EQ(in.connected_pads().size(), 1u);
    EXPECT_EQ(in.connected_pads()[0].name, "Pad A");
}

struct AxisCase {
    float value;
    int sign;
    float deadzone;
    float strength;
};

void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << "value " << c.value << " sign " << c.sign << " deadzone " << c.deadzone;
}

class InputAxis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(InputAxis, StrengthIsRescaledFromTheDeadzone) {
    const auto& c = GetParam();
    EXPECT_NEAR(orv::axis_action_strength(c.value, c.sign, c.deadzone), c.strength, 1e-6);

    // The same through the action map: pressed exactly when the strength is above 0.
    FrameClock clock;
    Input in(clock);
    in.add_action({"roll", c.deadzone, {bind(ActionBinding::Kind::PadAxis, kLeftX, c.sign)}});
    in.parse_event(pad_axis(0, kLeftX, c.value));
    EXPECT_EQ(in.is_action_pressed("roll"), c.strength > 0.0f);
    EXPECT_NEAR(in.get_action_strength("roll"), c.strength, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Input, InputAxis,
                         ::testing::Values(AxisCase{0.1f, 1, 0.2f, 0.0f},    // inside
                                           AxisCase{0.2f, 1, 0.2f, 0.0f},    // on the edge
                                           AxisCase{0.6f, 1, 0.2f, 0.5f},    // halfway past it
                                           AxisCase{1.0f, 1, 0.2f, 1.0f},    // full travel
                                           AxisCase{1.5f, 1, 0.2f, 1.0f},    // over-range input
                                           AxisCase{-0.6f, -1, 0.2f, 0.5f},  // negative half
                                           AxisCase{-0.6f, 1, 0.2f, 0.0f},   // the other half
                                           AxisCase{0.5f, 1, 0.0f, 0.5f},    // no deadzone
                                           AxisCase{NAN, 1, 0.2f, 0.0f}));

TEST(InputAxisEdges, MovingWithinTheHalfMakesNoNewEdgeAndCrossingSwitchesActions) {
    Rig rig;
    auto& in = rig.input;
    in.parse_event(pad_axis(0, kLeftX, -0.9f));
    ++rig.clock.frames;
    EXPECT_TRUE(in.is_action_just_pressed("left"));
    in.parse_event(pad_axis(0, kLeftX, -0.5f));
    ++rig.clock.frames;
    EXPECT_TRUE(in.is_action_pressed("left"));
    EXPECT_FALSE(in.is_action_just_pressed("left"));
    in.parse_event(pad_axis(0, kLeftX, 0.8f));
    ++rig.clock.frames;
    EXPECT_TRUE(in.is_action_just_released("left"));
    EXPECT_TRUE(in.is_action_just_pressed("right"));
    EXPECT_NEAR(in.get_action_strength("right"), 0.75f, 1e-6);
}

TEST(InputCodePress, BehavesAsOneMoreSource) {
    Rig rig;
    auto& in = rig.input;
    in.action_press("brake", 0.3f);
    ++rig.clock.frames;
    EXPECT_TRUE(in.is_action_just_pressed("brake"));
    EXPECT_FLOAT_EQ(in.get_action_strength("brake"), 0.3f);

    in.parse_event(key(kB, true));
    ++rig.clock.frames;
    EXPECT_FALSE(in.is_action_just_pressed("brake"));
    EXPECT_FLOAT_EQ(in.get_action_strength("brake"), 1.0f);

    in.action_release("brake");  // the key still holds it
    ++rig.clock.frames;
    EXPECT_TRUE(in.is_action_pressed("brake"));
    EXPECT_FALSE(in.is_action_just_released("brake"));

    in.parse_event(key(kB, false));
    ++rig.clock.frames;
    EXPECT_TRUE(in.is_action_just_released("brake"));

    in.action_press("brake", 7.0f);
    EXPECT_FLOAT_EQ(in.get_action_strength("brake"), 1.0f);
    in.action_press("brake", -1.0f);  // a press at strength 0 still holds
    EXPECT_TRUE(in.is_action_pressed("brake"));
    EXPECT_FLOAT_EQ(in.get_action_strength("brake"), 0.0f);
}

TEST(InputCodePress, ActionEventsPressAndRelease) {
    Rig rig;
    InputEvent e;
    e.type = InputEventType::Action;
    e.action = "gear";
    e.pressed = true;
    e.strength = 0.4f;
    rig.input.parse_event(e);
    EXPECT_TRUE(rig.input.is_action_pressed("gear"));
    EXPECT_FLOAT_EQ(rig.input.get_action_strength("gear"), 0.4f);
    EXPECT_TRUE(rig.input.event_is_action_pressed(e, "gear"));
    EXPECT_FALSE(rig.input.event_is_action(e, "brake"));
    e.pressed = false;
    rig.input.parse_event(e);
    EXPECT_FALSE(rig.input.is_action_pressed("gear"));
}

TEST(InputEcho, KeyRepeatsMakeNoEdges) {
    Rig rig;
    auto& in = rig.input;
    in.parse_event(key(kG, true));
    ++rig.clock.frames;
    EXPECT_TRUE(in.is_action_just_pressed("gear"));
    for (int i = 0; i < 3; ++i) {
        in.parse_event(key(kG, true, true));
        ++rig.clock.frames;
        EXPECT_TRUE(in.is_action_pressed("gear"));
        EXPECT_FALSE(in.is_action_just_pressed("gear"));
    }
    // A repeat of a key never seen down presses nothing.
    in.parse_event(key(kB, true, true));
    EXPECT_FALSE(in.is_action_pressed("brake"));
    EXPECT_FALSE(in.is_key_pressed(kB));
}

struct EventMatchCase {
    const char* name;
    InputEvent event;
    const char* action;
    bool is_action;
    bool is_pressed;
};

void PrintTo(const EventMatchCase& c, std::ostream* os) { *os << c.name; }

class InputEventMatch : public ::testing::TestWithParam<EventMatchCase> {};

TEST_P(InputEventMatch, TellsWhetherAnEventIsTheAction) {
    Rig rig;
    const auto& c = GetParam();
    EXPECT_EQ(rig.input.event_is_action(c.event, c.action), c.is_action);
    EXPECT_EQ(rig.input.event_is_action_pressed(c.event, c.action), c.is_pressed);
}

INSTANTIATE_TEST_SUITE_P(
    Input, InputEventMatch,
    ::testing::Values(EventMatchCase{"key_down", key(kG, true), "gear", true, true},
                      EventMatchCase{"key_up", key(kG, false), "gear", true, false},
                      EventMatchCase{"key_echo", key(kG, true, true), "gear", true, false},
                      EventMatchCase{"other_key", key(kH, true), "gear", false, false},
                      EventMatchCase{"pad_button", pad_button(2, kButtonX, true), "brake", true, true},
                      EventMatchCase{"axis_bound_half", pad_axis(0, kLeftX, -0.7f), "left", true, true},
                      EventMatchCase{"axis_other_half", pad_axis(0, kLeftX, 0.7f), "left", false, false},
                      EventMatchCase{"axis_centre_releases", pad_axis(0, kLeftX, 0.0f), "left", true, false},
                      EventMatchCase{"axis_other_axis", pad_axis(0, kLeftY, -0.9f), "left", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputUnknown, UnknownActionsAnswerNothingAndLogOncePerName) {
    orvtest::LogCapture log;
    Rig rig;
    for (int frame = 0; frame < 5; ++frame) {
        ++rig.clock.frames;
        EXPECT_FALSE(rig.input.is_action_pressed("no_such"));
        EXPECT_FALSE(rig.input.is_action_just_pressed("no_such"));
        EXPECT_FALSE(rig.input.is_action_just_released("no_such"));
        EXPECT_EQ(rig.input.get_action_strength("no_such"), 0.0f);
        rig.input.action_press("no_such");
    }
    EXPECT_FALSE(rig.input.is_action_pressed("other"));
    EXPECT_EQ(log.count_containing("'no_such'"), 1u);
    EXPECT_EQ(log.count_containing("'other'"), 1u);
}

TEST(InputState, KeysButtonsTouchAccelerometerAndReleaseAll) {
    Rig rig;
    auto& in = rig.input;
    in.parse_event(key(kG, true));
    InputEvent mouse;
    mouse.type = InputEventType::MouseButton;
    mouse.button = 1;
    mouse.pressed = true;
    in.parse_event(mouse);
    InputEvent touch;
    touch.type = InputEventType::Touch;
    touch.finger = 2;
    touch.pressed = true;
    in.parse_event(touch);

    EXPECT_TRUE(in.is_key_pressed(kG));
    EXPECT_FALSE(in.is_key_pressed(kH));
    EXPECT_TRUE(in.is_mouse_button_pressed(1));
    EXPECT_TRUE(in.is_action_pressed("brake"));  // bound to mouse button 1
    EXPECT_TRUE(in.is_touch_down(2));
    EXPECT_FALSE(in.is_touch_down(0));

    touch.is_drag = true;
    touch.pressed = false;
    in.parse_event(touch);
    EXPECT_TRUE(in.is_touch_down(2)) << "a drag keeps the finger down";
    touch.is_drag = false;
    in.parse_event(touch);
    EXPECT_FALSE(in.is_touch_down(2));

    in.set_accelerometer(0.1f, -9.8f, 0.5f);
    EXPECT_FLOAT_EQ(in.accelerometer()[1], -9.8f);

    in.release_all();
    ++rig.clock.frames;
    EXPECT_FALSE(in.is_key_pressed(kG));
    EXPECT_FALSE(in.is_mouse_button_pressed(1));
    EXPECT_FALSE(in.is_action_pressed("gear"));
    EXPECT_TRUE(in.is_action_just_released("gear"));
    EXPECT_TRUE(in.is_action_just_released("brake"));
}

TEST(InputPads, ConnectingTwiceUpdatesTheNameAndDisconnectingRemoves) {
    FrameClock clock;
    Input in(clock);
    in.pad_connected(3, "Old");
    in.pad_connected(3, "Xbox Controller");
    in.pad_connected(5, "Other");
    ASSERT_EQ(in.connected_pads().size(), 2u);
    EXPECT_EQ(in.connected_pads()[0].name, "Xbox Controller");
    in.pad_disconnected(3);
    in.pad_disconnected(9);  // unknown: nothing happens
    ASSERT_EQ(in.connected_pads().size(), 1u);
    EXPECT_EQ(in.connected_pads()[0].device, 5);
}

}  // namespace

// Every action is found by its name however the name is given (a lasting
// string, a temporary one, the same characters elsewhere), names that share
// their first characters or differ only in length stay apart, and a changed
// action map is seen at the next look-up.
TEST(InputLookups, EveryNameFindsItsOwnActionAcrossMapChanges) {
    FrameClock clock;
    Input in(clock);
    std::vector<std::string> names;
    for (int len = 1; len <= 20; ++len) names.push_back(std::string(static_cast<size_t>(len), 'a'));
    for (int i = 0; i < 150; ++i) names.push_back("look_" + std::to_string(i));
    // More names than kept look-ups, with the same first eight characters and length.
    for (int i = 0; i < 150; ++i) names.push_back("prefix__" + std::to_string(1000 + i));
    for (const char* n :
         {"abcdefgh", "abcdefgi", "abcdefghijklmnop", "abcdefghijklmnoq", "abcdefghijklmnopq"})
        names.push_back(n);
    names.push_back(std::string("ab\0", 3));
    names.push_back(std::string("ab\0\0", 4));
    names.push_back("ab");
    for (const std::string& n : names) in.add_action(ActionDef{n, 0.5f, {}});
    // Every other action held, at a strength of its own.
    auto strength_of = [](size_t i) { return i % 2 ? 0.0f : static_cast<float>(i + 1) / 1000.0f; };
    for (size_t i = 0; i < names.size(); i += 2) in.action_press(names[i], strength_of(i));
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string copy(names[i].data(), names[i].size());  // other characters, same name
            EXPECT_EQ(in.is_action_pressed(names[i]), i % 2 == 0) << i;
            EXPECT_EQ(in.read_action(copy).strength, strength_of(i)) << i;
            EXPECT_EQ(in.get_action_strength(std::string(names[i])), strength_of(i)) << i;
        }
    }
    // A name asked for before it was an action, then added.
    EXPECT_FALSE(in.is_action_pressed("late"));
    in.add_action(ActionDef{"late", 0.5f, {}});
    in.action_press("late");
    EXPECT_TRUE(in.is_action_pressed("late"));
    // A new map: the old names are gone, the new ones found.
    ASSERT_TRUE(in.load_map_json(R"({"actions": {"ab": {"deadzone": 0.5, "events": []},
                                                 "fresh": {"deadzone": 0.5, "events": []}}})"));
    for (const std::string& n : names) {
        if (n == "ab") continue;
        EXPECT_FALSE(in.is_action_pressed(n)) << n;
    }
    EXPECT_FALSE(in.is_action_pressed("ab")) << "a new map starts released";
    in.action_press("fresh");
    in.action_press("ab", 0.25f);
    EXPECT_TRUE(in.is_action_pressed("fresh"));
    EXPECT_EQ(in.get_action_strength("ab"), 0.25f);
    EXPECT_FALSE(in.is_action_pressed("late"));
}

// A found action reads as its name reads, until the map changes: then it
// reads as released and a newly found one reads the action again.
TEST(InputLookups, FoundActionsReadAsTheirNameUntilTheMapChanges) {
    FrameClock clock;
    Input in(clock);
    in.add_action(ActionDef{"up", 0.5f, {bind(ActionBinding::Kind::Key, kA)}});
    in.add_action(ActionDef{"down", 0.5f, {}});
    const Input::ActionRef up = in.action_ref("up"), down = in.action_ref("down");
    const auto same = [&](const Input::ActionRef& ref, const std::string& name, const char* what) {
        const Input::ActionReading a = in.read_action(ref), b = in.read_action(name);
        EXPECT_EQ(a.pressed, b.pressed) << what;
        EXPECT_EQ(a.just_pressed, b.just_pressed) << what;
        EXPECT_EQ(a.just_released, b.just_released) << what;
        EXPECT_EQ(a.strength, b.strength) << what;
    };
    in.parse_event(key(kA, true));
    in.action_press("down", 0.4f);
    ++clock.physics_ticks;
    clock.in_physics = true;
    same(up, "up", "pressed, this tick");
    same(down, "down", "held by code");
    EXPECT_TRUE(in.read_action(up).just_pressed);
    ++clock.physics_ticks;
    same(up, "up", "held, a tick later");
    in.parse_event(key(kA, false));
    ++clock.physics_ticks;
    same(up, "up", "released");
    EXPECT_TRUE(in.read_action(up).just_released);
    // Unknown names read as released.
    EXPECT_FALSE(in.read_action(in.action_ref("sideways")).pressed);
    // An added action changes the map: the old ones read as released, new ones read again.
    in.add_action(ActionDef{"left", 0.5f, {}});
    EXPECT_NE(in.map_version(), up.version);
    EXPECT_FALSE(in.read_action(down).pressed);
    EXPECT_EQ(in.read_action(in.action_ref("down")).strength, 0.4f);
    // So does a new map.
    const Input::ActionRef down_now = in.action_ref("down");
    ASSERT_TRUE(in.load_map_json(R"({"actions": {"down": {"events": []}}})"));
    EXPECT_EQ(in.read_action(down_now).strength, 0.0f);
    in.action_press("down", 0.7f);
    EXPECT_EQ(in.read_action(down_now).strength, 0.0f) << "found in the old map";
    EXPECT_EQ(in.read_action(in.action_ref("down")).strength, 0.7f);
}
