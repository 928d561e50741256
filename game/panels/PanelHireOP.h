#pragma once
// PanelHireOP: the player figure panel of the office. It draws random figures
// of the player's own pilot, as often as the player asks, and stores the one
// accepted as the save's pilot record at once; accept and cancel go back to
// the office's main page. Three crew modes ("copilot", "steward",
// "stewardess") store the same draw as a single crew record instead.
#include <string>

#include "orv/ui/controls.h"

namespace orvanta {

class PanelHireOP : public orv::Panel {
    ORV_CLASS(PanelHireOP, orv::Panel)
public:
    // The mode: "pilot" (the player's figure), "copilot", "steward" or "stewardess".
    std::string position = "pilot";
    // Set by the office when it opens the panel.
    bool is_office = false;
    // The figure on display as a pilot record (seven fields) and as a crew record (nine fields).
    std::string pilot;
    std::string npc;
    bool female() const { return female_; }

    // Draws and shows a new figure for the mode in `position`.
    void generate_char();

    void _on_next_button_up();
    void _on_accept_button_up();
    void _on_cancel_button_up();
    // The crew modes: each shows the panel, sets its mode and draws.
    void _on_Button2_button_up() { open_mode("copilot"); }
    void _on_Steward_button_up() { open_mode("steward"); }
    void _on_Stewardess_button_up() { open_mode("stewardess"); }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;

private:
    void open_mode(const char* mode);
    // Back to the office's main page (which hides this panel too).
    void back_to_office();
    bool female_ = false;
};

}  // namespace orvanta
