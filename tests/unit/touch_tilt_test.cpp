// The pure pieces of phone input: touch indexes for the platform's finger
// ids, the mouse standing in for two fingers, the accelerometer turned into
// the screen's axes, and the keyboard's tilt stand-in, checked against the
// game's own tilt handler.
#include <gtest/gtest.h>

#include <cmath>

#include "flight_test_plane.h"
#include "orv/tilt_stand_in.h"
#include "orv/touch_fingers.h"

namespace {

using orv::InputEvent;
using orv::InputEventType;

// The steps share one FingerSlots and depend on their order. An index of -1 means that the id
// isn't down.
TEST(FingerSlots, EachFingerGetsTheLowestFreeIndexUntilItLifts) {
    orv::FingerSlots slots;
    struct Step {
        char op;  // 'd' down, 'u' up, 'm' move (find)
        int64_t id;
        int index;
    };
    const Step steps[] = {
        {'d', 0x7fff'0000'0000'1234, 0},  // any id, the first finger: 0
        {'d', -5, 1},
        {'d', 42, 2},
        {'m', -5, 1},
        {'u', -5, 1},   // lifting frees 1 ...
        {'m', -5, -1},  // ... and the finger is gone
        {'d', 99, 1},   // ... which the next finger takes
        {'d', 42, 2},   // a finger already down keeps its index
        {'u', 7, -1},   // never down
        {'u', 0x7fff'0000'0000'1234, 0},
        {'d', 8, 0},
        {'d', 9, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(1, s.op) + " " + std::to_string(s.id));
        // press() and lift() change the slots and return the index taken or freed, while find()
        // only looks it up.
        const int got = s.op == 'd' ? slots.press(s.id) : s.op == 'u' ? slots.lift(s.id) : slots.find(s.id);
        EXPECT_EQ(got, s.index);
    }
    // Ids 8, 99, 42 and 9 are down now, at indexes 0 to 3.
    EXPECT_EQ(slots.down(), 4u);
    slots.clear();
    // Id 42 held index 2 before clear(). Getting 0 shows that both the ids and their indexes were
    // forgotten.
    EXPECT_EQ(slots.press(42), 0);
}

InputEvent mouse_button(int button, bool pressed, float x, float y) {
    InputEvent e;
    e.type = InputEventType::MouseButton;
    e.button = button;
    e.pressed = pressed;
    e.position = {x, y};
    return e;
}

// The relative movement is a fixed filler that the tests don't check.
InputEvent mouse_motion(float x, float y) {
    InputEvent e;
    e.type = InputEventType::MouseMotion;
    e.position = {x, y};
    e.relative = {1, 2};
    return e;
}

// Button 1 stands for finger 0 and button 3 for finger 1. The steps share one MouseFingers, so
// each expected result depends on the buttons still down from the steps before.
TEST(MouseFingers, LeftAndRightButtonsAreTwoFingersAndMotionDragsTheLastPressed) {
    orv::MouseFingers m;
    struct Step {
        const char* what;
        InputEvent mouse;
        int touches;  // how many touch events it stands for (0 or 1)
        int finger;
        bool pressed, drag;
    };
    // When the right button lifts, dragging falls back to finger 0 because the left is still down.
    // Pressing a button that is down, or releasing one that is up, gives no event, so touches stay
    // paired.
    const Step steps[] = {
        {"motion with no button: nothing", mouse_motion(10, 10), 0, 0, false, false},
        {"left down: finger 0", mouse_button(1, true, 100, 200), 1, 0, true, false},
        {"motion: finger 0 drags", mouse_motion(110, 210), 1, 0, true, true},
        {"right down: finger 1", mouse_button(3, true, 500, 200), 1, 1, true, false},
        {"motion drags the last pressed", mouse_motion(510, 220), 1, 1, true, true},
        {"middle button: no finger", mouse_button(2, true, 0, 0), 0, 0, false, false},
        {"right up: finger 1 lifts", mouse_button(3, false, 520, 230), 1, 1, false, false},
        {"motion drags finger 0 again", mouse_motion(130, 230), 1, 0, true, true},
        {"right up again: nothing", mouse_button(3, false, 0, 0), 0, 0, false, false},
        {"left down while down: nothing", mouse_button(1, true, 0, 0), 0, 0, false, false},
        {"left up: finger 0 lifts", mouse_button(1, false, 140, 240), 1, 0, false, false},
        {"motion: nothing down", mouse_motion(150, 250), 0, 0, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const auto out = m.translate(s.mouse);
        ASSERT_EQ(static_cast<int>(out.size()), s.touches);
        // With no touch there is nothing to compare, and the row's finger and flags are only
        // placeholders.
        if (out.empty()) continue;
        EXPECT_EQ(out[0].type, InputEventType::Touch);
        EXPECT_EQ(out[0].finger, s.finger);
        EXPECT_EQ(out[0].pressed, s.pressed);
        EXPECT_EQ(out[0].is_drag, s.drag);
        EXPECT_EQ(out[0].position, s.mouse.position);
    }
    // Buttons and motion are taken from the mouse; the wheel stays a wheel.
    EXPECT_TRUE(orv::MouseFingers::takes(mouse_motion(0, 0)));
    // The middle button is taken although it makes no finger, so taking an event doesn't promise a
    // touch. Button 4 is a wheel step and is left alone.
    EXPECT_TRUE(orv::MouseFingers::takes(mouse_button(2, true, 0, 0)));
    EXPECT_FALSE(orv::MouseFingers::takes(mouse_button(4, true, 0, 0)));
}

// Screen axes are x right, y down and z out of the screen. A resting accelerometer reads the push
// against gravity, so turning it into gravity flips every sign. The y axis also changes from up to
// down, which flips it back: in portrait (1, 2, 3) becomes (-1, 2, -3).
TEST(ScreenGravity, SdlReadingsBecomeGravityInTheScreensAxes) {
    constexpr float g = 9.81f;
    struct Case {
        const char* what;
        glm::vec3 sdl;
        int orientation;
        glm::vec3 screen;
    };
    // The landscape rows swap x and y: orientation 1 takes screen y from sensor x and screen x
    // from sensor y, and orientation 2 does the same with both signs reversed.
    const Case cases[] = {
        {"portrait, upright: gravity down the screen", {0, g, 0}, 3, {0, g, 0}},
        {"flat on its back: gravity into the screen", {0, 0, g}, 3, {0, 0, -g}},
        {"unknown orientation reads as portrait", {1, 2, 3}, 0, {-1, 2, -3}},
        {"landscape (right edge up), upright", {g, 0, 0}, 1, {0, g, 0}},
        {"landscape, its screen's right end down", {0, g, 0}, 1, {g, 0, 0}},
        {"landscape flipped, upright", {-g, 0, 0}, 2, {0, g, 0}},
        {"landscape flipped, its screen's right end down", {0, -g, 0}, 2, {g, 0, 0}},
        {"portrait upside down, upright", {0, -g, 0}, 4, {0, g, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 got = orv::screen_gravity(c.sdl, c.orientation);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.screen[i], 1e-5f) << i;
    }
}

InputEvent key(char k, bool pressed, bool echo = false) {
    InputEvent e;
    e.type = InputEventType::Key;
    e.keycode = k;
    e.pressed = pressed;
    e.echo = echo;
    return e;
}

void run(orv::TiltStandIn& t, double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) t.update(1.0 / 60);
}

// Leaning back by an angle b from upright reads (0, cos b, -sin b) times 9.81. For 50 degrees that
// is 0.643 down the screen and 0.766 into it.
TEST(TiltStandIn, RestIsAPhoneLeaningBackFiftyDegrees) {
    orv::TiltStandIn t;
    const glm::vec3 a = t.reading();
    EXPECT_NEAR(glm::length(a), 9.81f, 1e-4f);
    const glm::vec3 n = a / 9.81f;
    EXPECT_NEAR(n.x, 0.0f, 1e-6f);
    EXPECT_NEAR(n.y, 0.643f, 1e-3f);
    EXPECT_NEAR(n.z, -0.766f, 1e-3f);
}

TEST(TiltStandIn, HeldKeysTiltAtFortyDegreesASecondUpToFortyAndEaseBack) {
    struct Case {
        char key;
        glm::vec2 full;     // the tilt reached, degrees from rest
        glm::vec3 reading;  // its normalised reading
    };
    // Roll turns gravity within the plane of the screen. The 0.643 along y at rest splits into
    // 0.643 * sin 40 = 0.413 on x and 0.643 * cos 40 = 0.493 on y, and z stays at -0.766.
    const float s40 = std::sin(40.0f * 3.14159265f / 180.0f), c40 = std::cos(40.0f * 3.14159265f / 180.0f);
    const Case cases[] = {
        // Top away: leaning back 90 degrees, flat on its back.
        {'i', {40, 0}, {0, 0, -1}},
        // Top towards the player: leaning back 10 degrees.
        {'k', {-40, 0}, {0, std::cos(0.17453f), -std::sin(0.17453f)}},
        {'l', {0, 40}, {0.643f * s40, 0.643f * c40, -0.766f}},
        {'j', {0, -40}, {-0.643f * s40, 0.643f * c40, -0.766f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.key));
        orv::TiltStandIn t;
        EXPECT_TRUE(t.take(key(c.key, true)));
        run(t, 0.5);
        // 30 updates of 40 / 60 degrees each make 20.
        EXPECT_NEAR(glm::length(t.tilt()), 20.0f, 0.01f) << "40 degrees a second";
        // Two seconds held would make 80 degrees without the limit.
        run(t, 1.5);
        EXPECT_NEAR(t.tilt().x, c.full.x, 1e-4f) << "no further than 40";
        EXPECT_NEAR(t.tilt().y, c.full.y, 1e-4f);
        const glm::vec3 n = t.reading() / 9.81f;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(n[i], c.reading[i], 2e-3f) << i;
        // A repeat of a held key is still taken, so it isn't left over for other input handling.
        EXPECT_TRUE(t.take(key(c.key, true, /*echo=*/true)));
        EXPECT_TRUE(t.take(key(c.key, false)));
        float last = glm::length(t.tilt());
        for (int f = 0; f < 120; ++f) {
            t.update(1.0 / 60);
            const float now = glm::length(t.tilt());
            // The length has no sign, but a tilt that swung past rest would make it grow again and
            // fail here.
            EXPECT_LT(now, last + 1e-6f) << "easing back, never past rest";
            last = now;
        }
        EXPECT_LT(last, 1.0f) << "about rest after two seconds";
        run(t, 2.0);
        // Compared exactly: the easing has to end at rest, not merely come close to it.
        EXPECT_EQ(t.tilt(), glm::vec2(0.0f));
    }
}

// The steps carry their state on: keys pressed here stay down until a release event or
// release_keys().
TEST(TiltStandIn, OnlyTheTiltKeysAreTakenAndOpposedKeysCancel) {
    orv::TiltStandIn t;
    EXPECT_FALSE(t.take(key('w', true)));
    EXPECT_FALSE(t.take(mouse_button(1, true, 0, 0)));
    EXPECT_TRUE(t.take(key('i', true)));
    EXPECT_TRUE(t.take(key('k', true)));
    run(t, 1.0);
    EXPECT_EQ(t.tilt(), glm::vec2(0.0f)) << "both ways at once: no tilt";
    t.take(key('k', false));
    run(t, 0.25);
    EXPECT_NEAR(t.tilt().x, 10.0f, 0.01f);
    t.release_keys();
    run(t, 3.0);
    EXPECT_EQ(t.tilt(), glm::vec2(0.0f));
    // A held tilt stays, keys or not, until it is let go.
    t.hold(15, -60);
    // L would roll towards +40, but the held tilt overrides it. The press is still remembered for
    // when the hold ends.
    t.take(key('l', true));
    run(t, 1.0);
    EXPECT_EQ(t.tilt(), glm::vec2(15, -40)) << "held, and limited to 40";
    t.release_hold();
    // From -40, one second at 40 degrees a second brings the roll back to about 0.
    run(t, 1.0);
    EXPECT_NEAR(t.tilt().y, 0.0f, 0.01f) << "L drives the roll again";
    EXPECT_GT(t.tilt().y, -40.0f);
}

// The stand-in's phone flies the plane the way a real one does: calibrated
// at rest, top away pushes (the "up" action: nose down) and top towards pulls;
// the right edge down steers right, on an Android phone.
TEST(TiltStandIn, TheGamesTiltHandlerReadsItTheRightWayRound) {
    using namespace flighttest;
    using A = orvanta::FlightAction;
    // The action named by held must be pressed and the one named by free must not, so a reversed
    // sign fails both checks.
    struct Case {
        const char* what;
        glm::vec2 tilt;
        bool grounded;
        A held, free;
    };
    const Case cases[] = {
        {"top away: push, nose down", {30, 0}, false, A::Up, A::Down},
        {"top towards: pull, nose up", {-30, 0}, false, A::Down, A::Up},
        {"right edge down: steer right", {0, 30}, true, A::Right, A::Left},
        {"left edge down: steer left", {0, -30}, true, A::Left, A::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlightState s = plane();
        // The handler measures tilt from this stored reading. Without it, the phone's resting lean
        // of 50 degrees would itself count as a tilt.
        set_accelerom(s, orv::TiltStandIn::reading_of({0, 0}));  // calibrated at rest
        // Pitch is checked in the air and steering on the ground.
        s.grounded = c.grounded;
        FlightEnv env = flight_scene_env();
        env.mobile = true;
        env.droid = true;
        // reading_of() turns a tilt in degrees straight into a reading, with no keys or updates.
        env.accelerometer = orv::TiltStandIn::reading_of(c.tilt);
        FlightInputs in;
        FlightEvents ev;
        mobile_control(s, in, env, ev);
        EXPECT_TRUE(in.held(c.held)) << flight_action_name(c.held);
        EXPECT_FALSE(in.held(c.free)) << flight_action_name(c.free);
    }
    // At rest nothing is pressed.
    FlightState s = plane();
    set_accelerom(s, orv::TiltStandIn::reading_of({0, 0}));
    FlightEnv env = flight_scene_env();
    env.mobile = env.droid = true;
    // The same reading as the calibration, so the difference is zero. The check below covers the
    // two pitch actions.
    env.accelerometer = orv::TiltStandIn::reading_of({0, 0});
    FlightInputs in;
    FlightEvents ev;
    mobile_control(s, in, env, ev);
    for (A a : {A::Up, A::Down}) EXPECT_FALSE(in.held(a)) << flight_action_name(a);
}

}  // namespace
