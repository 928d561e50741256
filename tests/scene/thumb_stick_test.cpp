// The phone thumb stick in the real Scena_SEA flight under a phone profile,
// driven by touch events through the input queue: what a finger makes of the
// output (dead zone, clamp edge, FIXED and DYNAMIC), a second finger, the
// label that moves the stick, the zones after window size changes, the
// panels drawn over it, and what the stick does to the plane once per physics
// tick (on the ground, in the air, paused, with the co-pilot flying, at two
// game speeds). On the PC profile it stays hidden and does nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "career_steps.h"
#include "flight_game_fixture.h"
#include "game/data/game_manager.h"
#include "game/gplay/cameras/orbit.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/joystick/VirtualJoystick.h"
#include "game/joystick/rules/stick_rules.h"
#include "game/joystick/stick_link.h"
#include "game/plane/parts/FS.h"
#include "orv/animation/curve.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/ui/control.h"
#include "orv/ui/gui.h"
#include "orv/value.h"

namespace {

using namespace orvanta;

const orv::PlatformProfile kPhone{orv::Platform::Android, 420, {}, true};

// The flight game booted as on an Android phone (GameManager's `mobile` is
// read from the profile at start-up), or as on a PC.
class ThumbStick : public flighttest::FlightTest {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        orvtest::use_real_content();
        gm = flighttest::boot_game_for_flights(tree, gui, user, 20240302, {},
                                               phone_ ? kPhone : orv::PlatformProfile{});
        ASSERT_NE(gm, nullptr);
        ASSERT_EQ(gm->mobile, phone_);
    }
    void TearDown() override {
        orv::os().set_profile({});
        orv::os().set_window_hooks({});
    }

    // A free flight with the stick found, its plane found and its wings read.
    void open_flight() {
        ASSERT_NE(fly(), nullptr);
        stick = dynamic_cast<VirtualJoystick*>(hud("Virtual joystick"));
        ASSERT_NE(stick, nullptr);
        ui.frames(3);
        plane = dynamic_cast<FS*>(scn->player_node());
        ASSERT_NE(plane, nullptr);
    }
    // What the phone control choice does when the player picks the stick.
    void use_stick(bool on = true) {
        scn->usingVStick = on;
        gm->umobCTRL = on;
        stick->set_visivel();
    }

    orv::Control* base() const { return stick->get_node_as<orv::Control>("Base"); }
    orv::Control* tip() const { return stick->get_node_as<orv::Control>("Base/Tip"); }
    glm::vec2 centre_of(const orv::Control* c) const { return c->global_position() + c->size() * 0.5f; }
    glm::vec2 centre() const { return centre_of(base()); }

    // One touch event through the input pipeline; true when a script's
    // _input took it. The GUI stage is left out unless asked for, so that a
    // control that takes the touch after the scripts does not count.
    bool touch(int finger, glm::vec2 at, bool pressed, bool drag = false, bool with_gui = false) {
        return orvtest::dispatch_touch(tree, finger, at, pressed, drag, with_gui);
    }
    bool press(int finger, glm::vec2 at) { return touch(finger, at, true); }
    bool drag(int finger, glm::vec2 at) { return touch(finger, at, true, true); }
    bool lift(int finger, glm::vec2 at) { return touch(finger, at, false); }

    // Holds the plane still (its own flight model off) in the air or on the
    // ground, so only the stick turns it.
    void hold_plane(bool in_air, glm::vec3 attitude = {0, 90, 0}) {
        plane->set_physics_process(false);
        plane->grounded = !in_air;
        // Well clear of the ground, so a banked wing never touches it.
        if (in_air && !lifted_) plane->set_position(plane->position() + glm::vec3(0.0f, 150.0f, 0.0f));
        lifted_ = lifted_ || in_air;
        plane->set_rotation_degrees(attitude);
    }
    bool pressed(const char* a) { return tree.input().is_action_pressed(a); }
    float strength(const char* a) { return tree.input().get_action_strength(a); }
    uint64_t ticks() const { return tree.clock().physics_ticks; }

    bool phone_ = true;
    bool lifted_ = false;
    VirtualJoystick* stick = nullptr;
    FS* plane = nullptr;
};

std::shared_ptr<const orv::Curve> shipped_curve(const std::string& name) {
    return orv::resources().load<orv::Curve>("Scripts/Data/" + name);
}

// --- touches ---------------------------------------------------------------------------------

TEST_F(ThumbStick, StartsHiddenAndShowsOnlyWhenThePhoneFliesByTheStick) {
    open_flight();
    EXPECT_NE(dynamic_cast<StickLink*>(hud("Virtual joystick")), nullptr) << "the control choice's way in";
    EXPECT_FALSE(stick->visible()) << "usingVStick starts false";
    EXPECT_FALSE(press(0, centre())) << "a hidden stick takes no touch";
    EXPECT_EQ(stick->touch_index(), -1);
    use_stick();
    EXPECT_TRUE(stick->visible());
    gm->umobCTRL = false;  // a game controller picked: shown only with both on
    stick->set_visivel();
    EXPECT_FALSE(stick->visible());
    // The caption of the label that moves it, in the player's language.
    EXPECT_EQ(stick->get_node("Label")->get_property("text").get<std::string>(), orv::tr("K_STK_MOVE"));
}

struct OutputCase {
    const char* name;
    glm::vec2 offset;  // finger from the ring's centre, at factor 1
    bool pressed;
    glm::vec2 output;
    glm::vec2 knob;  // knob centre from the ring's centre
};

TEST_F(ThumbStick, OutputFromTheKnobsOffset) {
    open_flight();
    use_stick();
    ASSERT_FLOAT_EQ(stick->scale_factor(), 1.0f);  // a 1920 x 1080 window
    const OutputCase cases[] = {
        {"centre", {0, 0}, false, {0, 0}, {0, 0}},
        {"inside the dead zone", {7, -7}, false, {0, 0}, {7, -7}},
        {"half right", {95, 0}, true, {0.5f, 0}, {95, 0}},
        {"a quarter up", {0, -52.5f}, true, {0, -0.25f}, {0, -52.5f}},
        {"on the clamp edge", {-180, 0}, true, {-1, 0}, {-180, 0}},
        {"far below", {0, 900}, true, {0, 1}, {0, 180}},
        {"far up-right", {600, -600}, true, {0.70710677f, -0.70710677f}, {127.27922f, -127.27922f}},
    };
    const glm::vec2 c = centre();
    const glm::vec2 tip_home = tip()->position();
    int finger = 3;
    for (const OutputCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Every finger lands at the centre, then drags.
        ASSERT_TRUE(press(finger, c)) << "a touch on the ring is taken";
        EXPECT_EQ(stick->touch_index(), finger);
        EXPECT_EQ(tip()->modulate(), stick->pressed_color) << "tinted while held";
        EXPECT_TRUE(drag(finger, c + k.offset));
        EXPECT_EQ(stick->is_pressed(), k.pressed);
        EXPECT_NEAR(stick->get_output().x, k.output.x, 1e-5f);
        EXPECT_NEAR(stick->get_output().y, k.output.y, 1e-5f);
        const glm::vec2 knob = centre_of(tip()) - c;
        EXPECT_NEAR(knob.x, k.knob.x, 1e-3f);
        EXPECT_NEAR(knob.y, k.knob.y, 1e-3f);
        if (glm::length(k.offset) >= 180.0f) {
            EXPECT_FLOAT_EQ(glm::length(stick->get_output()), 1.0f) << "exactly 1 at the clamp edge";
        }
        // Read by the yoke and the animations as plain numbers.
        EXPECT_EQ(stick->get_property("pressed").get<bool>(), k.pressed);
        EXPECT_TRUE(lift(finger, c + k.offset));
        EXPECT_EQ(stick->touch_index(), -1);
        EXPECT_FALSE(stick->is_pressed());
        EXPECT_EQ(stick->get_output(), glm::vec2(0.0f));
        EXPECT_EQ(tip()->position(), tip_home);
        EXPECT_NE(tip()->modulate(), stick->pressed_color);
        ++finger;
    }
}

TEST_F(ThumbStick, FixedIgnoresTouchesOutsideTheRingAndDynamicMovesTheRing) {
    open_flight();
    use_stick();
    const orv::Rect r = stick->global_rect();
    const glm::vec2 corner = r.pos + glm::vec2(6.0f, r.size.y - 6.0f);  // on the stick, off the ring
    ASSERT_GT(glm::length(corner - centre()), 180.0f);

    EXPECT_FALSE(press(1, corner)) << "FIXED: outside the ring the touch is left alone";
    EXPECT_EQ(stick->touch_index(), -1);
    EXPECT_FALSE(lift(1, corner));
    EXPECT_FALSE(press(1, r.pos + r.size + glm::vec2(40.0f))) << "off the stick altogether";

    ASSERT_TRUE(stick->set_property("mode", orv::Value("DYNAMIC")));
    const glm::vec2 home = base()->position();
    EXPECT_TRUE(press(2, corner)) << "DYNAMIC: the ring jumps under the finger";
    EXPECT_NEAR(glm::length(centre() - corner), 0.0f, 1e-3f);
    EXPECT_FALSE(stick->is_pressed()) << "the finger is at the ring's new centre";
    EXPECT_TRUE(drag(2, corner + glm::vec2(0.0f, -95.0f)));
    EXPECT_NEAR(stick->get_output().y, -0.5f, 1e-5f);
    EXPECT_TRUE(lift(2, corner));
    EXPECT_EQ(base()->position(), home) << "the ring goes home on release";
    EXPECT_FALSE(press(2, r.pos + r.size + glm::vec2(40.0f))) << "DYNAMIC still needs the stick's rectangle";
}

TEST_F(ThumbStick, ASecondFingerIsNotTakenAndItsReleaseChangesNothing) {
    open_flight();
    use_stick();
    const glm::vec2 c = centre();
    ASSERT_TRUE(press(0, c));
    ASSERT_TRUE(drag(0, c + glm::vec2(95.0f, 0.0f)));
    EXPECT_FALSE(press(1, c + glm::vec2(-30.0f, 0.0f))) << "the second finger goes on to the GUI";
    EXPECT_FALSE(drag(1, c + glm::vec2(-120.0f, 0.0f)));
    EXPECT_FALSE(lift(1, c));
    EXPECT_EQ(stick->touch_index(), 0);
    EXPECT_TRUE(stick->is_pressed());
    EXPECT_NEAR(stick->get_output().x, 0.5f, 1e-5f) << "only the tracked finger moves the knob";
    EXPECT_TRUE(lift(0, c));
    EXPECT_EQ(stick->touch_index(), -1);
}

TEST_F(ThumbStick, TheLabelMovesTheWholeStick) {
    open_flight();
    use_stick();
    auto* label = stick->get_node_as<orv::Control>("Label");
    ASSERT_NE(label, nullptr);
    const glm::vec2 grip = centre_of(label);
    ASSERT_FALSE(stick->global_rect().contains(grip)) << "the label sits above the stick";
    const glm::vec2 was = stick->global_position(), ring = centre();
    EXPECT_TRUE(press(4, grip));
    EXPECT_EQ(stick->touch_index(), -1) << "the label does not work the knob";
    EXPECT_TRUE(drag(4, grip + glm::vec2(30.0f, -20.0f)));
    EXPECT_TRUE(drag(4, grip + glm::vec2(130.0f, -60.0f)));
    EXPECT_TRUE(lift(4, grip));
    EXPECT_EQ(stick->global_position(), was + glm::vec2(130.0f, -60.0f));
    EXPECT_EQ(centre(), ring + glm::vec2(130.0f, -60.0f));
    // The moved stick works where it now stands.
    EXPECT_TRUE(press(5, centre()));
    EXPECT_TRUE(drag(5, centre() + glm::vec2(0.0f, 95.0f)));
    EXPECT_NEAR(stick->get_output().y, 0.5f, 1e-5f);
}

TEST_F(ThumbStick, APanelDrawnOverTheStickKeepsItsTouches) {
    open_flight();
    use_stick();
    // The NAV keypad of the top layer opens over the ring's right part.
    auto* keypad = dynamic_cast<orv::Control*>(scn->find_node("KeyBoard"));
    ASSERT_NE(keypad, nullptr);
    keypad->show();
    const glm::vec2 on_both{keypad->global_position().x + 40.0f, centre().y};
    ASSERT_LT(glm::length(on_both - centre()), 180.0f);
    touch(6, on_both, true, false, true);
    EXPECT_EQ(stick->touch_index(), -1) << "the keypad's touch";
    touch(6, on_both, false, false, true);
    keypad->hide();
    EXPECT_TRUE(touch(6, on_both, true, false, true)) << "with the keypad closed the ring takes it";
    EXPECT_EQ(stick->touch_index(), 6);
    touch(6, on_both, false, false, true);
}

TEST_F(ThumbStick, ZonesFollowTheLatestWindowSize) {
    int w = 1920, h = 1080;
    orv::OS::WindowHooks hooks;
    hooks.get_size = [&](int& ow, int& oh) {
        ow = w;
        oh = h;
    };
    orv::os().set_window_hooks(hooks);
    open_flight();
    use_stick();
    const glm::vec2 size = stick->size(), bottom_left = stick->position() + glm::vec2(0.0f, size.y);
    const float ring = base()->size().x;
    const struct {
        int w, h;
        float factor;
    } sizes[] = {{2400, 1080, 1.125f},    {3840, 2160, 2.0f}, {1280, 720, 0.85f},
                 {2340, 1080, 1.109375f}, {1920, 1080, 1.0f}, {2400, 1080, 1.125f}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << " x " << s.h);
        w = s.w;
        h = s.h;
        orv::os().window_resized.emit(w, h);
        ui.frames(1);
        EXPECT_FLOAT_EQ(stick->scale_factor(), s.factor);
        EXPECT_FLOAT_EQ(stick->zones().dead, 10.0f * s.factor);
        EXPECT_FLOAT_EQ(stick->zones().clamp, 180.0f * s.factor);
        EXPECT_FLOAT_EQ(stick->size().x, size.x * s.factor);
        EXPECT_FLOAT_EQ(base()->size().x, ring * s.factor);
        // It grows from its bottom-left corner, so it stays on the screen.
        EXPECT_FLOAT_EQ(stick->position().x, bottom_left.x);
        EXPECT_FLOAT_EQ(stick->position().y + stick->size().y, bottom_left.y);
    }
    // The scaled clamp edge still gives exactly 1, and the knob stops there.
    const glm::vec2 c = centre();
    ASSERT_TRUE(press(0, c));
    ASSERT_TRUE(drag(0, c + glm::vec2(0.0f, -1000.0f)));
    EXPECT_FLOAT_EQ(glm::length(stick->get_output()), 1.0f);
    EXPECT_NEAR(c.y - centre_of(tip()).y, 180.0f * 1.125f, 1e-3f);
    lift(0, c);
    // A setting changed after the resizes is scaled once, by the latest factor.
    ASSERT_TRUE(stick->set_property("deadzone_size", orv::Value(40)));
    EXPECT_FLOAT_EQ(stick->zones().dead, 45.0f);
    EXPECT_FALSE(stick->set_property("deadzone_size", orv::Value(201))) << "0..200";
    EXPECT_FALSE(stick->set_property("clampzone_size", orv::Value(-1))) << "0..500";
    EXPECT_FLOAT_EQ(stick->get_property("deadzone_size").get<float>(), 40.0f);
}

// --- flight ----------------------------------------------------------------------------------

TEST_F(ThumbStick, OnTheGroundFullRightPressesRightAtOneAndATinyDeflectionNothing) {
    open_flight();
    use_stick();
    hold_plane(false);
    const glm::vec3 attitude = plane->rotation_degrees();
    const glm::vec2 c = centre();
    ASSERT_TRUE(press(0, c));

    // Full right, level: the roll presses `right` at 1; the pitch input is
    // -0.5, which pulls (`down`) at the pitch curve's value.
    drag(0, c + glm::vec2(400.0f, 0.0f));
    ui.frames(2);
    EXPECT_TRUE(pressed("right"));
    EXPECT_FLOAT_EQ(strength("right"), 1.0f);
    EXPECT_FALSE(pressed("left"));
    EXPECT_DOUBLE_EQ(stick->rollAccel, 1.0);
    EXPECT_DOUBLE_EQ(stick->pitchAccel, -0.5);
    EXPECT_DOUBLE_EQ(stick->get_property("pitchAccel").get<double>(), -0.5);
    EXPECT_TRUE(pressed("down"));
    EXPECT_FALSE(pressed("up"));
    EXPECT_FLOAT_EQ(strength("down"), shipped_curve("pitchAccelCurve")->sample(0.5f));
    EXPECT_EQ(plane->rotation_degrees(), attitude) << "on the ground the stick only presses";

    // A roll of 0.1 or less (and the pitch input it gives, -0.05) presses nothing.
    drag(0, c + glm::vec2(10.0f + 16.9f, 0.0f));
    ui.frames(2);
    EXPECT_NEAR(stick->get_output().x, 0.1f, 1e-3f);
    EXPECT_LE(stick->get_output().x, 0.1f);
    for (const char* a : {"left", "right", "up", "down"}) EXPECT_FALSE(pressed(a)) << a;

    // Pushed up: `up` at the curve's value, never past 1.
    drag(0, c + glm::vec2(0.0f, -400.0f));
    ui.frames(2);
    EXPECT_TRUE(pressed("up"));
    EXPECT_LE(strength("up"), 1.0f);
    EXPECT_FLOAT_EQ(strength("up"), std::min(1.0f, shipped_curve("pitchAccelCurve")->sample(1.0f)));
    lift(0, c);
    ui.frames(2);
    for (const char* a : {"left", "right", "up", "down"}) EXPECT_FALSE(pressed(a)) << a << " after the lift";
}

TEST_F(ThumbStick, ASwitchToAnotherControlLeavesNothingPressed) {
    open_flight();
    use_stick();
    hold_plane(false);
    const glm::vec2 c = centre();
    ASSERT_TRUE(press(0, c));
    drag(0, c + glm::vec2(-300.0f, -300.0f));  // up and left
    ui.frames(2);
    ASSERT_TRUE(pressed("left"));
    ASSERT_TRUE(pressed("up"));
    // The player picks the game controller: the stick hides, and what it
    // pressed is let go (the controller's own presses would stay).
    scn->usingVStick = false;
    stick->set_visivel();
    EXPECT_FALSE(stick->visible());
    EXPECT_EQ(stick->touch_index(), -1);
    ui.frames(2);
    for (const char* a : {"left", "right", "up", "down"}) EXPECT_FALSE(pressed(a)) << a;
}

TEST_F(ThumbStick, InTheAirItOwnsTheAttitudeAndReleasesTheFlightActions) {
    open_flight();
    use_stick();
    hold_plane(true, {0, 90, 0});
    auto* rig = dynamic_cast<orbit*>(scn->world_node()->find_child("orbit"));
    ASSERT_NE(rig, nullptr);
    tree.input().action_press("left", 0.7f);
    tree.input().action_press("up");
    const glm::vec2 c = centre();
    ASSERT_TRUE(press(0, c));
    drag(0, c + glm::vec2(400.0f, 0.0f));
    rig->dragging = true;
    ui.frames(1);
    EXPECT_FALSE(rig->dragging) << "a deflected stick stops the camera drag";
    for (const char* a : {"left", "right", "up", "down"}) EXPECT_FALSE(pressed(a)) << a;
    ui.frames(120);
    const glm::vec3 r = plane->rotation_degrees();
    EXPECT_GT(r.z, 5.0f) << "banked right";
    EXPECT_LT(r.y, 90.0f) << "the node's turn falls: a right turn";
    EXPECT_NEAR(r.x, 0.0f, 0.5f) << "level pitch target";
    EXPECT_EQ(stick->wingSpan, plane->wingSpan);
    EXPECT_GT(stick->wingSpan, 0.0);
}

TEST_F(ThumbStick, AnArrivalPauseInTheAirLeavesTheRotationButReleasesTheActions) {
    open_flight();
    use_stick();
    hold_plane(true, {3, 40, -8});
    const glm::vec3 before = plane->rotation_degrees();
    gm->arrivePause = true;
    tree.input().action_press("right");
    tree.input().action_press("down", 0.4f);
    const glm::vec2 c = centre();
    ASSERT_TRUE(press(0, c));
    drag(0, c + glm::vec2(-300.0f, -300.0f));
    ui.frames(30);
    EXPECT_EQ(plane->rotation_degrees(), before);
    for (const char* a : {"left", "right", "up", "down"}) EXPECT_FALSE(pressed(a)) << a;
    gm->arrivePause = false;
    ui.frames(10);
    EXPECT_NE(plane->rotation_degrees(), before) << "free again, it steers";
}

TEST_F(ThumbStick, WithTheCoPilotFlyingNothingChanges) {
    open_flight();
    use_stick();
    gm->CoPilot_Mode = true;
    gm->RadioCompassMode = false;  // the co-pilot keeps the mode on without a beacon to follow
    for (bool in_air : {false, true}) {
        SCOPED_TRACE(in_air ? "in the air" : "on the ground");
        hold_plane(in_air, {2, 70, 4});
        const glm::vec3 before = plane->rotation_degrees();
        tree.input().action_press("up", 0.3f);  // the co-pilot's own press stays
        const glm::vec2 c = centre();
        ASSERT_TRUE(press(0, c)) << "the stick still follows the finger";
        drag(0, c + glm::vec2(400.0f, 60.0f));
        ui.frames(20);
        EXPECT_EQ(plane->rotation_degrees(), before);
        EXPECT_FALSE(pressed("right"));
        EXPECT_FALSE(pressed("down"));
        EXPECT_TRUE(pressed("up"));
        EXPECT_FLOAT_EQ(strength("up"), 0.3f);
        EXPECT_EQ(stick->rollAccel, 0.0);
        EXPECT_EQ(stick->pitchAccel, 0.0);
        lift(0, c);
        tree.input().action_release("up");
    }
}

TEST_F(ThumbStick, TheTurnInTheAirFollowsTheGameSpeed) {
    open_flight();
    use_stick();
    ui.frames(2);  // the wings are read
    const double span = stick->wingSpan;
    ASSERT_GT(span, 0.0);
    // Knob held full right; the plane already at the bank and pitch the
    // stick aims for, so only the heading moves.
    const double bank = shipped_curve("bnkAccel_RollTHUMB")->sample(1.0f) * stick::kMaxBank;
    const glm::vec2 c = centre();
    ASSERT_TRUE(press(0, c));
    drag(0, c + glm::vec2(400.0f, 0.0f));
    for (double speed : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "game speed " << speed);
        tree.set_time_scale(speed);
        hold_plane(true, {0, 100, static_cast<float>(bank)});
        const double start = plane->rotation_degrees().y;
        const uint64_t from = ticks();
        ui.frames(30);
        const double n = static_cast<double>(ticks() - from);
        ASSERT_GT(n, 0);
        const double per_tick = (start - plane->rotation_degrees().y) / n;
        // At 60 Hz and speed 1, bank / (150 + 3 x wingSpan) degrees a tick.
        EXPECT_NEAR(per_tick, bank / (150.0 + 3.0 * span) * speed, 1e-4);
        EXPECT_NEAR(plane->rotation_degrees().z, bank, 1e-3);
    }
}

TEST_F(ThumbStick, ThePlaneTurnsRightInTheAirWithTheKnobHeldRight) {
    open_flight();
    use_stick();
    // The plane cruising well above the sea, wings level.
    plane->xform.origin += glm::vec3(0.0f, 120.0f, 0.0f);
    plane->set_transform(plane->xform);
    plane->set_rotation_degrees({0, 180, 0});
    plane->speed = 7000;
    plane->timer_onAir = 30;
    plane->grounded = false;
    ui.frames(2);
    const double heading = plane->rotation_degrees().y;
    const glm::vec2 c = centre();
    ASSERT_TRUE(press(0, c));
    drag(0, c + glm::vec2(400.0f, 0.0f));
    ui.frames(180);
    ASSERT_FALSE(plane->grounded);
    const glm::vec3 r = plane->rotation_degrees();
    EXPECT_GT(r.z, 10.0f) << "right wing down";
    // The node's turn falls, so the compass heading (180 minus it) grows: right.
    EXPECT_LT(r.y, heading - 3.0);
    lift(0, c);
}

// --- the PC ----------------------------------------------------------------------------------

class ThumbStickOnPc : public ThumbStick {
protected:
    ThumbStickOnPc() { phone_ = false; }
};

TEST_F(ThumbStickOnPc, StaysHiddenAndDoesNothing) {
    open_flight();
    EXPECT_FALSE(stick->visible());
    use_stick();
    EXPECT_FALSE(stick->visible()) << "on a PC the stick is always hidden";
    hold_plane(true, {0, 50, 0});
    const glm::vec3 before = plane->rotation_degrees();
    EXPECT_FALSE(press(0, centre()));
    drag(0, centre() + glm::vec2(400.0f, 0.0f));
    ui.frames(30);
    EXPECT_EQ(stick->touch_index(), -1);
    EXPECT_EQ(plane->rotation_degrees(), before);
    EXPECT_EQ(stick->rollAccel, 0.0);
}

}  // namespace
