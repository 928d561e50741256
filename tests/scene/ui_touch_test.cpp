// Touches through the whole input pipeline of a headless tree: scripts'
// _input first, then the GUI, which tracks each finger on its own (its press,
// its drags, its lift), and the fingers the input state knows to be down.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "orv/class_db.h"
#include "orv/content.h"
#include "orv/engine.h"
#include "orv/input.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/tilt_stand_in.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"
#include "orv/ui/range.h"
#include "test_support.h"

namespace {

// Takes every touch on the right of the screen before the GUI sees it, as a
// touch pad script does.
class TouchEater : public orv::Node {
    ORV_CLASS(TouchEater, orv::Node)
public:
    // Counts events, not fingers: one finger's press, drag and lift add three, which is what the
    // last case of the table expects.
    int eaten = 0;
    void _input(orv::InputEvent& e) override {
        // Each event is judged by its own position, not by where its finger went down. Covered
        // spans x 1600 to 1800, so its touches end here, while the other controls end at x 700 or
        // less and theirs pass through.
        if (e.type != orv::InputEventType::Touch || e.position.x < 1500) return;
        e.handled = true;
        ++eaten;
    }
};

// The points and `slider_at` below repeat these positions and sizes as numbers, so a control moved
// here must be moved there too. Covered must stay right of x 1500, the edge `TouchEater` tests.
constexpr const char* kPanel =
    R"({"name": "Phone", "type": "Control", "props": {"full_rect": true}, "children": [
  {"name": "Throttle", "type": "Button", "props": {"position": [100, 100], "size": [200, 100]}},
  {"name": "Flap", "type": "Button", "props": {"position": [500, 100], "size": [200, 100]}},
  {"name": "Slider", "type": "HSlider", "props": {"position": [100, 400], "size": [400, 40],
                                                    "min_value": 0, "max_value": 100}},
  {"name": "Covered", "type": "Button", "props": {"position": [1600, 100], "size": [200, 100]}}
]})";

// Points of the panel, in the design space.
constexpr glm::vec2 kThrottle{200, 150}, kFlap{600, 150}, kCovered{1700, 150}, kNowhere{900, 700};
// The track starts at x 100 and spreads the values 0 to 100 over 400 units, so one value step is 4
// units: `slider_at(25)` is (200, 420). The y of 420 is the middle of the slider's height, 400 to
// 440.
glm::vec2 slider_at(float value) { return {100 + 4 * value, 420}; }

// One event and what must hold right after it. The cases fill it by position, so the order of the
// fields matters; `slider` comes last so that steps without a slider can leave it out.
struct Step {
    char kind;  // 'p' press, 'd' drag, 'l' lift
    int finger;
    glm::vec2 at;
    // Letters must stand in the order T, F, C, whichever finger pressed first, because the test
    // builds its string in that order.
    const char* held;      // the buttons held after it: T throttle, F flap, C covered
    double slider = -1.0;  // the slider's value after it (< 0: not looked at)
};

struct TouchCase {
    const char* what;
    std::vector<Step> steps;
    int throttle_pressed, flap_pressed, covered_pressed;  // completed presses at the end
    int eaten;
};

class UiTouchScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene text names its nodes by class, so the classes are registered before anything
        // is loaded.
        orv::register_engine_classes();
        orv::content().set_roots({dir.str()});
        // Every test writes the same scene path into its own directory, so resources held from an
        // earlier test are dropped before the load.
        orv::resources().clear();
        gui.attach();
        dir.write("Scenes/Touch.scene.json", kPanel);
        tree.set_scene_loader([](const std::string& p) { return orv::instantiate_scene(p); });
        // A fatal failure here makes the test framework skip the test body, so the bodies can use
        // the current scene without checking it.
        ASSERT_TRUE(tree.change_scene_now("Scenes/Touch"));
        // The tree takes ownership of the node; `eater` only borrows it and is valid as long as
        // this scene is.
        eater = static_cast<TouchEater*>(tree.current_scene()->add_child(std::make_unique<TouchEater>()));
    }
    orv::Button* button(const char* name) { return tree.current_scene()->get_node_as<orv::Button>(name); }
    void touch(const Step& s) {
        orv::InputEvent e;
        e.type = orv::InputEventType::Touch;
        e.finger = s.finger;
        e.position = s.at;
        // A drag also has `pressed` set, and only a lift clears it. Press and drag therefore
        // differ by `is_drag` alone.
        e.pressed = s.kind != 'l';
        e.is_drag = s.kind == 'd';
        tree.push_input(e);
        // Each event gets a frame of its own, so the checks after a step see its full effect and
        // no two steps share a frame.
        tree.iteration(1.0 / 60);
    }
    // The order of these members matters: `gui` is built from `tree`, so it must come after it,
    // and it is destroyed before it.
    orvtest::TempDir dir;
    orv::SceneTree tree;
    orv::Gui gui{tree};
    TouchEater* eater = nullptr;
};

// Adds the parameter on top of the plain fixture, so the tests further down can use the same scene
// without a case table.
class UiTouch : public UiTouchScene, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(UiTouch, EachFingerHoldsWhatItPressedUntilItLifts) {
    const TouchCase& c = GetParam();
    int pressed[3] = {0, 0, 0};
    const char* names[3] = {"Throttle", "Flap", "Covered"};
    // `i` is captured by value because the loop changes it; the counters are captured by reference
    // because they are read after the last step.
    for (int i = 0; i < 3; ++i) button(names[i])->pressed.connect([&pressed, i] { ++pressed[i]; });
    auto* slider = tree.current_scene()->get_node_as<orv::HSlider>("Slider");
    ASSERT_TRUE(slider);
    int n = 0;
    for (const Step& s : c.steps) {
        // Names the failing step in the output: the second step of the first case reads "step 2
        // p1".
        SCOPED_TRACE("step " + std::to_string(++n) + " " + s.kind + std::to_string(s.finger));
        touch(s);
        // Rebuilt from all three buttons after each step, so a button held by mistake fails as
        // surely as one let go too early. With Throttle and Flap down it is "TF".
        std::string held;
        for (int i = 0; i < 3; ++i)
            if (button(names[i])->is_held()) held += names[i][0];
        EXPECT_EQ(held, s.held);
        // Zero is a real expectation, as when the finger is dragged left of the track, so only
        // negative values skip the check.
        if (s.slider >= 0) {
            EXPECT_NEAR(slider->value(), s.slider, 1e-6);
        }
        // The input state knows the finger is down whoever took the touch.
        EXPECT_EQ(tree.input().is_touch_down(s.finger), s.kind != 'l');
    }
    EXPECT_EQ(pressed[0], c.throttle_pressed);
    EXPECT_EQ(pressed[1], c.flap_pressed);
    EXPECT_EQ(pressed[2], c.covered_pressed);
    EXPECT_EQ(eater->eaten, c.eaten);
}

// The four numbers closing each case are presses of Throttle, Flap and Covered, then events eaten.
// In the slider case, x 900 lies past the right end and gives 100, x 0 gives 0, and neither the
// lift at 50 nor the drag after it moves the value. Two fingers on one button lift twice but
// complete one press.
INSTANTIATE_TEST_SUITE_P(
    Fingers, UiTouch,
    ::testing::Values(
        TouchCase{
            "two fingers hold two buttons",
            {{'p', 0, kThrottle, "T"}, {'p', 1, kFlap, "TF"}, {'l', 1, kFlap, "T"}, {'l', 0, kThrottle, ""}},
            1,
            1,
            0,
            0},
        TouchCase{
            "lifting the first finger leaves the second's button held",
            {{'p', 0, kThrottle, "T"}, {'p', 1, kFlap, "TF"}, {'l', 0, kThrottle, "F"}, {'l', 1, kFlap, ""}},
            1,
            1,
            0,
            0},
        TouchCase{
            "dragged off and lifted elsewhere: let go without a press",
            {{'p', 0, kThrottle, "T"}, {'d', 0, kFlap, "T"}, {'d', 0, kNowhere, "T"}, {'l', 0, kNowhere, ""}},
            0,
            0,
            0,
            0},
        TouchCase{"dragged off and back on: the lift completes the press",
                  {{'p', 0, kThrottle, "T"},
                   {'d', 0, kNowhere, "T"},
                   {'d', 0, kThrottle, "T"},
                   {'l', 0, kThrottle, ""}},
                  1,
                  0,
                  0,
                  0},
        TouchCase{"a drag onto a button presses nothing",
                  {{'p', 0, kNowhere, ""}, {'d', 0, kThrottle, ""}, {'d', 0, kFlap, ""}, {'l', 0, kFlap, ""}},
                  0,
                  0,
                  0,
                  0},
        TouchCase{"a finger that never pressed drags and lifts on a button: nothing",
                  {{'d', 2, kThrottle, ""}, {'l', 2, kThrottle, ""}},
                  0,
                  0,
                  0,
                  0},
        TouchCase{"the slider follows its finger, off its track too",
                  {{'p', 0, slider_at(25), "", 25},
                   {'d', 0, slider_at(75), "", 75},
                   {'d', 0, {900, 900}, "", 100},
                   {'d', 0, {0, 420}, "", 0},
                   {'l', 0, slider_at(50), "", 0},
                   {'d', 0, slider_at(90), "", 0}},
                  0,
                  0,
                  0,
                  0},
        TouchCase{"a slider and a button at once",
                  {{'p', 0, slider_at(50), "", 50},
                   {'p', 1, kThrottle, "T", 50},
                   {'d', 0, slider_at(60), "T", 60},
                   {'d', 1, kThrottle + glm::vec2(5, 5), "T", 60},
                   {'l', 0, slider_at(60), "T", 60},
                   {'l', 1, kThrottle, "", 60}},
                  1,
                  0,
                  0,
                  0},
        TouchCase{"two fingers on one button: held until the last lifts",
                  {{'p', 0, kThrottle, "T"},
                   {'p', 1, kThrottle, "T"},
                   {'l', 0, kThrottle, "T"},
                   {'l', 1, kThrottle, ""}},
                  1,
                  0,
                  0,
                  0},
        TouchCase{"a touch a script takes never reaches the GUI",
                  {{'p', 0, kCovered, ""},
                   {'d', 0, kCovered + glm::vec2(10, 0), ""},
                   {'l', 0, kCovered, ""},
                   {'p', 1, kFlap, "F"},
                   {'l', 1, kFlap, ""}},
                  0,
                  1,
                  0,
                  3}));

TEST_F(UiTouchScene, ADragIsNeverAPressOfAButtonItReaches) {
    // Straight to the button, as a raw drag event would reach it.
    auto* b = button("Throttle");
    orv::InputEvent e;
    e.type = orv::InputEventType::Touch;
    e.pressed = true;
    e.is_drag = true;
    e.position = kThrottle;
    // Bypasses the tree and its GUI, so the button itself has to tell the drag from a press.
    b->gui_input(e);
    EXPECT_FALSE(b->is_held());
    EXPECT_EQ(gui.touch_holder(0), nullptr);
}

TEST_F(UiTouchScene, TheHoverFollowsTheFingerAsItFollowsTheMouse) {
    int entered = 0;
    button("Flap")->mouse_entered.connect([&] { ++entered; });
    // `touch` reads only the kind, the finger and the position, so the held string is left empty
    // here and checks nothing.
    touch({'p', 0, kFlap, ""});
    EXPECT_EQ(gui.hovered(), button("Flap")) << "a tap shows what a pointer over it shows";
    EXPECT_EQ(entered, 1);
    touch({'d', 0, kThrottle, ""});
    EXPECT_EQ(gui.hovered(), button("Throttle"));
    EXPECT_TRUE(button("Flap")->is_held()) << "the hover moves, the hold stays";
    // The lift happens over Throttle, yet it ends the hold on Flap, where the finger went down.
    touch({'l', 0, kThrottle, ""});
    EXPECT_FALSE(button("Flap")->is_held());
}

// The engine feeds the stand-in's reading every frame while the profile asks
// for it (the developer tool's phone), and never on the PC profile.
TEST(TiltStandInEngine, TheProfileDecidesWhetherTheStandInFeedsTheAccelerometer) {
    orvtest::TempDir dir;
    orv::content().set_roots({dir.str()});
    for (bool tilt_keys : {false, true}) {
        SCOPED_TRACE(tilt_keys ? "phone with tilt keys" : "desktop");
        orv::PlatformProfile p = tilt_keys ? orv::phone_profile() : orv::PlatformProfile{};
        // Set explicitly in both rounds, so the test doesn't depend on what either profile has by
        // default.
        p.tilt_keys = tilt_keys;
        // The engine is created and initialised after this, so each round starts under its own
        // profile.
        orv::os().set_profile(p);
        orv::EngineConfig cfg;
        cfg.backend = orv::EngineConfig::Backend::Headless;
        cfg.render = false;
        cfg.load_input_map = false;
        cfg.load_translations = false;
        orv::Engine engine(cfg);
        ASSERT_TRUE(engine.init("/nonexistent/bin"));
        EXPECT_EQ(engine.tilt_stand_in_active(), tilt_keys);
        engine.step(1);
        // Reads the input state anew on each call and copies the three floats into a vector that
        // can be compared whole.
        auto reading = [&] {
            const float* a = engine.tree().input().accelerometer();
            return glm::vec3(a[0], a[1], a[2]);
        };
        const glm::vec3 rest = tilt_keys ? orv::TiltStandIn::reading_of({0, 0}) : glm::vec3(0.0f);
        EXPECT_EQ(reading(), rest);
        engine.tilt_stand_in().hold(20, -10);
        engine.step(1);
        EXPECT_EQ(reading(), tilt_keys ? orv::TiltStandIn::reading_of({20, -10}) : glm::vec3(0.0f));
    }
    // The profile belongs to the shared OS services and outlives the engines, so it is put back to
    // the default for the tests that follow.
    orv::os().set_profile({});
}

}  // namespace
