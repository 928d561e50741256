#pragma once
// HoldScreen: the phone's control choice, on the flight scene's top layer.
// The arrival card or the ready curtain shows it at the start of a flight on
// a phone steered by tilt or touch; the game runs on behind it, the tilt
// flying the plane until a choice is made.
//
//   useGyro   tilt: the calibration box opens and a 5-second hold stores the
//             phone's neutral position, then the test view shows the tilt
//             live on the input dot with the sensitivity slider beside it
//             (Calibrate holds again, Accept closes);
//   useThumb  the on-screen thumb stick (shown at the end of the frame);
//   useCTRLR  a game controller: the controller's own bindings steer, so
//             neither tilt nor stick acts and the stick stays hidden;
//   Accept2   the touch pad on the phone controls layer (no key click).
//
// While it shows, the slider's value is the sensitivity of the plane and of
// the rest of the run. Nodes, by path from the panel:
//   PanelChoice/{useGyro,useThumb,useCTRLR,Accept2}
//   Calibration/{Picture,MainLabel,Counter}
//   Calibration/Buttons/{Calibrate,Accept}
//   Calibration/PanelSensitivity/{Slider,Value}
//   Calibration/Indicator/C (the input dot, an InputIndicator with inicio on)
#include <string>

#include "game/gplay/phone/rules/phone_rules.h"
#include "orv/handle.h"
#include "orv/ui/control.h"

namespace orv {
class Button;
class HSlider;
}  // namespace orv

namespace orvanta {

class FS;

class HoldScreen : public orv::Control {
    ORV_CLASS(HoldScreen, orv::Control)
public:
    enum class Stage { Choosing, Setting, Accepting };

    static constexpr const char* kNeutralPrompt = "Hold to set the Neutral Position.";
    static constexpr const char* kTestPrompt = "Tilt to TEST IT.";
    static constexpr const char* kHoldPicture = "Assets/UI/holding0.png";
    static constexpr const char* kTestPicture = "Assets/UI/holding.png";

    Stage stage = Stage::Choosing;

    // The buttons' operations.
    void use_gyro();
    void use_thumb();
    void use_controller();
    void use_buttons();  // Accept2
    void calibrate();
    void accept();
    // Shows the choice again.
    void set_choice();

    const phone::HoldClock& hold() const { return clock_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    orv::Node* part(const char* path) const { return get_node(path); }
    void connect(const char* path, void (HoldScreen::*handler)());
    void steer_by_controller(bool stick);
    void calibration_frame(FS& plane, double delta);
    void test_view();
    void show_picture(const char* path);
    void close();
    void focus_first(std::initializer_list<const char*> paths);

    orv::Handle<FS> plane_;
    orv::Handle<orv::HSlider> slider_;
    phone::HoldClock clock_;
    bool was_shown_ = false;
    std::string shown_picture_;
};

}  // namespace orvanta
