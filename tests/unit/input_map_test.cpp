// Loading the action map: the format, malformed entries, and the game's own map.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "orv/input.h"
#include "orv/scene_tree.h"
#include "test_support.h"

namespace {

using orv::ActionBinding;
using orv::FrameClock;
using orv::Input;
using orv::InputEvent;
using orv::InputEventType;

// Feeds JSON text to Input's map loader and then asks the loaded map how it treats hand-built
// events, so both parsing and binding are tested without a device or window. Key and pad names are
// checked first, because the loader cases and the events both rely on those look-ups. A LogCapture
// opened before a load collects what the loader reports, which lets a test demand silence for good
// input and a telling message for bad. The last group loads the shipped map and holds it to rules
// of play, so editing that JSON can fail tests here.
const int kA = orv::key_from_name("A");
const int kB = orv::key_from_name("B");
const int kLeftX = orv::pad_axis_from_name("leftx");

TEST(InputKeyNames, NamesAreSdlsAndRoundTrip) {
    // Values as SDL defines them: letters and controls are their character,
    // the rest carry bit 30 over the scancode.
    struct Case {
        const char* name;
        int code;
    };
    // Left, for example, is 1073741824 + 80 = 1073741904, far above any character code, so the two
    // ranges cannot meet.
    const Case cases[] = {{"A", 'a'},
                          {"Space", ' '},
                          {"Return", '\r'},
                          {"Escape", 27},
                          {"Left", (1 << 30) | 80},
                          {"Keypad +", (1 << 30) | 87},
                          {"Left Shift", (1 << 30) | 225},
                          {"PageUp", (1 << 30) | 75},
                          {"F1", (1 << 30) | 58},
                          {"Keypad Enter", (1 << 30) | 88}};
    for (const auto& c : cases) {
        EXPECT_EQ(orv::key_from_name(c.name), c.code) << c.name;
        EXPECT_EQ(orv::key_name(c.code), c.name);
    }
    EXPECT_EQ(orv::key_from_name("a"), 'a') << "letters in either case";
    // Zero is the "no such key" result, and naming it gives empty text, so a failed look-up can be
    // passed on to key_name.
    EXPECT_EQ(orv::key_from_name("No Such Key"), 0);
    EXPECT_EQ(orv::key_from_name(""), 0);
    EXPECT_EQ(orv::key_name(0), "");
}

// Pad look-ups fail with -1 rather than 0, because 0 is a real code here: button "a" and axis
// "leftx" both have it.
TEST(InputKeyNames, PadNames) {
    EXPECT_EQ(orv::pad_button_from_name("a"), 0);
    EXPECT_EQ(orv::pad_button_from_name("dpleft"), 13);
    EXPECT_EQ(orv::pad_button_from_name("start"), 6);
    EXPECT_EQ(orv::pad_button_from_name("trigger"), -1);
    EXPECT_EQ(orv::pad_axis_from_name("leftx"), 0);
    EXPECT_EQ(orv::pad_axis_from_name("righttrigger"), 5);
    EXPECT_EQ(orv::pad_axis_from_name("x"), -1);
    // Names read back the way the map spells them; codes out of range have none.
    for (const char* b : {"a", "dpleft", "start", "leftshoulder", "rightstick"})
        EXPECT_EQ(orv::pad_button_name(orv::pad_button_from_name(b)), b);
    for (const char* a : {"leftx", "righty", "lefttrigger"})
        EXPECT_EQ(orv::pad_axis_name(orv::pad_axis_from_name(a)), a);
    // -1 is what a failed look-up returns, so naming its result must give empty text; 99 tries the
    // other end of the range.
    for (int bad : {-1, 99}) {
        EXPECT_EQ(orv::pad_button_name(bad), "");
        EXPECT_EQ(orv::pad_axis_name(bad), "");
    }
}

TEST(InputMapLoad, ReadsEveryKindOfEvent) {
    FrameClock clock;
    Input in(clock);
    orvtest::LogCapture log;
    ASSERT_TRUE(in.load_map_json(R"({"actions": {
        "left": {"deadzone": 0.25, "key_ramp": 0.3, "events": [{"key": "Left"}, {"key": "A"},
                 {"pad_axis": "leftx", "sign": -1}, {"pad_button": "dpleft"}, {"mouse_button": 1}]},
        "throttle": {"events": [{"pad_axis": "righttrigger"}]},
        "touch_only": {}
    }})"));
    EXPECT_TRUE(log.lines().empty());
    // An action with an empty body still counts: "touch_only" has no events, yet it is listed and
    // loads without a log line.
    EXPECT_EQ(in.action_names(), (std::vector<std::string>{"left", "throttle", "touch_only"}));

    struct Probe {
        InputEvent event;
        const char* action;
    };
    InputEvent k;
    k.type = InputEventType::Key;
    k.pressed = true;
    k.keycode = kA;
    InputEvent axis;
    axis.type = InputEventType::PadAxis;
    axis.axis = kLeftX;
    // The sign of the value matters: the binding has sign -1, so only a push to the negative side
    // counts as "left".
    axis.axis_value = -0.9f;
    InputEvent button;
    button.type = InputEventType::PadButton;
    button.button = orv::pad_button_from_name("dpleft");
    button.pressed = true;
    InputEvent mouse;
    mouse.type = InputEventType::MouseButton;
    // Mouse and pad buttons share the button field, so the event type alone tells mouse button 1
    // from pad button 1.
    mouse.button = 1;
    mouse.pressed = true;
    InputEvent trigger;
    trigger.type = InputEventType::PadAxis;
    trigger.axis = orv::pad_axis_from_name("righttrigger");
    // The map gives no sign for this axis, so the probe also shows that a positive value is
    // accepted by default.
    trigger.axis_value = 1.0f;
    // No event has been parsed at this point: event_is_action_pressed judges the event handed to
    // it against the bindings, not the stored input state.
    for (const Probe& p : {Probe{k, "left"}, Probe{axis, "left"}, Probe{button, "left"}, Probe{mouse, "left"},
                           Probe{trigger, "throttle"}})
        EXPECT_TRUE(in.event_is_action_pressed(p.event, p.action))
            << p.action << " type " << int(p.event.type);

    in.parse_event(axis);
    // Strength is rescaled so that it starts at 0 on the deadzone's edge and reaches 1 at full
    // travel: 0.65 / 0.75 is about 0.867 here.
    EXPECT_NEAR(in.get_action_strength("left"), (0.9f - 0.25f) / 0.75f, 1e-6)
        << "the file's deadzone applies";
    EXPECT_FLOAT_EQ(in.action_def("left")->key_ramp, 0.3f);
    EXPECT_FLOAT_EQ(in.action_def("throttle")->key_ramp, 0.0f) << "no ramp unless the file gives one";
}

struct BadEntryCase {
    const char* name;
    const char* action_json;  // the value of action "bad"
    bool action_kept;         // the action loads (with its good events) or is skipped
    // Compared only with zero, by trying key B, so a case that keeps a binding must keep one for
    // B.
    size_t bindings_kept;
    const char* log_fragment;
};

// googletest finds this by argument-dependent look-up, so it must stay in the same namespace as
// BadEntryCase; without it a failing case is printed as raw bytes.
void PrintTo(const BadEntryCase& c, std::ostream* os) { *os << c.name; }

class InputMapMalformed : public ::testing::TestWithParam<BadEntryCase> {};

TEST_P(InputMapMalformed, IsLoggedWithFileAndActionAndSkipped) {
    const auto& c = GetParam();
    // The bad action sits between two good ones, so "good" shows that earlier entries survive and
    // "after" that loading goes on. For "[1, 2]" the middle of the text reads "bad": [1, 2],
    // "after": and so on.
    const std::string text = std::string(R"({"actions": {"good": {"events": [{"key": "G"}]}, "bad": )") +
                             c.action_json + R"(, "after": {"events": [{"key": "H"}]}}})";
    FrameClock clock;
    Input in(clock);
    orvtest::LogCapture log;
    // A malformed action does not fail the load; the second argument is only the name expected in
    // the log line.
    ASSERT_TRUE(in.load_map_json(text, "maps/test_map.json"));
    EXPECT_TRUE(in.has_action("good"));
    EXPECT_TRUE(in.has_action("after")) << "entries after a bad one still load";
    EXPECT_EQ(in.has_action("bad"), c.action_kept);
    // Exactly one line means that each case may hold only one mistake, and the assertion stops the
    // test before lines()[0] is read from an empty list.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("maps/test_map.json")) << log.lines()[0];
    EXPECT_TRUE(log.contains("'bad'")) << log.lines()[0];
    EXPECT_TRUE(log.contains(c.log_fragment)) << log.lines()[0];
    if (c.action_kept) {
        // The good events of a partly bad action still work.
        InputEvent e;
        e.type = InputEventType::Key;
        e.keycode = kB;
        e.pressed = true;
        EXPECT_EQ(in.event_is_action_pressed(e, "bad"), c.bindings_kept > 0);
    }
}

// Two levels of damage are listed. A fault in the action's own fields drops the whole action,
// while a fault inside one event drops that event and keeps the rest, even if none are left, as in
// "key_not_text". A deadzone of 1.0 is refused because strength is divided by 1 - deadzone. The
// case names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Input, InputMapMalformed,
    ::testing::Values(
        BadEntryCase{"not_object", "[1, 2]", false, 0, "not an object"},
        BadEntryCase{"deadzone_text", R"({"deadzone": "big", "events": []})", false, 0, "deadzone"},
        BadEntryCase{"deadzone_one", R"({"deadzone": 1.0, "events": []})", false, 0, "deadzone"},
        BadEntryCase{"deadzone_negative", R"({"deadzone": -0.1})", false, 0, "deadzone"},
        BadEntryCase{"key_ramp_text", R"({"key_ramp": "slow", "events": [{"key": "B"}]})", false, 0,
                     "key_ramp"},
        BadEntryCase{"key_ramp_negative", R"({"key_ramp": -0.2, "events": [{"key": "B"}]})", false, 0,
                     "key_ramp"},
        BadEntryCase{"key_ramp_huge", R"({"key_ramp": 60, "events": [{"key": "B"}]})", false, 0, "key_ramp"},
        BadEntryCase{"events_not_list", R"({"events": {"key": "B"}})", false, 0, "not a list"},
        BadEntryCase{"unknown_field", R"({"event": [{"key": "B"}]})", false, 0, "unknown field 'event'"},
        BadEntryCase{"unknown_key", R"({"events": [{"key": "B"}, {"key": "Hyperspace"}]})", true, 1,
                     "Hyperspace"},
        BadEntryCase{"unknown_button", R"({"events": [{"key": "B"}, {"pad_button": "zz"}]})", true, 1,
                     "'zz'"},
        BadEntryCase{"unknown_axis", R"({"events": [{"pad_axis": "lefz"}, {"key": "B"}]})", true, 1,
                     "'lefz'"},
        BadEntryCase{"bad_sign", R"({"events": [{"pad_axis": "leftx", "sign": 2}, {"key": "B"}]})", true, 1,
                     "sign"},
        BadEntryCase{"sign_on_key", R"({"events": [{"key": "C", "sign": -1}, {"key": "B"}]})", true, 1,
                     "sign"},
        BadEntryCase{"two_sources", R"({"events": [{"key": "C", "pad_button": "a"}, {"key": "B"}]})", true, 1,
                     "exactly one"},
        BadEntryCase{"no_source", R"({"events": [{}, {"key": "B"}]})", true, 1, "exactly one"},
        BadEntryCase{"event_not_object", R"({"events": ["B", {"key": "B"}]})", true, 1, "not an object"},
        BadEntryCase{"key_not_text", R"({"events": [{"key": 66}]})", true, 0, "not a text"},
        BadEntryCase{"mouse_out_of_range", R"({"events": [{"mouse_button": 0}, {"key": "B"}]})", true, 1,
                     "mouse_button"},
        BadEntryCase{"event_field_typo", R"({"events": [{"pad_axis": "leftx", "sing": -1}, {"key": "B"}]})",
                     true, 1, "'sing'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the document itself is unusable, so the load returns false, unlike a single bad action, and
// the map loaded before must stay in force.
TEST(InputMapLoad, BrokenFilesFailAndKeepTheOldMap) {
    FrameClock clock;
    Input in(clock);
    ASSERT_TRUE(in.load_map_json(R"({"actions": {"keep": {"events": [{"key": "K"}]}}})"));
    const char* broken[] = {"", "{not json", "[]", R"({"actions": []})", R"({"controls": {}})"};
    for (const char* text : broken) {
        // A fresh capture for each text keeps a message from an earlier pass from satisfying the
        // check.
        orvtest::LogCapture log;
        EXPECT_FALSE(in.load_map_json(text, "broken.json")) << text;
        EXPECT_TRUE(log.contains("broken.json")) << text;
        EXPECT_TRUE(in.has_action("keep")) << text;
    }
    orvtest::LogCapture log;
    EXPECT_FALSE(in.load_map_file("/nonexistent/input_map.json"));
    EXPECT_TRUE(log.contains("/nonexistent/input_map.json"));
    EXPECT_TRUE(in.has_action("keep"));
}

TEST(InputMapLoad, ReloadingStartsEveryActionReleased) {
    FrameClock clock;
    Input in(clock);
    const std::string map = R"({"actions": {"gear": {"events": [{"key": "G"}]}}})";
    ASSERT_TRUE(in.load_map_json(map));
    // Pressed from code, with no key event behind it, so no key release will follow to clear it;
    // the reload has to do that even though the action keeps its name.
    in.action_press("gear");
    ASSERT_TRUE(in.load_map_json(map));
    EXPECT_FALSE(in.is_action_pressed("gear"));
}

// The game's own map.
class InputGameMap : public ::testing::Test {
protected:
    void SetUp() override {
        orvtest::LogCapture log;
        // A fatal failure in SetUp keeps the test body from running, so the tests below can count
        // on a loaded map.
        ASSERT_TRUE(in.load_map_file(orvtest::source_content_dir() + "/input_map.json"));
        // The streamed message is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
    // Must be declared before the Input, since members are built in order of declaration and the
    // Input is given this clock.
    FrameClock clock;
    Input in{clock};
};

// A name added here must have a key in the map and share no control with the others in the list.
const std::vector<std::string> kFlyingActions = {
    "left",   "right",    "up",       "down",    "brake",   "push",      "pushdw",  "pushUP",
    "pushDW", "flap_inc", "flap_dec", "gear",    "door",    "water",     "yawLeft", "yawRight",
    "look_L", "look_R",   "look_up",  "look_dw", "cam",     "cycleCam",  "Map",     "Time",
    "info",   "ADF",      "CPilot",   "hideUI",  "usingUI", "ui_cancel", "acel",    "desacel"};
// Checked for presence only, so these may use the same keys and buttons as flying actions.
const std::vector<std::string> kUiActions = {"ui_accept", "ui_up",         "ui_down",      "ui_left",
                                             "ui_right",  "ui_focus_next", "ui_focus_prev"};

TEST_F(InputGameMap, HasEveryActionTheGameUses) {
    for (const auto& names : {kFlyingActions, kUiActions})
        for (const auto& a : names) EXPECT_TRUE(in.has_action(a)) << a;
}

TEST_F(InputGameMap, EveryFlyingActionHasAKeyAndNoControlFliesTwoActions) {
    // A key, pad button or half of a pad axis may drive only one flying action.
    std::map<std::tuple<int, int, int>, std::string> owner;
    for (const auto& a : kFlyingActions) {
        const orv::ActionDef* def = in.action_def(a);
        ASSERT_NE(def, nullptr) << a;
        bool has_key = false;
        for (const auto& b : def->bindings) {
            has_key = has_key || b.kind == ActionBinding::Kind::Key;
            // The kind keeps button 0 apart from axis 0, and the sign lets two actions split one
            // stick: (PadAxis, 0, -1) and (PadAxis, 0, 1) are different controls.
            const auto control = std::make_tuple(static_cast<int>(b.kind), b.code, b.axis_sign);
            // emplace leaves an existing entry alone, so on a clash the iterator still names the
            // first owner. A control listed twice within one action fails too.
            auto [it, fresh] = owner.emplace(control, a);
            EXPECT_TRUE(fresh) << a << " and " << it->second << " share a control";
        }
        EXPECT_TRUE(has_key) << a << " cannot be done from the keyboard";
    }
}

TEST_F(InputGameMap, StickKeysRiseBrieflyAndOtherKeysActAtOnce) {
    // A key on the stick does not slam the controls, yet reaches full
    // strength within half a second; throttle, flap and camera keys act at once.
    for (const char* a : {"left", "right", "up", "down"}) {
        const orv::ActionDef* def = in.action_def(a);
        ASSERT_NE(def, nullptr) << a;
        // The lower bound also catches a missing key_ramp, which loads as 0.
        EXPECT_GT(def->key_ramp, 0.05f) << a;
        EXPECT_LE(def->key_ramp, 0.5f) << a;
    }
    for (const char* a :
         {"push", "pushdw", "pushUP", "pushDW", "flap_inc", "flap_dec", "brake", "gear", "cam"})
        EXPECT_EQ(in.action_def(a)->key_ramp, 0.0f) << a;
}

TEST_F(InputGameMap, AnalogControlsUseSmallDeadzones) {
    // Stick and trigger actions read their strength; a large deadzone would
    // waste half of the travel.
    for (const char* a : {"left", "right", "up", "down", "push", "pushdw"}) {
        const orv::ActionDef* def = in.action_def(a);
        ASSERT_NE(def, nullptr) << a;
        bool has_axis = false;
        for (const auto& b : def->bindings) has_axis = has_axis || b.kind == ActionBinding::Kind::PadAxis;
        EXPECT_TRUE(has_axis) << a;
        // At the limit of 0.25, a stick at 0.3 gives 0.05 / 0.75, about 0.07, so control starts
        // gently just past the edge.
        EXPECT_LE(def->deadzone, 0.25f) << a;
    }
}

}  // namespace
