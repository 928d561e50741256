/*
 * Runs the control choice as a small state machine on `stage`. The button handlers mostly set
 * flags on the scene, the plane and GameManager and then close the panel; the tilt choice instead
 * moves to Setting, and _process() carries the hold from there through calibration_frame() to
 * test_view() and Accepting. While the panel is visible and a plane is found, each frame also
 * copies the slider's value to the plane and GameManager. Nodes are looked up by path, and a
 * missing button, label or picture is passed over.
 */
#include "game/gplay/phone/HoldScreen.h"

#include <string>

#include "game/data/game_manager.h"
#include "game/gplay/phone/BTNController.h"
#include "game/gplay/phone/phone_links.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/joystick/stick_link.h"
#include "game/node_helpers.h"
#include "game/plane/parts/FS.h"
#include "orv/properties.h"
#include "orv/ui/controls.h"
#include "orv/ui/range.h"

namespace orvanta {

namespace {

constexpr const char* kChoice = "PanelChoice";
constexpr const char* kBox = "Calibration";
constexpr const char* kPicture = "Calibration/Picture";
constexpr const char* kMainLabel = "Calibration/MainLabel";
constexpr const char* kCounter = "Calibration/Counter";
constexpr const char* kButtonRow = "Calibration/Buttons";
constexpr const char* kCalibrate = "Calibration/Buttons/Calibrate";
constexpr const char* kAccept = "Calibration/Buttons/Accept";
constexpr const char* kSensitivity = "Calibration/PanelSensitivity";
constexpr const char* kSlider = "Calibration/PanelSensitivity/Slider";
constexpr const char* kValue = "Calibration/PanelSensitivity/Value";
constexpr const char* kDot = "Calibration/Indicator/C";

}  // namespace

// The member pointer lets one helper wire every button; a path that leads to no Button is skipped,
// so that choice simply cannot be clicked.
void HoldScreen::connect(const char* path, void (HoldScreen::*handler)()) {
    if (auto* b = dynamic_cast<orv::Button*>(part(path)))
        b->pressed.connect(this, [this, handler] { (this->*handler)(); });
}

void HoldScreen::_ready() {
    slider_ = handle_to<orv::HSlider>(part(kSlider));
    set_shown(part(kBox), false);
    set_shown(part(kChoice), true);
    set_shown(part(kButtonRow), false);
    set_shown(part(kDot), false);
    set_shown(part(kSensitivity), false);
    stage = Stage::Choosing;
    connect("PanelChoice/useGyro", &HoldScreen::use_gyro);
    connect("PanelChoice/useThumb", &HoldScreen::use_thumb);
    connect("PanelChoice/useCTRLR", &HoldScreen::use_controller);
    connect("PanelChoice/Accept2", &HoldScreen::use_buttons);
    connect(kCalibrate, &HoldScreen::calibrate);
    connect(kAccept, &HoldScreen::accept);
}

// --- the buttons -----------------------------------------------------------------------

void HoldScreen::use_gyro() {
    phone::flight_click(this);
    set_shown(part(kChoice), false);
    set_shown(part(kBox), true);
    // Changing the stage is enough to start the hold: the next frame's calibration_frame() sets
    // the picture, the prompt and the hidden buttons. The clock is not reset here, so it relies on
    // test_view() and the end of the last hold having left it at zero.
    stage = Stage::Setting;
}

void HoldScreen::use_thumb() {
    phone::flight_click(this);
    steer_by_controller(true);
    close();
}

void HoldScreen::use_controller() {
    phone::flight_click(this);
    steer_by_controller(false);
    close();
}

// Both callers set umobCTRL on GameManager and on the plane; only usingVStick tells the thumb
// stick (true) from a game controller (false).
void HoldScreen::steer_by_controller(bool stick) {
    // The stick owns the attitude in the air once the scene says it is in
    // use; a game controller flies by its own bindings, so for it the scene's
    // flag stays off and the stick stays hidden.
    if (Scn_Scene* scene = phone::flight_scene_of(this)) scene->usingVStick = stick;
    if (GameManager* g = gm(this)) g->umobCTRL = true;
    if (FS* p = phone::player_plane_of(this)) p->umobCTRL = true;
    // The stick reads the new mode once the frame is over.
    call_deferred([this] {
        // The node is looked up when the deferred call runs, after usingVStick and umobCTRL have
        // been written, so set_visivel() finds both settled.
        if (auto* stick_face = dynamic_cast<StickLink*>(phone::layer_node(this, "HUD", "Virtual joystick")))
            stick_face->set_visivel();
    });
}

void HoldScreen::use_buttons() {
    if (FS* p = phone::player_plane_of(this)) p->useButtons = true;
    close();
    // show_pad() does nothing on a device without a touch screen, so there this choice closes the
    // panel with no pad appearing.
    if (auto* pad = dynamic_cast<BTNController*>(phone::layer_node(this, "ControlsUI", "BTNController")))
        pad->show_pad();
}

void HoldScreen::calibrate() {
    // Starts the hold afresh from the test view. The counter label must be shown again because
    // test_view() hid it; the sensitivity panel stays as it is.
    clock_ = {};
    set_text(part(kCounter), "");
    set_shown(part(kCounter), true);
    stage = Stage::Setting;
}

void HoldScreen::accept() {
    phone::flight_click(this);
    // Nothing is left to store: the neutral position was taken when the hold ended, and the
    // sensitivity is written on every visible frame.
    close();
}

void HoldScreen::set_choice() { set_shown(part(kChoice), true); }

void HoldScreen::close() {
    // Hiding leaves `stage` as it was; _process() sees the hidden panel and stops both the hold
    // and the slider's writes.
    hide();
    // A pad player's focus goes back to the cockpit's sink, as after every dialog.
    if (phone::pad_connected(this))
        if (auto* sink = dynamic_cast<orv::Control*>(phone::layer_node(this, "HUD", "BtnNada")))
            sink->grab_focus();
}

// The order of the paths is the order of preference, and controls hidden in the tree are passed
// over. With the choice hidden and the test view open, for example, the useGyro path is skipped
// and Accept takes the focus. Without a connected pad the focus is left alone.
void HoldScreen::focus_first(std::initializer_list<const char*> paths) {
    if (!phone::pad_connected(this)) return;
    for (const char* path : paths)
        if (auto* c = dynamic_cast<orv::Control*>(part(path)); c && c->is_visible_in_tree()) {
            c->grab_focus();
            return;
        }
}

void HoldScreen::show_picture(const char* path) {
    // Loaded once per change, not on every frame of the hold.
    if (shown_picture_ == path) return;
    if (auto* picture = dynamic_cast<orv::TextureRect*>(part(kPicture))) picture->set_texture_path(path);
    shown_picture_ = path;
}

// --- each frame --------------------------------------------------------------------------

void HoldScreen::_process(double delta) {
    if (!visible()) {
        // Clearing the flag makes the next showing count as new, so that a pad player gets the
        // focus again.
        was_shown_ = false;
        return;
    }
    if (!was_shown_) {
        was_shown_ = true;
        focus_first({"PanelChoice/useGyro", "PanelChoice/useThumb", "PanelChoice/useCTRLR",
                     "PanelChoice/Accept2", kAccept, kCalibrate});
    }
    // The plane may not be there yet when the panel appears, so the lookup repeats each frame
    // while the handle is empty. Until it succeeds, neither the sensitivity nor the hold moves on.
    if (!plane_) plane_ = handle_to<FS>(phone::player_plane_of(this));
    FS* plane = plane_.get();
    if (!plane) return;
    if (orv::HSlider* s = slider_.get()) {
        const double sense = s->value();
        set_text(part(kValue), phone::sense_text(sense));
        // The plane flies by the value at once; GameManager's copy is what SenseSlider reads when
        // it is set up again.
        plane->mobSense = sense;
        if (GameManager* g = gm(this)) g->mobSense = sense;
    }
    if (stage == Stage::Setting) calibration_frame(*plane, delta);
}

// Called on each visible frame of the Setting stage. It sets the whole look of the hold every
// time, so whoever enters the stage need not prepare it.
void HoldScreen::calibration_frame(FS& plane, double delta) {
    set_shown(part(kButtonRow), false);
    set_shown(part(kDot), false);
    show_picture(kHoldPicture);
    set_text(part(kMainLabel), kNeutralPrompt);
    // hold_step() advances clock_ itself; `counted` marks a frame where the number on the label
    // has to change, `done` the end of the hold.
    const phone::HoldTick tick = phone::hold_step(clock_, delta);
    if (tick.counted) set_text(part(kCounter), std::to_string(clock_.counter));
    if (!tick.done) return;
    plane.set_accelerom();
    // Leaving Setting in the same frame keeps set_accelerom() to one call per hold; a later frame
    // would otherwise go on counting.
    stage = Stage::Accepting;
    test_view();
    // Together with the counter cleared in test_view(), this leaves the clock ready for the next
    // hold.
    clock_.timer = 0.0;
}

void HoldScreen::test_view() {
    show_picture(kTestPicture);
    clock_.counter = 0;
    set_text(part(kCounter), "");
    set_shown(part(kCounter), false);
    set_shown(part(kSensitivity), true);
    set_text(part(kMainLabel), kTestPrompt);
    set_shown(part(kButtonRow), true);
    set_shown(part(kDot), true);
    // Must come after the button row is shown, since focus_first() takes only visible controls.
    focus_first({kAccept, kCalibrate});
}

const orv::PropertyTable<orv::Node>& HoldScreen::properties() const {
    using P = orv::Props<HoldScreen>;
    using H = HoldScreen;
    // Built once on first use and shared by all panels; `stage` can be set by name, while the
    // clock's two values can only be read.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::choice("stage", &H::stage,
                                           {{"choosing", Stage::Choosing},
                                            {"setting", Stage::Setting},
                                            {"accepting", Stage::Accepting}}),
                                 P::read_only("timer", [](const H& h) { return h.hold().timer; }),
                                 P::read_only("counter", [](const H& h) { return h.hold().counter; }),
                             });
    return table;
}

}  // namespace orvanta
