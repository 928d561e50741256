// The phone controls in the real Scena_SEA flight scene on a phone profile:
// the control choice and its tilt calibration, the sensitivity slider, the
// touch pad, the input indicators, and the main menu's controller switch;
// and on the PC profile, none of it on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "career_steps.h"
#include "flight_game_fixture.h"
#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/gplay/phone/BTNController.h"
#include "game/gplay/phone/HoldScreen.h"
#include "game/gplay/phone/InputIndicator.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/joystick/stick_link.h"
#include "game/node_helpers.h"
#include "game/plane/parts/FS.h"
#include "orv/audio/audio_stream_player.h"
#include "orv/input.h"
#include "orv/input_event.h"
#include "orv/os.h"
#include "orv/render/color.h"
#include "orv/scene3d/camera3d.h"
#include "orv/ui/controls.h"
#include "orv/ui/range.h"

namespace {

using namespace orvanta;

// The HUD's thumb stick as the choice sees it: counts the calls and shows
// itself by the mode, as the real stick does.
class StandInStick : public orv::Control, public StickLink {
public:
    int calls = 0;
    void set_visivel() override {
        ++calls;
        // The stick is added straight under the HUD, so its grandparent is taken for the flight
        // scene. If it is not one, the cast gives null and the stick hides.
        auto* scene = dynamic_cast<Scn_Scene*>(parent() ? parent()->parent() : nullptr);
        const GameManager* g = gm(this);
        // Both flags are needed: the stick choice sets umobCTRL and usingVStick and shows it,
        // while the controller choice sets umobCTRL alone and leaves it hidden.
        set_visible(g && g->umobCTRL && scene && scene->usingVStick);
    }
};

// Only `touch` varies between the phones used here; PhoneWithoutTouch passes false to get a phone
// that is otherwise the same.
orv::PlatformProfile phone_profile(bool touch = true) { return {orv::Platform::Android, 420, {}, touch}; }

class PhoneFlight : public flighttest::FlightTest {
protected:
    // Boots the game on whatever profile() returns. The call is virtual and made from SetUp, not
    // from a constructor, so a derived fixture changes the platform by overriding profile() alone.
    void SetUp() override {
        orv::register_engine_classes();
        orvtest::use_real_content();
        gm = flighttest::boot_game_for_flights(tree, gui, user, 20240302, {}, profile());
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->has_career());
    }
    // The profile is held by orv::os(), outside the fixture, so it is put back to the default
    // here; otherwise a later test in the same process would start on the phone.
    void TearDown() override { orv::os().set_profile({}); }
    virtual orv::PlatformProfile profile() const { return phone_profile(); }

    // A free flight with its plane placed; the choice panel is shown as the
    // ready curtain shows it.
    void fly_and_open() {
        // ASSERT macros return from the function they stand in, so this helper has to be void.
        ASSERT_NE(fly(), nullptr);
        ui.frames(5);
        ASSERT_NE(plane(), nullptr);
        ASSERT_NE(hold(), nullptr);
        // Shown directly, which spares the test the wait for the ready curtain; PhoneChoiceOpens
        // covers the real opening.
        hold()->show();
        ui.frames();
    }
    FS* plane() const { return dynamic_cast<FS*>(scn->player_node()); }
    HoldScreen* hold() const { return dynamic_cast<HoldScreen*>(scn->find_node("HoldScreen")); }
    BTNController* pad() const {
        return dynamic_cast<BTNController*>(scn->find_child("ControlsUI")->find_node("BTNController"));
    }
    orv::CanvasItem* part(const std::string& path) const {
        return dynamic_cast<orv::CanvasItem*>(hold()->get_node(path));
    }
    // Reads the part's own flag, not whether it is on screen: PanelChoice counts as shown while
    // the whole HoldScreen is still hidden. A path that finds no canvas item counts as not shown.
    bool shown(const std::string& path) const { return part(path) && part(path)->visible(); }
    std::string text(const std::string& path) const {
        auto* l = dynamic_cast<orv::Label*>(hold()->get_node(path));
        return l ? l->text() : "<none>";
    }
    // Clicks take their path from the scene, while part(), shown() and text() take theirs from the
    // HoldScreen; this adds the difference.
    std::string hold_path(const std::string& rest) const { return "CanvasTop/HoldScreen/" + rest; }
    // The scene's key click player, stopped so that the next click shows.
    orv::AudioStreamPlayer* keyboard() const {
        return dynamic_cast<orv::AudioStreamPlayer*>(scn->find_child("AudioKeyboard"));
    }
    bool clicked_by(const std::string& button) {
        orv::AudioStreamPlayer* k = keyboard();
        EXPECT_NE(k, nullptr);
        // EXPECT_NE does not stop the function, and ASSERT cannot be used in one that returns
        // bool, so the null player needs its own return.
        if (!k) return false;
        // Cleared, the player only holds a stream again when a click plays one.
        k->stop();
        k->set_stream("");
        EXPECT_TRUE(ui.click(hold_path(button))) << button;
        return !k->stream_path().empty();
    }
    StandInStick* stand_in_stick() {
        orv::Node* hud = scn->find_child("HUD");
        if (orv::Node* real = hud->find_node("Virtual joystick")) real->parent()->remove_child(real);
        auto* stick = hud->add<StandInStick>("Virtual joystick");
        // Hidden first, so that a visible stick later on can only come from set_visivel or from
        // the test's own show().
        stick->hide();
        return stick;
    }
    bool pressed(const char* action) { return tree.input().is_action_pressed(action); }
    // The single action of the four that is held, or "" for none (or several).
    std::string held() {
        // Two or more held actions give "several", which matches neither an action name nor "", so
        // a band that leaves its neighbour pressed fails either comparison.
        std::string one;
        int n = 0;
        for (const char* a : {"up", "down", "left", "right"})
            if (pressed(a)) {
                one = a;
                ++n;
            }
        return n == 1 ? one : (n == 0 ? "" : "several");
    }
    // A press is down without drag, a move is down with drag, and a lift is down = false. The
    // finger index must stay the same through all three.
    void touch(int finger, glm::vec2 at, bool down, bool drag = false) {
        orvtest::finger(tree, ui, finger, at, down, drag);
    }
    // A point of the pad's rectangle by shares of its width and height.
    glm::vec2 on_pad(float fx, float fy) const {
        // For a pad at left 100, top 50, 400 wide and 200 high, the shares (0.25, 0.5) give the
        // point (200, 150).
        const orv::Rect r = pad()->global_rect();
        return {r.left() + fx * r.size.x, r.top() + fy * r.size.y};
    }
    // The phone lying flat, tilted by `roll` across and `pitch` along (tilt
    // inputs as the flight model reads them from a neutral of 0).
    void tilt(double roll, double pitch) {
        // Undoes the flight model's scaling of z, so the plane ends up with the same roll and
        // pitch as were passed in; PhoneIndicator asserts this. A pitch of 0.6 gives z = -0.24.
        const double x = roll, z = -pitch / 2.5;
        // Fills y so that the reading has length 1: roll 0.6 and pitch 0.6 give y = sqrt(1 - 0.36
        // - 0.0576), about 0.763. The max keeps the root real when x and z alone already exceed
        // length 1.
        const double y = std::sqrt(std::max(0.0, 1.0 - x * x - z * z));
        tree.input().set_accelerometer(float(x), float(y), float(z));
    }
    // Cockpit picks cam1 and any other value cam2. The other cameras are cleared before the chosen
    // one is made current, so two are never left current together.
    void view(CamView v) {
        orv::Camera3D* on = v == CamView::Cockpit ? scn->cam1.get() : scn->cam2.get();
        for (orv::Camera3D* c : {scn->cam1.get(), scn->cam2.get(), scn->cam3.get()})
            if (c != on) c->clear_current();
        on->make_current();
    }
};

// --- who opens it ------------------------------------------------------------------------------

struct OpenCase {
    const char* name;
    bool umob;  // a game controller replaces tilt at the flight's start
};

class PhoneChoiceOpens : public PhoneFlight, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(PhoneChoiceOpens, ReadyCurtainShowsTheChoiceOnlyWithoutAController) {
    // Set before the flight begins, because the plane and the curtain act on the value they find
    // then.
    gm->umobCTRL = GetParam().umob;
    ASSERT_NE(fly(), nullptr);
    ASSERT_NE(hold(), nullptr);
    EXPECT_FALSE(hold()->visible()) << "hidden at the start";
    // The choice panel's own flag is already on inside the hidden HoldScreen, so showing the
    // HoldScreen alone brings up the choice and not the calibration.
    EXPECT_TRUE(shown("PanelChoice"));
    EXPECT_FALSE(shown("Calibration"));
    // Waits until the curtain's node is gone, for at most 1500 frames (25 seconds at 60 a second).
    // The assertion after it tells a lifted curtain from a wait that ran out.
    for (int i = 0; i < 1500 && hud("readyscreen"); ++i) ui.frames();
    ASSERT_EQ(hud("readyscreen"), nullptr) << "the curtain lifted";
    EXPECT_EQ(hold()->visible(), !GetParam().umob);
    // Holds for both cases: with a controller the panel stays closed and its stage never moves on.
    EXPECT_EQ(hold()->stage, HoldScreen::Stage::Choosing);
}

INSTANTIATE_TEST_SUITE_P(Phone, PhoneChoiceOpens,
                         ::testing::Values(OpenCase{"TiltOrTouch", false}, OpenCase{"Controller", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhoneFlight, PadPlayerFindsTheFirstChoiceFocused) {
    tree.input().pad_connected(0, "test pad");
    // The pad list is filled by hand to match the connected device 0, since this test does not
    // pass through the main menu.
    gm->controllers = {0};
    fly_and_open();
    auto* first = dynamic_cast<orv::Control*>(part("PanelChoice/useGyro"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->has_focus());
    // The other three buttons must accept focus too, or a pad player could not move on from the
    // first one.
    for (const char* b : {"PanelChoice/useThumb", "PanelChoice/useCTRLR", "PanelChoice/Accept2"})
        EXPECT_EQ(dynamic_cast<orv::Control*>(part(b))->focus_mode(), orv::FocusMode::All) << b;
}

// --- the choices -------------------------------------------------------------------------------

struct ChoiceCase {
    const char* name;
    const char* button;
    // Whether the button plays the key click; the touch pad's button is the one that stays silent.
    bool click;
    bool vstick;      // the scene's usingVStick after it
    bool umob;        // GameManager's and the plane's umobCTRL after it
    bool buttons;     // the plane's useButtons after it
    bool stick_told;  // set_visivel called at the end of the frame
    bool open_after;  // the panel still shows (the calibration)
};

class PhoneChoice : public PhoneFlight, public ::testing::WithParamInterface<ChoiceCase> {};

// One click on the panel, then every flag the choice may touch is compared, so a choice that sets
// its own flag but disturbs another way's flag also fails.
TEST_P(PhoneChoice, EachWaySetsItsFlags) {
    const ChoiceCase& c = GetParam();
    fly_and_open();
    StandInStick* stick = stand_in_stick();
    EXPECT_EQ(clicked_by(std::string("PanelChoice/") + c.button), c.click) << "key click";
    // The stick is told at the end of the frame, so its count is right only after one has run.
    ui.frames();
    EXPECT_EQ(scn->usingVStick, c.vstick);
    EXPECT_EQ(gm->umobCTRL, c.umob);
    EXPECT_EQ(plane()->umobCTRL, c.umob);
    EXPECT_EQ(plane()->useButtons, c.buttons);
    EXPECT_EQ(stick->calls, c.stick_told ? 1 : 0);
    // The controller case tells the stick too, but with usingVStick false, so the call hides it
    // instead of showing it.
    EXPECT_EQ(stick->visible(), c.vstick && c.stick_told) << "the stick shows only when it steers";
    EXPECT_EQ(hold()->visible(), c.open_after);
    EXPECT_EQ(pad()->visible(), c.buttons) << "the touch pad shows for the buttons alone";
}

// Tilt alone keeps the panel open, for its calibration. Stick and controller both set umobCTRL and
// differ in usingVStick. The touch pad sets neither and turns on the plane's useButtons.
INSTANTIATE_TEST_SUITE_P(
    Phone, PhoneChoice,
    ::testing::Values(ChoiceCase{"Tilt", "useGyro", true, false, false, false, false, true},
                      ChoiceCase{"Stick", "useThumb", true, true, true, false, true, false},
                      ChoiceCase{"Controller", "useCTRLR", true, false, true, false, true, false},
                      ChoiceCase{"TouchPad", "Accept2", false, false, false, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhoneFlight, StickAsksForItsFaceOnlyOnceTheFrameIsOver) {
    fly_and_open();
    StandInStick* stick = stand_in_stick();
    // Called directly instead of through a click, so no frame passes before the count is checked.
    hold()->use_thumb();
    EXPECT_EQ(stick->calls, 0);
    ui.frames();
    EXPECT_EQ(stick->calls, 1);
    EXPECT_TRUE(stick->visible());
}

TEST_F(PhoneFlight, ControllerChoiceLeavesTheControllerSteering) {
    tree.input().pad_connected(0, "test pad");
    fly_and_open();
    StandInStick* stick = stand_in_stick();
    stick->show();  // shown earlier: the controller's choice hides it
    hold()->use_controller();
    ui.frames();
    EXPECT_FALSE(stick->visible());
    EXPECT_FALSE(scn->usingVStick);
    // Tilt no longer acts...
    tilt(0.6, 0.6);
    ui.frames(10);
    EXPECT_EQ(held(), "") << "a tilted phone presses nothing";
    // ...and the pad's stick flies the plane's elevator.
    orv::InputEvent e;
    e.type = orv::InputEventType::PadAxis;
    e.device = 0;
    e.axis = orv::pad_axis_from_name("lefty");
    e.axis_value = -1.0f;
    // Taken before the axis event, so the later rise of more than 0.1 can be put down to the
    // stick.
    const double before = plane()->zeUP;
    tree.push_input(e);
    ui.frames(20);
    EXPECT_TRUE(pressed("up"));
    EXPECT_GT(plane()->zeUP, before + 0.1);
    // Centres the stick again so that "up" is not left held when the test ends.
    e.axis_value = 0.0f;
    tree.push_input(e);
    ui.frames();
}

// --- the calibration ---------------------------------------------------------------------------

TEST_F(PhoneFlight, CalibrationCountsTheHoldAndStoresTheNeutralOnceItPassesFiveSeconds) {
    fly_and_open();
    // 0.64 + 0.36 = 1, so the reading already has unit length and its z of -0.6 is what the
    // neutral should become.
    tree.input().set_accelerometer(0.0f, 0.8f, -0.6f);  // z of the unit reading: -0.6
    ASSERT_TRUE(ui.click(hold_path("PanelChoice/useGyro")));
    ui.frames();
    ASSERT_EQ(hold()->stage, HoldScreen::Stage::Setting);
    EXPECT_FALSE(shown("PanelChoice"));
    EXPECT_TRUE(shown("Calibration"));
    EXPECT_FALSE(shown("Calibration/Buttons"));
    EXPECT_FALSE(shown("Calibration/Indicator/C"));
    EXPECT_EQ(text("Calibration/MainLabel"), HoldScreen::kNeutralPrompt);
    auto* picture = dynamic_cast<orv::TextureRect*>(part("Calibration/Picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->get_property("texture").get<std::string>(), HoldScreen::kHoldPicture);

    // The hold runs from the frame that showed the box: one second and a frame on, 1.
    while (hold()->hold().timer <= 1.0) ui.frames();
    EXPECT_EQ(text("Calibration/Counter"), "1");
    EXPECT_EQ(hold()->hold().counter, 1);
    // Up to 5 s nothing is stored.
    while (hold()->hold().timer + 1.0 / 60 < 5.0) ui.frames();
    EXPECT_EQ(hold()->stage, HoldScreen::Stage::Setting);
    EXPECT_DOUBLE_EQ(plane()->neutralZ, 0.0);
    EXPECT_EQ(text("Calibration/Counter"), "4");
    // Adding up 1/60 steps can cross 5.0 a frame early or late, so up to three frames are allowed;
    // the bound also ends the loop if the stage never changes.
    for (int i = 0; i < 3 && hold()->stage == HoldScreen::Stage::Setting; ++i) ui.frames();
    ASSERT_EQ(hold()->stage, HoldScreen::Stage::Accepting);
    EXPECT_NEAR(plane()->neutralZ, -0.6, 1e-6);

    // The test view.
    EXPECT_EQ(picture->get_property("texture").get<std::string>(), HoldScreen::kTestPicture);
    EXPECT_EQ(text("Calibration/MainLabel"), HoldScreen::kTestPrompt);
    EXPECT_FALSE(shown("Calibration/Counter"));
    EXPECT_EQ(text("Calibration/Counter"), "");
    EXPECT_TRUE(shown("Calibration/PanelSensitivity"));
    EXPECT_TRUE(shown("Calibration/Buttons"));
    EXPECT_TRUE(shown("Calibration/Indicator/C"));
    // The timer is back at zero once the hold ends, so a second calibration cannot start part of
    // the way through.
    EXPECT_EQ(hold()->hold().timer, 0.0);

    // Calibrate: a fresh hold of its own, with a new neutral at its end.
    tree.input().set_accelerometer(0.0f, 0.6f, -0.8f);
    ASSERT_TRUE(ui.click(hold_path("Calibration/Buttons/Calibrate")));
    ui.frames();
    EXPECT_EQ(hold()->stage, HoldScreen::Stage::Setting);
    EXPECT_TRUE(shown("Calibration/Counter"));
    EXPECT_FALSE(shown("Calibration/Buttons"));
    // 240 frames leave the hold at about 4 seconds, short of its end. The 62 more below bring it
    // to 302 frames, just past 5 seconds.
    ui.frames(240);  // 4 s
    EXPECT_NEAR(plane()->neutralZ, -0.6, 1e-6) << "the old neutral until the hold ends";
    ui.frames(62);
    EXPECT_EQ(hold()->stage, HoldScreen::Stage::Accepting);
    EXPECT_NEAR(plane()->neutralZ, -0.8, 1e-6);

    // Accept closes with a click.
    EXPECT_TRUE(clicked_by("Calibration/Buttons/Accept"));
    EXPECT_FALSE(hold()->visible());
}

// --- the sensitivity ---------------------------------------------------------------------------

TEST_F(PhoneFlight, SensitivityOpensAtTheRunsValueAndReachesThePlaneOnlyWhileOpen) {
    // Set before the flight begins, so the slider has to pick up this value and not a default of
    // its own.
    gm->mobSense = 1.3;
    fly_and_open();
    auto* slider = dynamic_cast<orv::HSlider*>(part("Calibration/PanelSensitivity/Slider"));
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(slider->value(), 1.3, 1e-9);
    // The value 1.0 must lie strictly inside the range, so the player can go both below and above
    // it, and a step of 0 would not do.
    EXPECT_LT(slider->min_value, 1.0);
    EXPECT_GT(slider->max_value, 1.0);
    EXPECT_GT(slider->step, 0.0);

    // The new value reaches the plane, the run's value and the label during the next frame, not
    // inside set_value.
    slider->set_value(1.5);
    ui.frames();
    EXPECT_NEAR(plane()->mobSense, 1.5, 1e-9);
    EXPECT_NEAR(gm->mobSense, 1.5, 1e-9);
    EXPECT_EQ(text("Calibration/PanelSensitivity/Value"), "1.5");

    // After this the panel is closed, so moving the slider to 0.7 must leave both stored values at
    // 1.5.
    hold()->accept();
    ui.frames();
    slider->set_value(0.7);
    ui.frames(3);
    EXPECT_NEAR(plane()->mobSense, 1.5, 1e-9) << "closed, the slider no longer reaches the plane";
    EXPECT_NEAR(gm->mobSense, 1.5, 1e-9);
}

// --- the touch pad -----------------------------------------------------------------------------

class PhonePad : public PhoneFlight {
protected:
    // The base set-up must come first, as it boots the game that fly_and_open() needs. The pad is
    // then chosen by a real click, so the tests below start with it visible.
    void SetUp() override {
        PhoneFlight::SetUp();
        fly_and_open();
        ASSERT_FALSE(pad()->visible()) << "hidden at set-up";
        ASSERT_TRUE(ui.click(hold_path("PanelChoice/Accept2")));
        ui.frames();
        ASSERT_TRUE(pad()->visible());
        // The picture's buttons take nothing themselves.
        for (const char* b : {"stickPush", "stickLeft", "stickRight", "stickPull"})
            if (auto* btn = dynamic_cast<orv::Button*>(pad()->find_child(b)))
                btn->button_down.connect([this] { ++picture_presses; });
    }
    // Presses that reached the buttons drawn on the pad; it must stay 0, because the pad takes the
    // touch itself.
    int picture_presses = 0;
};

struct BandCase {
    const char* name;
    // Shares of the pad's width and height, from its top left corner, as on_pad() takes them.
    float fx, fy;
    const char* action;
};

class PhonePadBands : public PhonePad, public ::testing::WithParamInterface<BandCase> {};

// held() returns a name only when a single action is down, so the check on the band also proves
// that the other three are released.
TEST_P(PhonePadBands, TouchPressesItsBandAtFullStrengthAndTheLiftReleasesAll) {
    const BandCase& c = GetParam();
    touch(0, on_pad(c.fx, c.fy), true);
    EXPECT_TRUE(pad()->is_pressed());
    EXPECT_EQ(held(), c.action);
    EXPECT_FLOAT_EQ(tree.input().get_action_strength(c.action), 1.0f);
    touch(0, on_pad(c.fx, c.fy), false);
    EXPECT_FALSE(pad()->is_pressed());
    // -1 means that no finger owns the pad, which leaves it free for the next touch.
    EXPECT_EQ(pad()->touch_index(), -1);
    EXPECT_EQ(held(), "");
    EXPECT_EQ(picture_presses, 0) << "the pad took the touch before its picture";
}

// Height is decided first: at 0.2 the touch is "up" whatever its x, and at 0.8 it is "down". Only
// the middle band looks at x, and its exact centre, 0.5, goes to the left.
INSTANTIATE_TEST_SUITE_P(Phone, PhonePadBands,
                         ::testing::Values(BandCase{"HalfHeightLeftHalf", 0.25f, 0.5f, "left"},
                                           BandCase{"HalfHeightRightHalf", 0.75f, 0.5f, "right"},
                                           BandCase{"CentreLineCountsAsLeft", 0.5f, 0.5f, "left"},
                                           BandCase{"TopBandLeft", 0.1f, 0.2f, "up"},
                                           BandCase{"TopBandMiddle", 0.5f, 0.2f, "up"},
                                           BandCase{"TopBandRight", 0.9f, 0.2f, "up"},
                                           BandCase{"BottomBand", 0.6f, 0.8f, "down"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One finger slides without lifting, from "up" through the middle band to "down". Each move must
// release the old action as it presses the new one, or held() would say "several". Index 3 shows
// that the pad is not tied to finger 0.
TEST_F(PhonePad, SlideFromTheTopBandToTheBottomSwitchesUpForDown) {
    touch(3, on_pad(0.5f, 0.1f), true);
    EXPECT_EQ(held(), "up");
    touch(3, on_pad(0.5f, 0.5f), true, true);
    EXPECT_EQ(held(), "left");
    touch(3, on_pad(0.5f, 0.9f), true, true);
    EXPECT_EQ(held(), "down");
    EXPECT_FALSE(pressed("up"));
    touch(3, on_pad(0.5f, 0.9f), false);
    EXPECT_EQ(held(), "");
}

// The first finger owns the pad until it lifts. The second lands in the "up" band, so a pad that
// took it would change the held action.
TEST_F(PhonePad, SecondFingerPressesNothingAndItsLiftChangesNothing) {
    touch(0, on_pad(0.2f, 0.5f), true);
    ASSERT_EQ(held(), "left");
    touch(1, on_pad(0.5f, 0.1f), true);
    EXPECT_EQ(held(), "left");
    EXPECT_EQ(pad()->touch_index(), 0);
    touch(1, on_pad(0.5f, 0.1f), false);
    EXPECT_EQ(held(), "left");
    EXPECT_TRUE(pad()->is_pressed());
    touch(0, on_pad(0.2f, 0.5f), false);
    EXPECT_EQ(held(), "");
}

TEST_F(PhonePad, FingerLiftedDuringAPauseLeavesNothingHeld) {
    touch(0, on_pad(0.5f, 0.1f), true);
    ASSERT_EQ(held(), "up");
    tree.set_paused(true);
    // The lift arrives while the tree is paused; if it were lost, "up" would stay held after the
    // pause with no finger down.
    touch(0, on_pad(0.5f, 0.1f), false);
    tree.set_paused(false);
    ui.frames();
    EXPECT_EQ(held(), "");
    EXPECT_FALSE(pad()->is_pressed());
}

TEST_F(PhonePad, TouchOffThePadIsNotThePads) {
    const orv::Rect r = pad()->global_rect();
    touch(0, {r.left() - 40.0f, r.center().y}, true);
    EXPECT_FALSE(pad()->is_pressed());
    EXPECT_EQ(held(), "");
    // Lifts the finger as well, so the input is not left with a touch held at the end.
    touch(0, {r.left() - 40.0f, r.center().y}, false);
}

TEST_F(PhonePad, TiltRoutineStandsAsideForThePad) {
    // A tilt of 0.6 both ways is beyond the half tilt that takes the indicator's dot to its edge,
    // so this is no small movement that might go unnoticed.
    tilt(0.6, 0.6);
    ui.frames(10);
    EXPECT_EQ(held(), "") << "with the pad chosen the tilt presses nothing";
}

class PhoneWithoutTouch : public PhoneFlight {
protected:
    orv::PlatformProfile profile() const override { return phone_profile(false); }
};

// The choice can still be clicked on such a phone, but the pad reports itself unusable and does
// not show.
TEST_F(PhoneWithoutTouch, PadStaysHiddenForGood) {
    fly_and_open();
    ASSERT_TRUE(ui.click(hold_path("PanelChoice/Accept2")));
    ui.frames();
    EXPECT_FALSE(pad()->visible());
    EXPECT_FALSE(pad()->usable());
}

// --- the input indicators ----------------------------------------------------------------------

struct TiltCase {
    const char* name;
    double roll, pitch;
    // In design units from the indicator's centre, before its scale is applied.
    float x, y;  // where the dot settles
};

class PhoneIndicator : public PhoneFlight, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(PhoneIndicator, DotSettlesWhereTheTiltPutsIt) {
    const TiltCase& c = GetParam();
    fly_and_open();
    tilt(c.roll, c.pitch);
    // Three seconds at 60 frames a second give the plane's smoothed tilt and the dot time to
    // settle.
    ui.frames(180);
    // Checks the input first: if the plane did not read the tilt that was asked for, the dot's
    // place would prove nothing.
    ASSERT_NEAR(plane()->rollAccel, c.roll, 1e-4);
    ASSERT_NEAR(plane()->pitchAccel, c.pitch, 1e-4);
    auto* in_panel = dynamic_cast<InputIndicator*>(part("Calibration/Indicator/C"));
    auto* own = dynamic_cast<InputIndicator*>(scn->find_child("ControlsUI")->find_node("Indicator"));
    ASSERT_TRUE(in_panel && own);
    // `inicio` is what differs between the two indicators; the dot must settle in the same place
    // in both.
    EXPECT_TRUE(in_panel->inicio);
    EXPECT_FALSE(own->inicio);
    for (InputIndicator* ind : {in_panel, own}) {
        EXPECT_NEAR(ind->dot().x, c.x, 0.5f) << ind->name();
        EXPECT_NEAR(ind->dot().y, c.y, 0.5f) << ind->name();
        // On the 1920 x 1080 window an indicator unit is 0.7 of a design unit.
        EXPECT_FLOAT_EQ(ind->scale(), 0.7f);
        auto* point = dynamic_cast<orv::Control*>(ind->find_child("Point"));
        ASSERT_NE(point, nullptr);
        // Measured on the drawn point in window pixels: a dot at 115 units must lie 115 * 0.7 =
        // 80.5 pixels from the centre.
        const glm::vec2 off = point->global_rect().center() - ind->global_rect().center();
        EXPECT_NEAR(off.x, c.x * 0.7f, 0.5f);
        EXPECT_NEAR(off.y, c.y * 0.7f, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Phone, PhoneIndicator,
                         ::testing::Values(TiltCase{"HalfBothWays", 0.5, 0.5, 115.0f, 115.0f},
                                           TiltCase{"BeyondHalfStopsAtTheEdge", -0.8, 0.7, -115.0f, 115.0f},
                                           TiltCase{"QuarterGoesHalfWay", 0.25, -0.25, 57.5f, -57.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhoneFlight, OwnIndicatorShowsOnlyOnTheOrbitCameraWithoutTrafficOrStick) {
    ASSERT_NE(fly(), nullptr);
    ui.frames(5);
    auto* own = dynamic_cast<InputIndicator*>(scn->find_child("ControlsUI")->find_node("Indicator"));
    ASSERT_NE(own, nullptr);
    orv::Node* traffic = scn->find_child("CanvasAI");
    struct Case {
        const char* name;
        CamView cam;
        bool traffic, stick, shown;
    };
    // All the cases run in one flight, so each sets the camera, traffic and stick anew. The second
    // is the only one that shows the indicator; the later two each change one condition from it.
    for (const Case& c : {Case{"cockpit", CamView::Cockpit, false, false, false},
                          Case{"orbit", CamView::Outside, false, false, true},
                          Case{"orbit with the stick", CamView::Outside, false, true, false},
                          Case{"traffic view", CamView::Outside, true, false, false}}) {
        view(c.cam);
        set_shown(traffic, c.traffic);
        scn->usingVStick = c.stick;
        ui.frames();
        EXPECT_EQ(own->visible(), c.shown) << c.name;
    }
}

// --- the main menu's controller switch ---------------------------------------------------------

class PhoneMenu : public PhoneFlight {
protected:
    orv::Button* button(const char* name) const {
        return dynamic_cast<orv::Button*>(
            tree.current_scene()->get_node(std::string("Header/CtrlSwitch/") + name));
    }
    // `on` names the side that should be lit; the other must be dimmed, so one call checks both
    // buttons.
    void expect_looks(bool on) {
        orv::Button* hi = button(on ? "OnBTN" : "OffBTN");
        orv::Button* lo = button(on ? "OffBTN" : "OnBTN");
        ASSERT_TRUE(hi && lo);
        EXPECT_EQ(hi->font_color, *orv::Color::parse("#ebdbb2"));
        EXPECT_FLOAT_EQ(hi->modulate().a, 1.0f);
        EXPECT_EQ(lo->font_color, *orv::Color::parse("#41361e"));
        EXPECT_FLOAT_EQ(lo->modulate().a, 0.6f);
        EXPECT_NE(hi->color_normal, lo->color_normal) << "two styles";
        EXPECT_EQ(hi->color_focus, hi->color_hover) << "focus looks as hover";
    }
    // The same silent player trick as clicked_by(), on the menu's own AudioKeyboard and with a
    // path from the menu's root.
    bool click_switch(const char* name) {
        auto* k = dynamic_cast<orv::AudioStreamPlayer*>(tree.current_scene()->find_child("AudioKeyboard"));
        EXPECT_NE(k, nullptr);
        if (!k) return false;
        k->stop();
        k->set_stream("");
        EXPECT_TRUE(ui.click(std::string("Header/CtrlSwitch/") + name));
        return !k->stream_path().empty();
    }
};

TEST_F(PhoneMenu, SwitchRestylesSetsTheValueAndItHoldsIntoTheFlight) {
    ASSERT_TRUE(tree.change_scene_now(scenes::kMainMenu));
    ui.frames(2);  // the menu has read the pads: none
    ASSERT_FALSE(gm->umobCTRL);
    auto* sw = dynamic_cast<orv::CanvasItem*>(tree.current_scene()->get_node("Header/CtrlSwitch"));
    ASSERT_NE(sw, nullptr);
    EXPECT_TRUE(sw->visible());
    expect_looks(false);

    EXPECT_TRUE(click_switch("OnBTN"));
    EXPECT_TRUE(gm->umobCTRL);
    expect_looks(true);
    EXPECT_TRUE(click_switch("OffBTN"));
    EXPECT_FALSE(gm->umobCTRL);
    expect_looks(false);
    // Left on for the flight: the plane must start with the controller and the curtain must lift
    // without opening the choice.
    EXPECT_TRUE(click_switch("OnBTN"));

    // On into the flight: the controller flies, the choice never opens.
    ASSERT_NE(fly(), nullptr);
    ui.frames(5);
    EXPECT_TRUE(plane()->umobCTRL);
    for (int i = 0; i < 1500 && hud("readyscreen"); ++i) ui.frames();
    EXPECT_FALSE(hold()->visible());
}

TEST_F(PhoneMenu, MenuSetsTheValueFromThePadsAndTheSwitchFollows) {
    // Connected before the menu opens, so the menu finds the pad itself and no click on the switch
    // is needed.
    tree.input().pad_connected(0, "test pad");
    ASSERT_TRUE(tree.change_scene_now(scenes::kMainMenu));
    ui.frames(2);
    EXPECT_TRUE(gm->umobCTRL);
    expect_looks(true);
}

// --- the PC ------------------------------------------------------------------------------------

class DesktopFlight : public PhoneFlight {
protected:
    // The default profile stands for the PC; the boot and the helpers stay those of the phone
    // tests.
    orv::PlatformProfile profile() const override { return {}; }
};

TEST_F(DesktopFlight, NoPhoneControlEverShows) {
    ASSERT_TRUE(tree.change_scene_now(scenes::kMainMenu));
    ui.frames(2);
    auto* sw = dynamic_cast<orv::CanvasItem*>(tree.current_scene()->get_node("Header/CtrlSwitch"));
    ASSERT_NE(sw, nullptr);
    EXPECT_FALSE(sw->is_visible_in_tree());

    ASSERT_NE(fly(), nullptr);
    ASSERT_FALSE(gm->mobile);
    auto* controls = dynamic_cast<orv::CanvasLayer*>(scn->find_child("ControlsUI"));
    ASSERT_NE(controls, nullptr);
    // Checked on every frame of the curtain, so a phone control that flashes up for a single frame
    // is caught too.
    for (int i = 0; i < 1500 && hud("readyscreen"); ++i) {
        ui.frames();
        ASSERT_FALSE(hold()->is_visible_in_tree()) << "frame " << i;
        ASSERT_FALSE(controls->visible());
        ASSERT_FALSE(pad()->visible());
    }
    // On a phone this is the camera that shows the indicator, so its absence here comes from the
    // platform and not from the view.
    view(CamView::Outside);
    ui.frames(30);
    EXPECT_FALSE(hold()->is_visible_in_tree());
    EXPECT_FALSE(controls->visible());
    EXPECT_FALSE(pad()->is_visible_in_tree());
    auto* own = dynamic_cast<orv::CanvasItem*>(controls->find_node("Indicator"));
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->is_visible_in_tree());
}

}  // namespace
