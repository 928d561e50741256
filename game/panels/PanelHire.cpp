/*
 * Draws a crew candidate for the post named in position, shows it and hands it to the screen that
 * hosts the panel. The host is told apart by its root's tscn_Name property: Buy_Plane takes the
 * candidate as pending crew, while MainMenu has it written into the fleet and saved. Opening the
 * panel and pressing next both go through generate_char(), which leaves the record, score and cost
 * in npc, npc_att and npc_cost; accepting uses those values and draws nothing new. _ready() has to
 * run first, since it stores the root and cost label handles that the later steps read.
 */
#include "game/panels/PanelHire.h"

#include "game/data/crew_generators.h"
#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/localize/language.h"
#include "game/panels/crew_card_host.h"
#include "game/panels/portrait_view.h"
#include "game/screens/Scn_Buy_Plane.h"
#include "game/screens/screen_helpers.h"
#include "game/text/screen_sound.h"
#include "orv/properties.h"
#include "orv/translation.h"
#include "orv/ui/range.h"

namespace orvanta {

namespace {

const char* post_key(CrewPost post) {
    switch (post) {
        case CrewPost::Pilot:
            return "K_POS_P";
        case CrewPost::Copilot:
            return "K_POS_CP";
        case CrewPost::Steward:
            return "K_POS_ST";
        case CrewPost::Stewardess:
            return "K_POS_STS";
    }
    // Reached only by a value outside the four posts, which then gets the pilot's caption.
    return "K_POS_P";
}

// The named node may be a label or a button, so both types are tried; a name that yields neither
// changes nothing.
void set_label(orv::Node* panel, const char* name, const std::string& text) {
    if (auto* l = dynamic_cast<orv::Label*>(panel->find_child(name)))
        l->set_text(text);
    else if (auto* b = dynamic_cast<orv::Button*>(panel->find_child(name)))
        b->set_text(text);
}

void set_bar(orv::Node* panel, const char* name, double value) {
    if (auto* bar = dynamic_cast<orv::Range*>(panel->find_child(name))) bar->set_value(value);
}

}  // namespace

void PanelHire::_ready() {
    orv::Node* root = screen_root_of(this);
    // Without a root the handle stays empty, host_tag() returns an empty string and neither host
    // branch runs.
    root_ = root ? root->handle() : orv::Handle<orv::Node>();
    if (auto* cost = dynamic_cast<orv::Label*>(find_child("LabelCost")))
        cost_label_ = cost->handle_as<orv::Label>();
    set_label(this, "nome3", orv::tr("K_CREW_SKILLS"));
    set_label(this, "nome2", orv::tr("K_CREW_ATTUDE"));
    set_label(this, "nome4", orv::tr("K_CREW_CHARISM"));
    set_label(this, "cpf", orv::tr("K_BUYPL_CPF"));
    set_label(this, "accept", orv::tr("K_HIRE"));
    set_label(this, "next", orv::tr("K_NEXT"));
    auto connect = [this](const char* name, void (PanelHire::*handler)()) {
        if (auto* b = dynamic_cast<orv::Button*>(find_child(name)))
            b->button_up.connect(this, [this, handler] { (this->*handler)(); });
    };
    connect("next", &PanelHire::_on_next_button_up);
    connect("accept", &PanelHire::_on_accept_button_up);
    connect("cancel", &PanelHire::_on_cancel_button_up);
}

std::string PanelHire::host_tag() const {
    const orv::Node* root = root_.get();
    const orv::Value tag = root ? root->get_property("tscn_Name") : orv::Value();
    return tag.is_string() ? tag.get<std::string>() : "";
}

// Finds the card by its place in the tree, three levels up. A node of another type there gives
// null, and accepting on the main menu then stores nothing.
CrewCardHost* PanelHire::card() const { return dynamic_cast<CrewCardHost*>(ancestor(3)); }

void PanelHire::open_for(CrewPost p) {
    set_onoff();
    show();
    // Has to come before generate_char(), which reads the post back from this name through post().
    position = post_name(p);
    generate_char();
    focus_with_pad(this, "next");
}

void PanelHire::generate_char() {
    const std::optional<CrewPost> p = post();
    GameManager* gm = game_manager_of(this);
    // An unknown post name or a missing game manager leaves the previous candidate and its display
    // as they were.
    if (!p || !gm) return;
    npc = draw_crew_candidate(gm->rng, *p);
    const CrewMember member = read_crew_member(npc, *p);
    npc_att = member.score();
    // The cost is proportional to the score, so a candidate with twice the points costs twice as
    // much per flight.
    npc_cost = npc_att * kCrewCostPerPoint;

    set_label(this, "posicao", orv::tr("K_CREW_HIRING") + orv::tr(post_key(*p)));
    show_portrait(find_child("pic"), portrait_paths(member.looks));
    if (auto* name = dynamic_cast<orv::Label*>(find_child("nome"))) name->set_text(member.name());
    set_bar(this, "skills", member.skills);
    set_bar(this, "attitude", member.attitude);
    set_bar(this, "charisma", member.charisma);
    if (orv::Label* cost = cost_label_.get()) cost->set_text("$ " + GameManager::format(npc_cost));
}

void PanelHire::set_onoff() {
    if (host_tag() != "MainMenu") return;
    orv::Node* column = ancestor(2);
    if (!column) return;
    // Row "1" doubles as the state: if it is visible, all four rows get hidden, otherwise all four
    // get shown. The method is therefore a toggle, and each opening needs exactly one matching
    // call on accept or cancel. The state is read before the loop because the loop changes row "1"
    // too.
    const bool open = node_visible(column->find_child("1"));
    for (const char* row : {"2", "00", "0", "1"}) show_node(column->find_child(row), !open);
}

void PanelHire::set_crew() {
    const std::optional<CrewPost> p = post();
    auto* shop = dynamic_cast<Scn_Buy_Plane*>(root_.get());
    if (!p || !shop) return;
    shop->set_pending(*p, npc, npc_cost, npc_att);
}

void PanelHire::_on_accept_button_up() {
    set_onoff();
    const std::string host = host_tag();
    if (host == "Buy_Plane") {
        set_crew();
        hide();
        focus_after_close();
        return;
    }
    if (host == "MainMenu") {
        GameManager* gm = game_manager_of(this);
        CrewCardHost* host_card = card();
        const std::optional<CrewPost> p = post();
        if (gm && host_card && p) {
            // Only a slot the fleet has: a stale card never grows the list.
            if (orv::Value* member = Fleet(gm->data).crew_mut(host_card->card_slot(), *p)) {
                *member = npc;
                gm->save_game();
            }
            // Comes after the write, so that the card refreshes from the fleet with the new member
            // already in place.
            host_card->update_panel();
        }
        hide();
        focus_after_close();
    }
}

void PanelHire::_on_cancel_button_up() {
    set_onoff();
    hide();
    focus_after_close();
}

void PanelHire::focus_after_close() {
    const std::string host = host_tag();
    if (host == "Buy_Plane") {
        if (auto* shop = dynamic_cast<Scn_Buy_Plane*>(root_.get())) shop->focus_btn_next();
    } else if (host == "MainMenu") {
        // The button sits under row "2", which set_onoff() hid on opening, so the callers bring
        // the rows back before they move the focus here.
        if (orv::Node* column = ancestor(2)) focus_with_pad(column, "2/btnBK");
    }
}

const orv::PropertyTable<orv::Node>& PanelHire::properties() const {
    using P = orv::Props<PanelHire>;
    // "position" is the crew post the panel hires for; it takes the place of
    // the control's own position, which this panel's scene files never set.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("position", &PanelHire::position),
                                 // The candidate on offer, drawn by the panel.
                                 P::read_only("npc", [](const PanelHire& p) { return p.npc; }),
                                 P::read_only("npc_att", [](const PanelHire& p) { return p.npc_att; }),
                                 P::read_only("npc_cost", [](const PanelHire& p) { return p.npc_cost; }),
                             });
    return table;
}

}  // namespace orvanta
