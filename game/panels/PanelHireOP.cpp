/*
 * Draws a figure and keeps it in two forms, pilot and npc, of which accepting stores one according
 * to the mode in position. open_mode() sets the mode and draws, next draws again for the same
 * mode, and both accept and cancel end in back_to_office(). The display mixes the two records:
 * portrait and name come from the pilot record, the three attribute bars from the crew record. The
 * screen root is looked up on each return to the office, so no handle to it is kept.
 */
#include "game/panels/PanelHireOP.h"

#include "game/data/crew_generators.h"
#include "game/data/crew_records.h"
#include "game/data/game_manager.h"
#include "game/data/portrait_layers.h"
#include "game/node_helpers.h"
#include "game/panels/portrait_view.h"
#include "game/screens/Office.h"
#include "game/screens/screen_helpers.h"
#include "game/text/screen_sound.h"
#include "orv/properties.h"
#include "orv/translation.h"
#include "orv/ui/range.h"

namespace orvanta {

namespace {

void set_bar(orv::Node* panel, const char* name, double value) {
    if (auto* bar = dynamic_cast<orv::Range*>(panel->find_child(name))) bar->set_value(value);
}

// The mode's post; the figure mode draws as a pilot.
CrewPost mode_post(const std::string& mode) { return post_from_name(mode).value_or(CrewPost::Pilot); }

}  // namespace

void PanelHireOP::_ready() {
    // The bars' captions; the title, next and accept are the office's localisation's.
    set_text(find_child("nome3"), orv::tr("K_CREW_SKILLS"));
    set_text(find_child("nome2"), orv::tr("K_CREW_ATTUDE"));
    set_text(find_child("nome4"), orv::tr("K_CREW_CHARISM"));
    auto connect = [this](const char* name, void (PanelHireOP::*handler)()) {
        if (auto* b = dynamic_cast<orv::Button*>(find_child(name)))
            b->button_up.connect(this, [this, handler] { (this->*handler)(); });
    };
    connect("next", &PanelHireOP::_on_next_button_up);
    connect("accept", &PanelHireOP::_on_accept_button_up);
    connect("cancel", &PanelHireOP::_on_cancel_button_up);
}

void PanelHireOP::generate_char() {
    GameManager* g = gm(this);
    if (!g) return;
    const CrewPost post = mode_post(position);
    const FigureDraw draw = draw_figure_candidate(g->rng, post);
    // Both records come from the same draw and are replaced together, so whichever one is accepted
    // belongs to the figure on display.
    pilot = draw.pilot;
    npc = draw.npc;
    female_ = draw.female;

    // The figure as the pilot record shows it (a woman: look type 5, crew5, a name from nomeF).
    PilotFigure figure = read_pilot_figure(pilot);
    // A working copy: the uniform and look type set below change the portrait shown, while the
    // records in pilot and npc stay as drawn.
    PortraitFields looks = figure.looks;
    std::string title;
    switch (post) {
        case CrewPost::Pilot:
            title = orv::tr("K_OFFC_CHGCHAR");
            break;
        case CrewPost::Copilot:
            title = "Hiring Co-Pilot";
            looks.uniform = portrait::kUniformCopilot;
            break;
        case CrewPost::Steward:
            title = "Hiring Steward";
            looks.uniform = portrait::kUniformSteward;
            break;
        case CrewPost::Stewardess:
            title = "Hiring Stewardess";
            looks.uniform = portrait::kUniformStewardess;
            // The stewardess draws look type 5 whatever the gender draw said.
            looks.look_type = portrait::kFemaleLook;
            // Set before figure.name() is called below, so the name is asked for with the figure
            // already marked as a woman.
            figure.female = true;
            break;
    }
    set_text(find_child("posicao"), title);
    show_portrait(find_child("pic"), portrait_paths(looks));
    set_text(find_child("nome"), figure.name());
    // The attributes show in every mode; the figure mode stores none of them.
    const CrewMember m = read_crew_member(npc, CrewPost::Copilot);
    // The attributes are read through the copilot layout in every mode, since npc is filled even
    // when the figure is drawn as a pilot.
    set_bar(this, "skills", m.skills);
    set_bar(this, "attitude", m.attitude);
    set_bar(this, "charisma", m.charisma);
}

void PanelHireOP::open_mode(const char* mode) {
    show();
    // generate_char() takes its post, title and uniform from position, so the mode is set before
    // the draw.
    position = mode;
    generate_char();
    focus_with_pad(this, "next");
}

void PanelHireOP::_on_next_button_up() { generate_char(); }

void PanelHireOP::_on_accept_button_up() {
    // pilot is empty until a first draw has succeeded. Accepting then stores nothing but still
    // returns to the office.
    if (GameManager* g = gm(this); g && g->data.is_object() && !pilot.empty()) {
        const std::optional<CrewPost> post = post_from_name(position);
        // A mode name that is no crew post stores the pilot record, matching mode_post(), which
        // draws such a mode as a pilot. With position "steward" the other branch runs instead and
        // npc goes under that post's own key.
        if (!post || *post == CrewPost::Pilot)
            g->data["pilot"] = pilot;
        else
            g->data[post_name(*post)] = npc;
        g->save_game();
    }
    back_to_office();
}

void PanelHireOP::_on_cancel_button_up() { back_to_office(); }

void PanelHireOP::back_to_office() {
    auto* office = dynamic_cast<Office*>(screen_root_of(this));
    if (office) office->_call_menu0();
    // Hides the panel even where the root is not an Office and no menu call was made. The focus
    // moves afterwards, once the panel is out of the way.
    hide();
    if (office) office->focus_first_button();
}

const orv::PropertyTable<orv::Node>& PanelHireOP::properties() const {
    using P = orv::Props<PanelHireOP>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("position", &PanelHireOP::position),
                                 P::field("is_office", &PanelHireOP::is_office),
                                 P::read_only("pilot", [](const PanelHireOP& p) { return p.pilot; }),
                                 P::read_only("npc", [](const PanelHireOP& p) { return p.npc; }),
                             });
    return table;
}

}  // namespace orvanta
