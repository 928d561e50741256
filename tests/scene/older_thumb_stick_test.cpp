// The older thumb stick (virtual_joystickBKP) instanced in place of the live
// one on the real Scena_SEA flight HUD, booted as on a phone and driven by
// touch events: where its touches, size and lift differ from the live stick
// (the ring measured once, zones that never scale, touches taken while
// hidden or under a panel, the configured actions released on a lift), and
// how it steers the plane once per physics tick (pitch actions in the air
// too, direct attitude within 80 degrees of bank, steep-bank roll and roll
// back, ground roll, the readout), every strength within 0..1.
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
#include "game/joystick/rules/older_stick_rules.h"
#include "game/joystick/rules/stick_rules.h"
#include "game/joystick/stick_link.h"
#include "game/joystick/virtual_joystickBKP.h"
#include "game/plane/parts/FS.h"
#include "orv/animation/curve.h"
#include "orv/class_db.h"
#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/os.h"
#include "orv/resource.h"
#include "orv/ui/controls.h"
#include "orv/value.h"

namespace {

using namespace orvanta;

class OlderThumbStick : public flighttest::FlightTest {
protected:
    void SetUp() override {
        orv::register_engine_classes();
        orvtest::use_real_content();
        orv::OS::WindowHooks hooks;
        hooks.get_size = [this](int& w, int& h) {
            w = width_;
            h = 1080;
        };
        orv::os().set_window_hooks(hooks);
        gm = flighttest::boot_game_for_flights(tree, gui, user, 20240302, {}, orv::phone_profile());
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->mobile);
        ASSERT_TRUE(orv::ClassDB::get().set_script_substitute("VirtualJoystick", "virtual_joystickBKP"));
    }
    void TearDown() override {
        orv::ClassDB::get().clear_script_substitutes();
        orv::os().set_window_hooks({});
        orv::os().set_profile({});
    }

    // A free flight with the older stick on the HUD and the plane found.
    void open_flight() {
        ASSERT_NE(fly(), nullptr);
        stick = dynamic_cast<virtual_joystickBKP*>(hud("Virtual joystick"));
        ASSERT_NE(stick, nullptr) << "the older stick stands in for the live one";
        ui.frames(3);
        plane = dynamic_cast<FS*>(scn->player_node());
        ASSERT_NE(plane, nullptr);
    }
    // The phone control choice picking the stick.
    void use_stick() {
        scn->usingVStick = true;
        gm->umobCTRL = true;
        stick->set_visivel();
    }
    void resize(int w) {
        width_ = w;
        orv::os().window_resized.emit(w, 1080);
        ui.frames(1);
    }

    orv::Control* base() const { return stick->get_node_as<orv::Control>("Base"); }
    // Where the older stick reckons the ring's centre: its corner plus the
    // radius measured at set-up.
    glm::vec2 centre() const { return base()->global_position() + stick->base_radius(); }

    bool touch(int finger, glm::vec2 at, bool pressed, bool drag = false, bool with_gui = false) {
        return orvtest::dispatch_touch(tree, finger, at, pressed, drag, with_gui);
    }
    bool press(int finger, glm::vec2 at) { return touch(finger, at, true); }
    bool drag(int finger, glm::vec2 at) { return touch(finger, at, true, true); }
    bool lift(int finger, glm::vec2 at) { return touch(finger, at, false); }
    // The knob held at `offset` from the centre.
    void hold_knob(glm::vec2 offset) {
        ASSERT_TRUE(press(0, centre()));
        ASSERT_TRUE(drag(0, centre() + offset));
    }

    // The plane's own flight model off, in the air or on the ground.
    void hold_plane(bool in_air, glm::vec3 attitude, double pitch2 = 0.0) {
        plane->set_physics_process(false);
        plane->grounded = !in_air;
        if (in_air && !lifted_) plane->set_position(plane->position() + glm::vec3(0.0f, 150.0f, 0.0f));
        lifted_ = lifted_ || in_air;
        plane->set_rotation_degrees(attitude);
        plane->pitch2 = pitch2;
    }
    bool pressed(const char* a) { return tree.input().is_action_pressed(a); }
    float strength(const char* a) { return tree.input().get_action_strength(a); }
    uint64_t ticks() const { return tree.clock().physics_ticks; }
    std::string readout() const {
        return stick->get_node("Label3/Label2")->get_property("text").get<std::string>();
    }

    int width_ = 2400;  // the phone's width: the older stick's scale is then 1
    bool lifted_ = false;
    virtual_joystickBKP* stick = nullptr;
    FS* plane = nullptr;
};

std::shared_ptr<const orv::Curve> curve(const std::string& name) {
    return orv::resources().load<orv::Curve>("Scripts/Data/" + name);
}

// --- size and touches ------------------------------------------------------------------------

TEST_F(OlderThumbStick, ItsOwnSettingsAndTheLiveStickTogether) {
    open_flight();
    EXPECT_NE(dynamic_cast<StickLink*>(stick), nullptr) << "the control choice still finds it";
    EXPECT_FALSE(stick->visible());
    use_stick();
    EXPECT_TRUE(stick->visible());
    // The HUD gives the clamp zone; a fresh older stick has 75.
    EXPECT_FLOAT_EQ(stick->clampzone_size(), 180.0f);
    EXPECT_FLOAT_EQ(virtual_joystickBKP().clampzone_size(), 75.0f);
    ASSERT_TRUE(stick->set_property("joystick_mode", orv::Value("DYNAMIC")));
    EXPECT_EQ(stick->mode, VirtualJoystick::Mode::Dynamic);
    EXPECT_EQ(stick->get_property("mode").get<std::string>(), "DYNAMIC") << "one setting, two names";
    EXPECT_EQ(readout(), "X: 0 | Y: 0") << "the readout made above the stick";
}

TEST_F(OlderThumbStick, ZonesAndRingRadiusStayAsSetUpWhileTheScaleFollowsTheWidth) {
    width_ = 1920;
    open_flight();
    use_stick();
    ASSERT_TRUE(stick->set_property("clampzone_size", orv::Value(75)));
    const glm::vec2 radius = stick->base_radius();
    EXPECT_EQ(radius, glm::vec2(180.0f)) << "half the laid-out ring, before the 0.8 scale";
    EXPECT_FLOAT_EQ(stick->scale_factor(), 0.8f);
    EXPECT_FLOAT_EQ(base()->size().x, 360.0f * 0.8f);
    const struct {
        int w;
        float factor;
    } widths[] = {{2400, 1.0f}, {3840, 1.6f}, {960, 0.4f}, {2400, 1.0f}};
    for (const auto& s : widths) {
        SCOPED_TRACE(s.w);
        resize(s.w);
        EXPECT_FLOAT_EQ(stick->scale_factor(), s.factor);
        EXPECT_FLOAT_EQ(base()->size().x, 360.0f * s.factor);
        EXPECT_EQ(stick->base_radius(), radius);
        EXPECT_FLOAT_EQ(stick->zones().dead, 10.0f) << "never scaled";
        EXPECT_FLOAT_EQ(stick->zones().clamp, 75.0f);
    }
    // At width 2400 the reckoned centre is the ring's own.
    EXPECT_EQ(centre(), base()->global_position() + base()->size() * 0.5f);
}

struct OutputCase {
    const char* name;
    glm::vec2 offset;  // finger from the reckoned centre
    bool pressed;
    glm::vec2 output;
};

TEST_F(OlderThumbStick, OutputWithTheOlderZones) {
    open_flight();
    use_stick();
    ASSERT_TRUE(stick->set_property("clampzone_size", orv::Value(75)));
    const OutputCase cases[] = {
        {"inside the dead zone", {6, -8}, false, {0, 0}},
        {"42.5 right is half way", {42.5f, 0}, true, {0.5f, 0}},
        {"on the clamp edge", {0, -75}, true, {0, -1}},
        {"far down-left", {-300, 300}, true, {-0.70710677f, 0.70710677f}},
    };
    int finger = 2;
    for (const OutputCase& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(press(finger, centre()));
        ASSERT_TRUE(drag(finger, centre() + k.offset));
        EXPECT_EQ(stick->is_pressed(), k.pressed);
        EXPECT_NEAR(stick->get_output().x, k.output.x, 1e-5f);
        EXPECT_NEAR(stick->get_output().y, k.output.y, 1e-5f);
        ASSERT_TRUE(lift(finger, centre()));
        EXPECT_EQ(stick->get_output(), glm::vec2(0.0f));
        ++finger;
    }
}

TEST_F(OlderThumbStick, TouchesAreJudgedByTheRectangleAndTheRingAlone) {
    width_ = 1920;
    open_flight();
    ASSERT_TRUE(stick->set_property("clampzone_size", orv::Value(75)));
    const glm::vec2 drawn = base()->global_position() + base()->size() * 0.5f;

    // Hidden (the phone flies by tilt), the older stick still takes a touch on its ring.
    ASSERT_FALSE(stick->visible());
    EXPECT_TRUE(press(1, centre()));
    EXPECT_EQ(stick->touch_index(), 1);
    EXPECT_TRUE(lift(1, centre()));

    // Scaled by 0.8, the ring is drawn 36 px up-left of where the stick
    // reckons its centre: a finger on the drawn centre deflects the knob.
    use_stick();
    ASSERT_TRUE(press(2, drawn));
    EXPECT_TRUE(stick->is_pressed());
    const float len = glm::length(glm::vec2(36.0f));
    EXPECT_NEAR(stick->get_output().x, -(len - 10.0f) / 65.0f / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(stick->get_output().y, stick->get_output().x, 1e-5f);
    lift(2, drawn);

    // The rectangle's far edges count (DYNAMIC takes any touch on it).
    ASSERT_TRUE(stick->set_property("joystick_mode", orv::Value("DYNAMIC")));
    const orv::Rect r = stick->global_rect();
    EXPECT_TRUE(press(3, r.end())) << "the bottom-right corner";
    lift(3, r.end());
    EXPECT_FALSE(press(3, r.end() + glm::vec2(1.0f, 0.0f)));
    ASSERT_TRUE(stick->set_property("joystick_mode", orv::Value("FIXED")));

    // The NAV keypad drawn over the ring does not keep the touch from it.
    auto* keypad = dynamic_cast<orv::Control*>(scn->find_node("KeyBoard"));
    ASSERT_NE(keypad, nullptr);
    keypad->show();
    const glm::vec2 on_both{keypad->global_position().x + 40.0f, centre().y};
    ASSERT_LT(glm::length(on_both - centre()), 180.0f);
    touch(6, on_both, true, false, true);
    EXPECT_EQ(stick->touch_index(), 6);
    touch(6, on_both, false, false, true);
    keypad->hide();
}

TEST_F(OlderThumbStick, ALiftReleasesTheConfiguredActions) {
    open_flight();
    use_stick();
    hold_plane(false, {0, 90, 0});
    for (bool use : {true, false}) {
        SCOPED_TRACE(use ? "use_input_actions" : "without");
        ASSERT_TRUE(stick->set_property("use_input_actions", orv::Value(use)));
        ASSERT_TRUE(stick->set_property("action_up", orv::Value("ui_accept")));
        for (const char* a : {"ui_left", "ui_right", "ui_accept", "ui_down", "ui_up"})
            tree.input().action_press(a);
        ASSERT_TRUE(press(0, centre()));
        ASSERT_TRUE(lift(0, centre()));
        EXPECT_EQ(pressed("ui_left"), !use);
        EXPECT_EQ(pressed("ui_right"), !use);
        EXPECT_EQ(pressed("ui_accept"), !use) << "the configured up action";
        EXPECT_EQ(pressed("ui_down"), !use);
        EXPECT_TRUE(pressed("ui_up")) << "no longer configured";
        tree.input().release_all();
    }
}

// --- flight ----------------------------------------------------------------------------------

struct ActionWant {
    const char* action;
    bool pressed;
    float strength;  // when pressed
};

void expect_actions(orv::Input& in, std::initializer_list<ActionWant> want) {
    for (const ActionWant& w : want) {
        EXPECT_EQ(in.is_action_pressed(w.action), w.pressed) << w.action;
        if (w.pressed) {
            EXPECT_NEAR(in.get_action_strength(w.action), w.strength, 1e-5f) << w.action;
        }
        EXPECT_LE(in.get_action_strength(w.action), 1.0f);
    }
}

TEST_F(OlderThumbStick, OnTheGroundItRollsAndPitchesByTheActions) {
    open_flight();
    use_stick();
    ASSERT_TRUE(stick->set_property("clampzone_size", orv::Value(75)));
    hold_plane(false, {0, 90, 0});
    const float full = curve("pitchAccelTHUMB")->sample(1.0f);
    const float half = curve("pitchAccelTHUMB")->sample(0.5f);
    const struct {
        const char* name;
        glm::vec2 offset;
        std::initializer_list<ActionWant> want;
    } cases[] = {
        // The live stick would also pull (`down`) here: its pitch loses half the roll.
        {"full right, level",
         {400, 0},
         {{"right", true, 1}, {"left", false, 0}, {"up", false, 0}, {"down", false, 0}}},
        {"full up",
         {0, -400},
         {{"up", true, full}, {"down", false, 0}, {"left", false, 0}, {"right", false, 0}}},
        {"half down", {0, 42.5f}, {{"down", true, half}, {"up", false, 0}}},
        {"just under a tenth left", {-16.4f, 0}, {{"left", false, 0}, {"right", false, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hold_knob(c.offset);
        ui.frames(2);
        expect_actions(tree.input(), c.want);
        EXPECT_EQ(plane->rotation_degrees(), glm::vec3(0, 90, 0)) << "on the ground it only presses";
        lift(0, centre());
        ui.frames(1);
    }
}

TEST_F(OlderThumbStick, InTheAirWithin80DegreesItSetsBankAndPitchAndKeepsPitching) {
    open_flight();
    use_stick();
    ASSERT_TRUE(stick->set_property("clampzone_size", orv::Value(75)));
    auto* rig = dynamic_cast<orbit*>(scn->world_node()->find_child("orbit"));
    ASSERT_NE(rig, nullptr);
    const auto bank_curve = curve("bnkAccel_RollTHUMB");
    hold_plane(true, {2, 70, 10});
    tree.input().action_press("left", 0.6f);  // a roll press it leaves alone here
    // Up and right: bank target 90 x curve(x), pitch target 50 x curve(-y).
    hold_knob({30, -30});
    const glm::vec2 out = stick->get_output();
    rig->dragging = true;
    const uint64_t from = ticks();
    ui.frames(30);
    const double n = static_cast<double>(ticks() - from);
    ASSERT_GT(n, 0);
    EXPECT_FALSE(rig->dragging);
    const double dt = tree.physics_delta();  // the game's own speed
    const double bank_t = bank_curve->sample(std::fabs(out.x)) * 90.0;
    const double pitch_t = bank_curve->sample(std::fabs(out.y)) * 50.0;
    const glm::vec3 r = plane->rotation_degrees();
    EXPECT_NEAR(r.z, bank_t + (10.0 - bank_t) * std::pow(1.0 - dt * 0.5, n), 1e-2);
    EXPECT_NEAR(r.x, pitch_t + (2.0 - pitch_t) * std::pow(1.0 - dt * 0.25, n), 1e-2);
    EXPECT_NEAR(r.y, 70.0, 1e-3) << "no turn of its own without a bank turn rate";
    EXPECT_NEAR(stick->bnkDif, std::fabs(bank_t - r.z) / 45.0, 1e-3);
    // The pitch goes on as `up`, and the roll press stays: the live stick lets go of all four.
    expect_actions(tree.input(), {{"up", true, curve("pitchAccelTHUMB")->sample(std::fabs(out.y))},
                                  {"down", false, 0},
                                  {"left", true, 0.6f},
                                  {"right", false, 0}});
    EXPECT_DOUBLE_EQ(stick->pitchAccel, -out.y);
    EXPECT_DOUBLE_EQ(stick->rollAccel, out.x);
    EXPECT_EQ(readout(), stick::older::readout(out));

    // With the flight model's bank turn rate the plane turns: 0.6 about the
    // vertical, less 0.8 about its own up axis.
    lift(0, centre());
    hold_plane(true, {0, 70, 0}, 0.5);
    ui.frames(30);
    EXPECT_LT(plane->rotation_degrees().y, 70.0f) << "the own-axis turn is the larger";
    EXPECT_NEAR(plane->rotation_degrees().z, 0.0f, 1e-3f);
}

TEST_F(OlderThumbStick, InASteepBankItRollsByTheActionsAndRollsBackAtMostOne) {
    open_flight();
    use_stick();
    ASSERT_TRUE(stick->set_property("clampzone_size", orv::Value(75)));
    const struct {
        const char* name;
        float bank;
        glm::vec2 offset;  // none: the stick centred
        std::initializer_list<ActionWant> want;
        double bnkDif;
    } cases[] = {
        {"pushed left", 85, {-400, 0}, {{"left", true, 1}, {"right", false, 0}}, 1.0},
        {"pushed half right", -85, {42.5f, 0}, {{"right", true, 0.5f}, {"left", false, 0}}, 1.0},
        // Twice the bank's distance from level would be 2.
        {"centred, banked right", 85, {0, 0}, {{"left", true, 1}, {"right", false, 0}}, 1.0},
        {"centred, banked left", -95, {0, 0}, {{"right", true, 1}, {"left", false, 0}}, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hold_plane(true, {0, 90, c.bank});
        const glm::vec3 before = plane->rotation_degrees();
        if (c.offset != glm::vec2(0.0f)) hold_knob(c.offset);
        ui.frames(2);
        expect_actions(tree.input(), c.want);
        EXPECT_DOUBLE_EQ(stick->bnkDif, c.bnkDif);
        EXPECT_EQ(plane->rotation_degrees(), before) << "a steep bank is flown by the actions";
        if (c.offset != glm::vec2(0.0f)) lift(0, centre());
        tree.input().release_all();
    }
    // A roll press from the steep bank stays once the bank is back within 80 degrees.
    hold_plane(true, {0, 90, 85});
    ui.frames(2);
    ASSERT_TRUE(pressed("left"));
    hold_plane(true, {0, 90, 60});
    ui.frames(5);
    EXPECT_TRUE(pressed("left"));
    EXPECT_LT(plane->rotation_degrees().z, 60.0f) << "eased toward level meanwhile";
}

TEST_F(OlderThumbStick, ItIgnoresTheArrivalPauseButNotTheCoPilot) {
    open_flight();
    use_stick();
    hold_plane(true, {3, 40, -8});
    gm->arrivePause = true;  // the live stick leaves the plane alone then
    hold_knob({400, 0});
    ui.frames(10);
    EXPECT_GT(plane->rotation_degrees().z, -8.0f);
    gm->arrivePause = false;
    const std::string shown = readout();
    EXPECT_EQ(shown, "X: 1 | Y: 0");
    lift(0, centre());

    gm->CoPilot_Mode = true;
    gm->RadioCompassMode = false;
    hold_plane(true, {3, 40, -8});
    const glm::vec3 before = plane->rotation_degrees();
    hold_knob({0, -400});
    ui.frames(10);
    EXPECT_EQ(plane->rotation_degrees(), before);
    EXPECT_FALSE(pressed("up"));
    EXPECT_EQ(readout(), shown) << "the readout keeps its last text";
    EXPECT_TRUE(lift(0, centre())) << "a lift still resets the stick";
    EXPECT_EQ(stick->get_output(), glm::vec2(0.0f));
}

}  // namespace
