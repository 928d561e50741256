// The NAV keypad and the cockpit buttons, driven by clicks in the real HUD
// scenes: tuning a beacon, bounded fields, reset, the ATC compliance test and
// the phone pads' actions.
#include <gtest/gtest.h>

#include <string>

#include "hud_fixture.h"
#include "orv/audio/audio_stream_player.h"
#include "orv/input_event.h"
#include "orv/ui/range.h"

namespace {

using namespace hudtest;

// Three states are told apart here: the text in a field, the values in gm that accept writes, and
// the beacon tuned from them. Typing changes the first alone. gm->setAlt counts steps of 25 ft, so
// the 5000 shown on opening is 200 * 25.
TEST_F(HudScene, TheKeypadTunesABeaconAndCommitsTheFields) {
    free_flight();
    open();
    EXPECT_FALSE(visible("CanvasTop/UIControl/ADFPanel"));
    EXPECT_EQ(hud->altString, "5000");  // 200 steps of 25 ft carried in

    press("CanvasTop/UIControl/TopBar/adf_set");
    ASSERT_TRUE(visible("CanvasTop/UIControl/ADFPanel"));
    enter_field("btn_ADF", "3482");
    enter_field("btn_Course", "45");
    enter_field("btn_Alt", "3010");
    enter_field("btn_HDG", "270");
    // Checked before accept is pressed, while the altitude field already reads 3010. A keypad that
    // wrote through to gm would give 120 here.
    EXPECT_EQ(gm->setAlt, 200) << "typing commits nothing";
    EXPECT_EQ(at<orv::Label>(std::string(kNav) + "btn_ADF/Value")->text(), "3482");

    press(std::string(kNav) + "acccept");
    EXPECT_FALSE(visible("CanvasTop/UIControl/ADFPanel"));
    // The label above still shows all four typed digits, while the committed frequency is 348, the
    // name under which the beacon is then found.
    EXPECT_EQ(gm->setADF, "348");
    EXPECT_EQ(gm->setCourse, "45");
    // 3010 / 25 is 120.4 and the fraction is dropped, so the committed altitude is 120 * 25 = 3000
    // ft. The field is not rewritten to match, which the altString check below pins down.
    EXPECT_EQ(gm->setAlt, 120);  // 3010 ft: the multiple of 25 below
    EXPECT_EQ(gm->setHDG, 270);
    EXPECT_EQ(tuned(), "348");
    EXPECT_EQ(gm->adfPosition, glm::vec2(-800.0f, 60.0f));
    EXPECT_EQ(hud->altString, "3010") << "the field keeps the typed text";
    // The lamp is redrawn by the HUD's frame update, so a frame has to pass between the commit and
    // the look at its texture.
    ui.frames();
    EXPECT_EQ(at<orv::TextureRect>("CanvasTop/UIControl/TopBar/ADFIcon")->get_property("texture"),
              "Assets/UI/Icons/icon_ADFon.png");
}

// Each field has its own limit, and keys past it are dropped without disturbing what is already
// there: 36099 stays at 360, 1234567 at 12345, and 175.5099 at 175.50, where the point takes up
// one of the six places.
TEST_F(HudScene, FieldsTakeBoundedDigitsAndTheKeypadCancelRestores) {
    free_flight();
    open();
    press("CanvasTop/UIControl/TopBar/adf_set");
    enter_field("btn_HDG", "36099");
    EXPECT_EQ(hud->hdgString, "360");
    enter_field("btn_Alt", "1234567");
    EXPECT_EQ(hud->altString, "12345");
    enter_field("btn_ADF", "175.5099");
    EXPECT_EQ(hud->adfString, "175.50");

    // Cancel puts back what the field showed when it was opened.
    press(std::string(kNav) + "btn_Alt");
    // Opening the altitude field has emptied it, so 99 is all it holds now. Cancel must therefore
    // bring back 12345 from a copy taken when the field was opened, not undo key by key.
    keypad("99");
    press(std::string(kKeys) + "cancel");
    EXPECT_EQ(hud->altString, "12345");
    EXPECT_FALSE(visible("CanvasTop/UIControl/KeyBoard"));

    // A field button pressed while the keypad is shown empties it and closes the keypad.
    press(std::string(kNav) + "btn_HDG");
    ASSERT_TRUE(visible("CanvasTop/UIControl/KeyBoard"));
    // This press does not move the keypad over to the course field. It takes a second press,
    // below, to open the keypad again, and only then does a typed 5 reach courseString.
    press(std::string(kNav) + "btn_Course");
    EXPECT_FALSE(visible("CanvasTop/UIControl/KeyBoard"));
    EXPECT_EQ(hud->courseString, "");
    EXPECT_EQ(hud->hdgString, "") << "the heading field was emptied when it was opened";
    press(std::string(kNav) + "btn_Course");
    keypad("5");
    EXPECT_EQ(hud->courseString, "5");
}

// The typed frequency is used to look up a node, so text with path syntax could reach nodes that
// are not beacons. A good tuning to 175 comes first, to give a known position that the bad texts
// must leave unchanged.
TEST_F(HudScene, APathLikeFrequencyTunesNothing) {
    free_flight();
    open();
    press("CanvasTop/UIControl/TopBar/adf_set");
    enter_field("btn_ADF", "175");
    press(std::string(kNav) + "acccept");
    ASSERT_EQ(tuned(), "175");
    const glm::vec2 where = gm->adfPosition;
    EXPECT_EQ(where, glm::vec2(120.0f, -340.0f));
    // Texts a path lookup from the world or its beacon group would resolve.
    for (const char* text : {"../x", "a/b", "..", ".", "ADF", "/", "x", ""}) {
        // Written straight into the field because the keypad could not type most of these texts.
        // It is done before the panel opens, so the test also relies on opening the panel leaving
        // the field as it is.
        hud->adfString = text;
        press("CanvasTop/UIControl/TopBar/adf_set");
        // Accept closes the panel, which is why each round opens it again. The first round also
        // has to drop the 175 tuned above: a failed lookup clears the tuning and does not keep the
        // old beacon.
        press(std::string(kNav) + "acccept");
        EXPECT_EQ(tuned(), "") << '"' << text << '"';
        EXPECT_EQ(gm->adfPosition, where) << "no beacon found: the position stays";
    }
}

// Reset always drops the tuned beacon, but what it does to the frequency depends on whether the
// pilot could type it back. Where the ADF button is disabled, 175 has to survive, or the flight
// could never tune its beacon again; where it is enabled, the field returns to 000 and accept
// finds no beacon.
TEST_F(HudScene, AfterAResetTheBeaconCanBeTunedAgain) {
    struct Case {
        const char* what;
        // Set-up method for the flight. When it is null the case uses route_flight(atc) instead,
        // so the atc column is read only for the two route flights.
        void (HudScene::*flight)();
        bool atc;
        bool adf_typeable;
        const char* adf_after_reset;
        const char* tuned_after;
    };
    const Case cases[] = {
        {"route flight with ATC", nullptr, true, false, "175", "175"},
        {"training flight", &HudScene::training_flight, true, false, "175", "175"},
        {"route flight without ATC", nullptr, false, true, "000", ""},
        {"free flight", &HudScene::free_flight, false, true, "000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.flight)
            (this->*c.flight)();
        else
            route_flight(c.atc);
        // Set before open(), since the HUD fills its fields from gm as it starts. Here the
        // assigned beacon is in the ADF field without a key being pressed.
        gm->setADF = "175";
        gm->setCourse = "90";
        open();
        EXPECT_EQ(!at<orv::Button>(std::string(kNav) + "btn_ADF")->disabled(), c.adf_typeable);
        EXPECT_EQ(!at<orv::Button>(std::string(kNav) + "btn_Course")->disabled(), c.adf_typeable);
        press("CanvasTop/UIControl/TopBar/adf_set");
        press(std::string(kNav) + "acccept");
        ASSERT_EQ(tuned(), "175");

        press("CanvasTop/UIControl/TopBar/adf_set");
        press(std::string(kNav) + "cancelAll");
        EXPECT_FALSE(visible("CanvasTop/UIControl/ADFPanel"));
        // The tuning is gone even in the cases where setADF still reads 175. Frequency and tuned
        // beacon are separate, and it takes another accept to join them again.
        EXPECT_EQ(tuned(), "");
        EXPECT_EQ(gm->setAlt, 200);
        EXPECT_EQ(gm->setHDG, 0);
        EXPECT_EQ(hud->altString, "5000");
        EXPECT_EQ(gm->setADF, c.adf_after_reset);
        EXPECT_EQ(hud->adfString, c.adf_after_reset);

        press("CanvasTop/UIControl/TopBar/adf_set");
        press(std::string(kNav) + "acccept");
        EXPECT_EQ(tuned(), c.tuned_after);
    }
}

// Clear differs from the reset button in two ways: the panel stays open, and only the texts go
// back to their defaults. The gm values are set to non-default ones first, for example 100 steps
// or 2500 ft against the 5000 shown, so that an unwanted commit would be seen.
TEST_F(HudScene, ClearRefillsTheFieldsWithoutCommitting) {
    free_flight();
    gm->setADF = "348";
    gm->setAlt = 100;
    gm->setHDG = 45;
    open();
    press("CanvasTop/UIControl/TopBar/adf_set");
    press(std::string(kNav) + "cleanAll");
    EXPECT_TRUE(visible("CanvasTop/UIControl/ADFPanel"));
    EXPECT_EQ(hud->adfString, "000");
    EXPECT_EQ(hud->courseString, "0");
    EXPECT_EQ(hud->altString, "5000");
    EXPECT_EQ(hud->hdgString, "0");
    EXPECT_EQ(gm->setADF, "348");
    EXPECT_EQ(gm->setAlt, 100);
    EXPECT_EQ(gm->setHDG, 45);
}

// An instruction is met by the committed heading together with the altitude as typed. Headings are
// compared as whole degrees, so 90.2 accepts 90 but not 91, and 359.7 accepts 360. The text 03000
// would commit the same 120 steps as 3000 and is still refused.
TEST_F(HudScene, ComplyingClosesTheAtcMessageAndTicksNav) {
    struct Case {
        double angle, alt;
        const char* hdg_keys;
        const char* alt_keys;
        bool complies;
    };
    const Case cases[] = {
        {90.2, 3000, "91", "3000", false},   // wrong heading
        {90.2, 3000, "90", "03000", false},  // the altitude text must match exactly
        {90.2, 3000, "90", "3000", true},   {0.3, 2500, "0", "2500", true},  // north, shown as 360, met by 0
        {359.7, 4000, "360", "4000", true}, {180, 6000, "180", "6000", true},
    };
    route_flight(true);
    open();
    EXPECT_FALSE(list->is_ticked("NAV"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + " " + c.hdg_keys + " " + c.alt_keys);
        gm->usaTimer = false;
        // The HUD is opened once for all cases, so flags left by one case reach the next. Without
        // this line the fourth case would start with the true left by the third, and the check
        // after accept would prove nothing.
        gm->ajusteON = false;
        // The third case repeats the second's instruction, whose heading of 90 has already been
        // committed. 123 matches none of the instructions, so the message cannot close before
        // accept is pressed.
        gm->setHDG = 123;  // nothing committed yet for this instruction
        box->_call_mssg(c.angle, c.alt);
        ui.frames();
        ASSERT_TRUE(visible("HUD/ContainerPOS/VBox/HBox/VBoxCenter/MSSGPanel"));
        press("CanvasTop/UIControl/TopBar/adf_set");
        enter_field("btn_HDG", c.hdg_keys);
        enter_field("btn_Alt", c.alt_keys);
        EXPECT_TRUE(visible("HUD/ContainerPOS/VBox/HBox/VBoxCenter/MSSGPanel"))
            << "the heading is not committed yet";
        press(std::string(kNav) + "acccept");
        // The box finds out about the new heading in its frame update, not inside the accept
        // click, so the result is read only after frames have run.
        ui.frames();
        EXPECT_EQ(!visible("HUD/ContainerPOS/VBox/HBox/VBoxCenter/MSSGPanel"), c.complies);
        EXPECT_EQ(gm->ajusteON, c.complies);
        if (c.complies) {
            EXPECT_TRUE(list->is_ticked("NAV"));
            EXPECT_FALSE(box->counter);
            EXPECT_FALSE(gm->usaTimer);
        }
    }
}

// Records what the frame's scripts see of the actions the HUD presses.
class ActionProbe : public orv::Node {
public:
    // The just-pressed and just-released queries hold for a single frame, so adding them up counts
    // separate presses. An action fired twice would show as 2, and one never fired as 0.
    int gear_releases = 0, flap_inc_presses = 0, flap_dec_presses = 0;
    bool push_up_held = false;

protected:
    void _process(double) override {
        orv::Input* in = input();
        gear_releases += in->is_action_just_released("gear");
        flap_inc_presses += in->is_action_just_pressed("flap_inc");
        flap_dec_presses += in->is_action_just_pressed("flap_dec");
        // Overwritten every frame, unlike the counters: it tells whether the action is down now,
        // which is what a button held by a finger needs.
        push_up_held = in->is_action_pressed("pushUP");
    }
};

TEST_F(HudScene, PhonePadButtonsPressTheFlightActions) {
    free_flight();
    open();
    // The root owns the probe from here on, and the raw pointer is good for as long as the root
    // lives. It has to be in the tree before the first press, because the edges it counts cannot
    // be read afterwards.
    auto* probe = static_cast<ActionProbe*>(root->add_child(std::make_unique<ActionProbe>()));
    plane->stabilize = true;
    press("ControlsUI/Panel-SK/Gear_btn");
    // The action has to go down and come up again, and the probe counts the release, so one frame
    // would not do.
    ui.frames(2);
    EXPECT_EQ(probe->gear_releases, 1);
    EXPECT_FALSE(plane->stabilize);
    EXPECT_FALSE(visible("ControlsUI/Panel-SK"));

    // A press on this pad hides it, as checked just above for the gear button. It is shown again
    // before each flap press so that the button can take the click.
    at<orv::CanvasItem>("ControlsUI/Panel-SK")->show();
    press("ControlsUI/Panel-SK/flpUP");
    at<orv::CanvasItem>("ControlsUI/Panel-SK")->show();
    press("ControlsUI/Panel-SK/flpDW");
    ui.frames(2);
    EXPECT_EQ(probe->flap_inc_presses, 1);
    EXPECT_EQ(probe->flap_dec_presses, 1);

    // The throttle button holds its action while the finger stays on it, also
    // when the finger slides off before lifting.
    const glm::vec2 at_btn = at<orv::Control>("ControlsUI/Panel-SK2/rpm_up_btn")->global_rect().center();
    for (bool slide_off : {false, true}) {
        orv::InputEvent e;
        e.type = orv::InputEventType::MouseButton;
        e.button = 1;
        e.position = at_btn;
        e.pressed = true;
        tree.push_input(e);
        ui.frames(3);
        EXPECT_TRUE(probe->push_up_held);
        e.pressed = false;
        // The lift happens far from the button, yet it must end the action. If only a lift over
        // the button counted, the throttle would stay held after the finger had gone.
        if (slide_off) e.position = {960.0f, 400.0f};
        tree.push_input(e);
        ui.frames(2);
        EXPECT_FALSE(probe->push_up_held) << (slide_off ? "slid off" : "lifted on the button");
    }
}

// Control runs both ways: with no finger on it the slider copies plane->push, and while dragged it
// writes plane->push. uiPushing marks which side leads, so it must be false again after the lift
// or the slider would stop following.
TEST_F(HudScene, ThePhoneSliderSetsTheThrottleOnlyWhileDragged) {
    free_flight();
    gm->mobile = true;
    gm->umobCTRL = true;
    open();
    auto* slider = at<orv::HSlider>("ControlsUI/Panel-SK2/pushSlider");
    ASSERT_NE(slider, nullptr);
    plane->push = 0.25;
    ui.frames();
    EXPECT_DOUBLE_EQ(slider->value(), 0.25) << "the slider follows the throttle";
    EXPECT_FALSE(hud->uiPushing);

    const orv::Rect r = slider->global_rect();
    orv::InputEvent e;
    e.type = orv::InputEventType::MouseButton;
    e.button = 1;
    e.position = {r.pos.x + r.size.x * 0.75f, r.pos.y + r.size.y * 0.5f};
    e.pressed = true;
    tree.push_input(e);
    ui.frames();
    EXPECT_TRUE(hud->uiPushing);
    EXPECT_NEAR(plane->push, slider->value(), 1e-9);
    // The press is at three quarters of the width, but the exact value depends on how the slider
    // maps its track. So the test asks for equality with the slider and only for a clear move up
    // from 0.25.
    EXPECT_GT(plane->push, 0.5);
    e.pressed = false;
    tree.push_input(e);
    ui.frames(2);
    EXPECT_FALSE(hud->uiPushing);
}

TEST_F(HudScene, TheSliderFingerKeepsThePushWhileAnotherFingerTapsAButton) {
    free_flight();
    gm->mobile = true;
    gm->umobCTRL = true;
    open();
    auto* slider = at<orv::HSlider>("ControlsUI/Panel-SK2/pushSlider");
    auto* up = at<orv::Button>("ControlsUI/Panel-SK2/rpm_up_btn");
    ASSERT_TRUE(slider && up);
    const orv::Rect r = slider->global_rect();
    // Every event gets its own frame, so the HUD handles each finger's change before the next one
    // comes. A drag is sent with pressed still true, since the finger has not left the glass.
    auto finger = [&](int f, glm::vec2 at, bool pressed, bool drag = false) {
        orv::InputEvent e;
        e.type = orv::InputEventType::Touch;
        e.finger = f;
        e.position = at;
        e.pressed = pressed;
        e.is_drag = drag;
        tree.push_input(e);
        ui.frames();
    };
    const glm::vec2 on_slider{r.pos.x + r.size.x * 0.25f, r.center().y};
    finger(0, on_slider, true);
    EXPECT_TRUE(hud->uiPushing);
    finger(1, up->global_rect().center(), true);
    finger(1, up->global_rect().center(), false);
    EXPECT_TRUE(hud->uiPushing) << "the other finger's lift is not the slider's";
    // Finger 0 moves from 25 % to 80 % of the width after the other finger has come and gone. A
    // push above 0.6 shows that the slider still belongs to finger 0 and that the tap did not
    // break the drag.
    finger(0, {r.pos.x + r.size.x * 0.8f, r.center().y}, true, /*drag=*/true);
    EXPECT_NEAR(plane->push, slider->value(), 1e-9);
    EXPECT_GT(plane->push, 0.6) << "the slider followed its finger";
    finger(0, {r.pos.x + r.size.x * 0.8f, r.center().y}, false);
    EXPECT_FALSE(hud->uiPushing);
}

}  // namespace

namespace {

using namespace hudtest;

TEST_F(HudScene, TopBarButtonsAndLamps) {
    route_flight(true);
    gm->RadioCompassMode = false;
    gm->occupancyRate = 76;
    gm->passagersCount = 38;
    open();
    // Radio-compass mode off: the NAV button is faded and takes no click.
    auto* nav = at<orv::Button>("CanvasTop/UIControl/TopBar/adf_set");
    EXPECT_TRUE(nav->disabled());
    EXPECT_FLOAT_EQ(nav->modulate().a, 0.5f);
    press("CanvasTop/UIControl/TopBar/adf_set");
    EXPECT_FALSE(visible("CanvasTop/UIControl/ADFPanel"));
    gm->RadioCompassMode = true;
    ui.frames();
    EXPECT_TRUE(nav->disabled()) << "refreshed only when asked";
    // canCheck is the request to read the mode again. Changing RadioCompassMode alone leaves the
    // button as it was, so code that switches the mode in flight has to raise this flag too.
    hud->canCheck = true;
    ui.frames();
    EXPECT_FALSE(nav->disabled());
    EXPECT_FLOAT_EQ(nav->modulate().a, 1.0f);

    // The passengers' notebook opens from the top bar and closes with its own button.
    EXPECT_TRUE(visible("CanvasTop/UIControl/TopBar/ppl_btn"));
    press("CanvasTop/UIControl/TopBar/ppl_btn");
    EXPECT_TRUE(visible("HUD/Notebook/Inner"));
    EXPECT_EQ(at<orv::Label>("HUD/Notebook/Inner/occupancy")->text(), "76%");
    EXPECT_EQ(at<orv::Label>("HUD/Notebook/Inner/passengers")->text(), "38 pssgrs");
    press("HUD/Notebook/ppl_btn");
    EXPECT_FALSE(visible("HUD/Notebook"));
    EXPECT_FALSE(at<orv::CanvasItem>("HUD/Notebook/Inner")->visible());

    // The check-list button fades the list out and back in.
    auto* list_item = static_cast<orv::CanvasItem*>(list);
    press("CanvasTop/UIControl/TopBar/hud_btn");
    // The list is hidden by its alpha, not by its visible flag, so a visibility check would not
    // notice the change.
    EXPECT_FLOAT_EQ(list_item->modulate().a, 0.0f);
    press("CanvasTop/UIControl/TopBar/hud_btn");
    EXPECT_FLOAT_EQ(list_item->modulate().a, 1.0f);

    // The lamps follow the tuned beacon and the co-pilot.
    const auto lamp = [&](const char* n) {
        return at<orv::TextureRect>(std::string("CanvasTop/UIControl/TopBar/") + n)->get_property("texture");
    };
    EXPECT_EQ(lamp("ADFIcon"), "Assets/UI/Icons/icon_ADFoff.png");
    EXPECT_EQ(lamp("CPIcon"), "Assets/UI/Icons/icon_CPoff.png");
    gm->CoPilot_Mode = true;
    // The beacon's handle is set directly, without the NAV panel, which shows that the lamp
    // depends on gm->adf and not on the accept button.
    gm->adf = root->get_node("ViewportContainer/Viewport/World/ADF/175")->handle();
    ui.frames();
    EXPECT_EQ(lamp("ADFIcon"), "Assets/UI/Icons/icon_ADFon.png");
    EXPECT_EQ(lamp("CPIcon"), "Assets/UI/Icons/icon_CPon.png");

    // The music button pauses the music and, pressed again, goes on with the next track.
    auto* music = dynamic_cast<orv::AudioStreamPlayer*>(tree.global("BgMusic"));
    ASSERT_NE(music, nullptr);
    press("CanvasTop/UIControl/TopBar/music_btn");
    EXPECT_TRUE(music->is_stream_paused());
    press("CanvasTop/UIControl/TopBar/music_btn");
    EXPECT_FALSE(music->is_stream_paused());
}

TEST_F(HudScene, FreeFlightsHaveNoPassengersButton) {
    free_flight();
    open();
    EXPECT_FALSE(visible("CanvasTop/UIControl/TopBar/ppl_btn"));
    EXPECT_EQ(at<orv::Label>(std::string(kNav) + "LabelTO")->text(), "");
    EXPECT_FALSE(visible("HUD/ContainerPOS/VBox/HBox/VBoxL/adf_ui")) << "the beacon dial is for phones";
    EXPECT_FALSE(visible("HUD/ContainerPOS/VBox/HBox/VBoxL/adf_hint")) << "the ADF hint is for training";
}

}  // namespace

namespace {

using namespace hudtest;

// The counterpart of the free-flight clear test: with ATC on, frequency and course are assigned
// and their buttons disabled, so clear refills the altitude but leaves 175 and 90. The closing
// accept shows why it matters, as a field set to 000 would tune nothing.
TEST_F(HudScene, ClearKeepsTheFieldsThatCannotBeTyped) {
    route_flight(true);
    gm->setADF = "175";
    gm->setCourse = "90";
    open();
    press("CanvasTop/UIControl/TopBar/adf_set");
    press(std::string(kNav) + "cleanAll");
    EXPECT_EQ(hud->adfString, "175");
    EXPECT_EQ(hud->courseString, "90");
    EXPECT_EQ(hud->altString, "5000");
    press(std::string(kNav) + "acccept");
    EXPECT_EQ(tuned(), "175");
}

}  // namespace
