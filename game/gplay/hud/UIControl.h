#pragma once
// UIControl: the cockpit HUD controller, on the node `UIControl` under
// `CanvasTop` of every flight scene. It owns the NAV panel and its keypad
// (the four navigation fields and the accept operation that commits them into
// GameManager), the per-frame ATC compliance test, and the handlers of the
// cockpit's on-screen buttons and the phone throttle slider.
#include <string>

#include "game/gplay/hud/hud_fields.h"
#include "orv/handle.h"
#include "orv/ui/control.h"

namespace orv {
class Button;
class HSlider;
class Label;
class TextureRect;
}  // namespace orv

namespace orvanta {

class CheckList;
class GameManager;
class MSSG;
class Scn_Scene;
struct FlightState;

class UIControl : public orv::Control {
    ORV_CLASS(UIControl, orv::Control)
public:
    static constexpr const char* kIconFolder = "Assets/UI/Icons/";

    UIControl();
    ~UIControl() override;

    // The four fields as shown: ADF, course (degrees), altitude (feet), heading (degrees).
    std::string adfString, courseString, altString, hdgString;
    // What a field shows again when the keypad's cancel key is pressed.
    std::string adfBackup, courseBackup, altBackup, hdgBackup;
    // The field the keypad types into: 0 none, 1 ADF, 2 course, 3 altitude, 4 heading.
    int keyboard_entry = 0;
    // The NAV button's enabled state is refreshed on the next frame.
    bool canCheck = true;
    bool uiPushing = false;
    orv::Handle<orv::HSlider> push_slider;

    // The accept operation of the NAV keypad: commits the four fields.
    void accept();
    // Opens or closes the NAV panel (NAV button and the "ADF" action).
    void adf_set();

    // The keypad, as its buttons drive it.
    void field_button(NavField field);  // btn_ADF, btn_Course, btn_Alt, btn_HDG
    void key(char c);                   // "0".."9" and "point"
    void key_cancel();                  // cancel: the field gets its backup back
    void key_enter();                   // Enter: closes the keypad, commits nothing
    void reset_all();                   // cancelAll
    void clean_all();                   // cleanAll

    // Cockpit buttons.
    void toggle_notebook();    // ppl_btn (top bar and the notebook's own)
    void talk_to_passenger();  // the notebook's talk_btn: closes it and opens the passenger chat
    void toggle_music();       // music_btn
    void toggle_check_list();  // hud_btn

    // The ATC compliance test on the values as they stand.
    bool atc_complied() const;
    // Whether the ADF field can be typed (ATC route and training flights lock it).
    bool adf_field_locked() const { return adf_locked_; }

protected:
    void _ready() override;
    void _process(double delta) override;
    void _input(orv::InputEvent& event) override;

private:
    struct Hold {
        orv::Handle<orv::Button> button;
        const char* action = nullptr;
        bool active = false;
    };

    Scn_Scene* scene() const;
    orv::Node* scene_root() const { return root_.get(); }
    orv::Node* hud(const char* name) const;
    orv::Node* top_bar(const char* name) const;
    orv::Node* world() const;
    FlightState* plane() const;
    CheckList* check_list() const;
    MSSG* message_box() const;
    bool pad_connected() const;
    void click();
    void set_tutorial_step(int sub);
    void focus(orv::Node* target);
    void focus_if_ui(orv::Node* target);

    void bind();
    void set_up_for_mode();
    void connect(orv::Node* n, void (UIControl::*handler)());
    void connect_key(orv::Node* n, char c);
    void connect_hold(orv::Node* n, const char* action, void (UIControl::*on_release)() = nullptr);
    std::string& field_text(NavField f);
    std::string& field_backup(NavField f);
    void set_fields(const std::string& adf, const std::string& course, const std::string& alt,
                    const std::string& hdg, bool backups);
    void show_keyboard(bool on);

    void refresh_nav_button();
    void refresh_labels();
    void refresh_icons();
    void run_compliance();
    void release_holds();
    void fit_phone_column();

    // Cockpit pads (phones).
    void gear_button();
    void flap_up();
    void flap_down();
    void brake_released();
    void pad_button_done();
    void slider_changed(double value);

    orv::Handle<orv::Node> root_;
    orv::Handle<orv::Node> world_, player_;
    orv::Handle<orv::CanvasItem> adf_panel_, keyboard_, notebook_, notebook_inner_;
    orv::Handle<orv::Button> adf_set_btn_, btn_nada_, btn_adf_, btn_course_;
    orv::Handle<orv::Label> value_labels_[4];
    orv::Handle<orv::TextureRect> adf_icon_, cp_icon_;
    int adf_icon_state_ = -1, cp_icon_state_ = -1;
    Hold holds_[3];
    int hold_count_ = 0;
    bool adf_locked_ = false;
};

}  // namespace orvanta
