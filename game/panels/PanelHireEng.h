#pragma once
// PanelHireEng: the hangar's engineer hiring panel. It draws random engineer
// candidates (portrait, name, skills, attitude, knowledge and a one-off hire
// price) and hires the one accepted when the cash covers the price. The
// airline keeps one engineer: a hire replaces the former one and is paid in
// full again. The hangar (an EngineerHost) opens it with its hire button.
#include <string>

#include "orv/handle.h"
#include "orv/ui/controls.h"

namespace orvanta {

class EngineerHost;

class PanelHireEng : public orv::Panel {
    ORV_CLASS(PanelHireEng, orv::Panel)
public:
    // The candidate's engineer record, score and hire price.
    std::string npc;
    double npc_att = 0;
    double npc_cost = 0;

    // Draws and shows a new candidate.
    void generate_char();
    void _on_next_button_up();
    void _on_accept_button_up();
    void _on_cancel_button_up();
    // The crew hiring panel's four post events: each opens the panel with a
    // new candidate; the post makes no difference.
    void _on_Pilot_button_up() { open(); }
    void _on_Button2_button_up() { open(); }
    void _on_Steward_button_up() { open(); }
    void _on_Stewardess_button_up() { open(); }
    // Shows the panel with a fresh candidate.
    void open();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;

private:
    EngineerHost* host() const;
    orv::Handle<orv::Node> root_;
    orv::Handle<orv::Label> cost_label_;
};

}  // namespace orvanta
