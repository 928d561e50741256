#pragma once
// Office: the career's options screen, a terminal in a 3D office room. Its
// text box types numbered pages; the player answers in the command field
// (read while Enter is held) or with the eight numbered buttons, and panels
// open beside the text: the airline change (swapping airlines with the rival
// who flies the new one), the player's figure, the settings with the language
// list and the career reset, the controls manual and the tips.
#include <optional>
#include <string>

#include "game/fx/window_watch.h"
#include "game/screens/career_screen.h"
#include "game/screens/rules/office_rules.h"

namespace orvanta {

class OfficeTerminal;

class Office : public CareerScreen {
    ORV_CLASS(Office, CareerScreen)
public:
    // The page on show: 0 main, 1 airline, 2 character, 3 settings, 4 controls, 6 tips.
    int office_op = 0;
    // The airline on display on the airline page (0 until one is put on display).
    int company_ID = 0;

    // Parts of the screen, by path from the root.
    static constexpr const char* kView = "ViewportContainer/Viewport";
    static constexpr const char* kCenter = "CenterContainer";
    static constexpr const char* kResultPanel = "CenterContainer/Row/ResultPanel";
    static constexpr const char* kTerminal = "CenterContainer/Row/ResultPanel/Screen/Box/RichTextLabel7";
    static constexpr const char* kCommand = "CenterContainer/Row/ResultPanel/Command";
    static constexpr const char* kButtons = "CenterContainer/Row/ResultPanel/Buttons";
    static constexpr const char* kAirlinePanel = "CenterContainer/Panel_ALines";
    static constexpr const char* kFigurePanel = "CenterContainer/PanelHire";
    static constexpr const char* kSettingsPanel = "CenterContainer/Panel_Settings";
    static constexpr const char* kManualPanel = "CenterContainer/Panel_Manual";
    static constexpr const char* kControls = "CenterContainer/Panel_Manual/Panel_Controls";
    static constexpr const char* kTipsPanel = "CenterContainer/PanelMech";
    static constexpr const char* kResetPanel = "RESETPanel";
    static constexpr const char* kNotice = "mssg";

    // The pages.
    void _call_menu0();
    void _call_menu1();
    void _call_menu2();
    void _call_menu3();
    void _call_menu4();
    void _call_panel_Mech();
    // The player figure panel, opened for the player's own figure.
    void _call_panel_Char();
    // The airline panel for the airline on display.
    void _call_panel_CPY();

    // The logo and picture of an airline on the airline panel (none for an ID outside 1-7).
    void set_images(int airline);
    // The position in the save's rivals of the last one flying the airline on display.
    std::optional<size_t> get_NPC_Cpy() const;

    // A numbered button (1-8), as a press of it.
    void press_number(int number);
    // Runs the tests of the page on show against a typed command.
    void run_command(const std::string& command);

    void _on_Confirm_pressed();    // the airline change
    void _on_reset_btn_pressed();  // the reset question
    void _on_Reset_Cancel_pressed();
    void _on_Reset_Confirm_pressed();          // the career reset
    void _on_stl_ctrls_pressed();              // settings -> controls manual
    void _on_opMenu_item_selected(int entry);  // the language list
    void _on_btn_chgPage_pressed();            // tips: the other page
    void _on_tips_cancel_pressed();
    // ui_cancel: leaves for the main menu, or shows the notice while the save has no airline.
    void leave_or_notice();

    // With a game controller connected, button 1 takes the focus.
    void focus_first_button();
    // Lays the text panel out for the window's shape.
    void adjustPanel();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _enter_tree() override;
    void _ready() override;
    void _process(double delta) override;
    void _input(orv::InputEvent& event) override;

private:
    void act(OfficeAction action);
    void show_airline(int airline);
    // Exit from the main page: straight to the main menu; `always` skips the airline test.
    void exit_office(bool always);
    void hide_side_panels();
    void redraw_room_when_changed();
    // The main button of the top-most open panel (null when none is open).
    orv::Node* open_panel_button() const;
    // True while the focus is on a control of an open panel.
    bool focus_in_open_panel() const;
    OfficeTerminal* terminal() const;
    int saved_airline() const;

    WindowWatch window_;
    bool enter_held_ = false;
    bool keypad_enter_held_ = false;
};

}  // namespace orvanta
