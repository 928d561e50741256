#pragma once
// PanelHire: the crew hiring panel. It shows one random candidate for one
// crew post at a time (portrait, name, the three attributes, the cost per
// flight), draws another as often as asked, and hires the one accepted. In
// the plane shop ("Buy_Plane") a hire fills the post of the plane about to
// be bought and nothing is saved until the purchase; on the main menu's fleet
// plane card ("MainMenu") it replaces that post's crew member of the card's
// plane in the save at once. Hiring costs nothing: crews are paid per flight.
#include <optional>
#include <string>

#include "game/data/crew_records.h"
#include "orv/handle.h"
#include "orv/ui/controls.h"

namespace orvanta {

class CrewCardHost;

class PanelHire : public orv::Panel {
    ORV_CLASS(PanelHire, orv::Panel)
public:
    // The post on display: "pilot", "copilot", "steward" or "stewardess".
    std::string position;
    // The candidate's crew record, score and cost per flight.
    std::string npc;
    double npc_att = 0;
    double npc_cost = 0;

    // The four post events that the host connects its post buttons to.
    void _on_Pilot_button_up() { open_for(CrewPost::Pilot); }
    void _on_Button2_button_up() { open_for(CrewPost::Copilot); }
    void _on_Steward_button_up() { open_for(CrewPost::Steward); }
    void _on_Stewardess_button_up() { open_for(CrewPost::Stewardess); }
    void _on_next_button_up() { generate_char(); }
    void _on_accept_button_up();
    void _on_cancel_button_up();

    // Draws and shows a new candidate for the post in `position`.
    void generate_char();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;

private:
    void open_for(CrewPost post);
    std::optional<CrewPost> post() const { return post_from_name(position); }
    std::string host_tag() const;
    CrewCardHost* card() const;
    // Card host only: hides the card's rows while the panel is open, shows them again after.
    void set_onoff();
    void set_crew();  // shop host: the candidate joins the shop's pending crew
    void focus_after_close();

    orv::Handle<orv::Node> root_;
    orv::Handle<orv::Label> cost_label_;
};

}  // namespace orvanta
