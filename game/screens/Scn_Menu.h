#pragma once
// Scn_Menu: the main menu, hub of the career. At every opening it prepares
// the next flight (per-flight reset, the list of airliners), applies the
// saved language and music level and shows the date and the rank; on the
// first opening of a career it draws the player's figure and the six rivals
// and saves each. The player answers its terminal by typing commands into the
// command field (read while Enter is held) or with the numbered buttons.
#include <array>
#include <string>
#include <vector>

#include "game/screens/career_screen.h"
#include "game/screens/rules/menu_commands.h"
#include "orv/handle.h"
#include "orv/ui/controls.h"

namespace orvanta {

class GameManager;

class Scn_Menu : public CareerScreen {
    ORV_CLASS(Scn_Menu, CareerScreen)
public:
    // The scene tag by which panels know they run in the main menu.
    const std::string tscn_Name = "MainMenu";
    // Airline IDs the rival draw may not give: 0, the player's, and each drawn one.
    std::vector<int> BadNumbers;

    // Parts of the screen, by path from the root.
    static constexpr const char* kTerminal = "Terminal";
    static constexpr const char* kTerminalText = "Terminal/MenuText";
    static constexpr const char* kCommand = "Terminal/Command";
    static constexpr const char* kMessagePanel = "MSSGPanel";
    static constexpr const char* kMessage = "MSSGPanel/Frame/Mssg";
    static constexpr const char* kStatsPanel = "PanelStats";
    static constexpr const char* kStatsPage = "PanelStats/Monitor/Stats1";
    static constexpr const char* kRankingsPage = "PanelStats/Monitor/Rankings";
    static constexpr const char* kRankIcon = "PanelStats/Monitor/Stats1/PnlRank/RankIcon";
    static constexpr const char* kRankLabel = "PanelStats/Monitor/Stats1/PnlRank/RankLabel";
    static constexpr const char* kDateLabel = "PanelStats/Monitor/Stats1/PnlTop/dateLabel";
    static constexpr const char* kFleetList = "PanelStats/Monitor/Stats1/C1";
    static constexpr const char* kPlaneCard = "PanelStats/Monitor/Stats1/C2";
    static constexpr const char* kMenuButtons = "Buttons";
    static constexpr const char* kOfferLetter = "Offers/OfferPanel/OfferPanel";

    // The key click of the menu's buttons, for the panels inside it too.

    // The controls (every button plays the key click first unless noted).
    void _on_btn1_pressed();      // plane shop, refused with 13 or more airliners
    void _on_btn2_pressed();      // office, through the loading screen
    void _on_btn3_pressed();      // hangar, needs an airliner
    void _on_btn4_pressed();      // statistics panel toggle
    void _on_GOFlight_pressed();  // flight selection, needs an airliner (also btn5)
    void _on_Settings_pressed();  // the office's settings page
    void _on_Quit_btn_pressed();
    void _on_btnRank_pressed();   // statistics page -> rankings page
    void _on_btnClose_pressed();  // no key click: hides the statistics panel
    void _on_okay_pressed();      // hides the message panel

    // Reads a typed command and runs every test of the command table that matches.
    void run_command(const std::string& command);

    // Shows a message panel typing the translation of `key`; with a game pad
    // the focus moves to the panel's focused button unless `move_focus` is false.
    void show_message(const std::string& key, bool move_focus = true);

    // What the first opening draws (called by the set-up when the save lacks them).
    void generate_char();
    void generate_npcs();
    void set_Rank();
    void get_Fleet_List();
    void get_Controles();
    void set_safe_Area();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _enter_tree() override;
    void _ready() override;
    void _process(double delta) override;
    void _input(orv::InputEvent& event) override;

private:
    void stats_toggle();
    // While the statistics window is open the menu's own controls behind it
    // take no focus, so keys and pad moves stay in the window.
    void hold_focus_in_stats(bool open);
    // Tab and Escape in the command field while the window is open: into the
    // window, or the window's back button. True when the key was used.
    bool stats_keys(orv::InputEvent& event);
    void clear_terminal();
    void go_flight();
    void go_hangar();
    void open_shop();
    void open_office();
    void connect_button(const std::string& path, void (Scn_Menu::*handler)());
    // Keyboard play of the windows over the terminal (statistics, message,
    // offer letter): Tab or Escape in the command field hands the keys to the
    // open window, which keeps them while its controls hold the focus.
    bool window_open() const;
    bool focus_in_open_window() const;
    void keys_to_window(const orv::InputEvent& event);

    bool keys_in_window_ = false;
    bool enter_held_ = false;
    bool keypad_enter_held_ = false;
    bool stats_focus_held_ = false;
    std::vector<std::pair<orv::Handle<orv::Control>, orv::FocusMode>> held_focus_modes_;
};

}  // namespace orvanta
