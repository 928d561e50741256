/*
 * Draws engineer candidates and sells the accepted one to the airline, with the game data holding
 * both the cash and the hired record. _ready() hides the panel, makes sure the "engineer" key
 * exists, prepares a first candidate and tells the host if someone is already hired. open() and
 * the next button replace the candidate, and accepting charges the price stored with the one on
 * display. The host is reached through root_, so that handle is set before anything calls host().
 */
#include "game/panels/PanelHireEng.h"

#include "game/data/crew_generators.h"
#include "game/data/crew_records.h"
#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/panels/engineer_host.h"
#include "game/panels/portrait_view.h"
#include "game/screens/rules/hangar_rules.h"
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

}  // namespace

// Gives null when the root is gone or is not an EngineerHost; the callers test for that and carry
// on without sounds, messages or focus changes.
EngineerHost* PanelHireEng::host() const { return dynamic_cast<EngineerHost*>(root_.get()); }

void PanelHireEng::_ready() {
    hide();
    orv::Node* root = screen_root_of(this);
    root_ = root ? root->handle() : orv::Handle<orv::Node>();
    if (auto* cost = dynamic_cast<orv::Label*>(find_child("LabelCost")))
        cost_label_ = cost->handle_as<orv::Label>();
    auto connect = [this](const char* name, void (PanelHireEng::*handler)()) {
        if (auto* b = dynamic_cast<orv::Button*>(find_child(name)))
            b->button_up.connect(this, [this, handler] { (this->*handler)(); });
    };
    connect("next", &PanelHireEng::_on_next_button_up);
    connect("accept", &PanelHireEng::_on_accept_button_up);
    connect("cancel", &PanelHireEng::_on_cancel_button_up);

    GameManager* gm = game_manager_of(this);
    if (gm && gm->data.is_object() && !gm->data.contains("engineer")) {
        // A save from before the engineer gets the key, empty, at once.
        gm->data["engineer"] = "";
        gm->save_game();
    }
    generate_char();
    // An empty string means that no engineer is hired. The object test stands before the indexing,
    // so data of another type is not indexed by key.
    const bool hired = gm && gm->data.is_object() && gm->data["engineer"].is_string() &&
                       !gm->data["engineer"].get<std::string>().empty();
    if (EngineerHost* h = host(); h && hired) h->setEngineer();
}

void PanelHireEng::generate_char() {
    GameManager* gm = game_manager_of(this);
    if (!gm) return;
    npc = draw_engineer_candidate(gm->rng);
    const EngineerRecord e = read_engineer(npc);
    npc_att = e.score();
    // The price takes a random factor besides the score, so two candidates with equal scores can
    // differ in price. It is kept in npc_cost because working it out again would give another
    // figure than the label shows.
    npc_cost = engineer_hire_price(e.score(), gm->rng.randf_range(kHireFactorMin, kHireFactorMax));

    set_text(find_child("posicao"), orv::tr("K_HGR_HIRING"));
    show_portrait(find_child("pic"), portrait_paths(e.looks));
    set_text(find_child("nome"), e.name());
    set_bar(this, "skills", e.skills);
    set_bar(this, "attitude", e.attitude);
    set_bar(this, "knowledge", e.knowledge);
    if (orv::Label* cost = cost_label_.get()) cost->set_text("$ " + GameManager::format(npc_cost));
}

void PanelHireEng::open() {
    show();
    generate_char();
    focus_with_pad(this, "next");
}

void PanelHireEng::_on_next_button_up() {
    if (EngineerHost* h = host()) h->keySound();
    generate_char();
}

void PanelHireEng::_on_accept_button_up() {
    EngineerHost* h = host();
    if (h) h->keySound();
    GameManager* gm = game_manager_of(this);
    // npc is empty until a candidate has been drawn, and an empty record stored here would read as
    // no engineer.
    if (!gm || npc.empty()) return;
    const double cash = player_cash(gm->data);
    if (!cash_covers(cash, npc_cost)) {
        if (h) h->show_message("K_NEEDMONEY");
        // Leaves before any data changes, with the panel still up and the same candidate on offer.
        return;
    }
    gm->data["engineer"] = npc;
    // Record and cash change together before the one save. With 5000 in cash and a price of 1200,
    // the save holds the new engineer and 3800.
    set_player_cash(gm->data, cash - npc_cost);
    gm->save_game();
    // The host is refreshed after the data is written, so that it can show the new engineer and
    // the reduced cash.
    if (h) {
        h->setEngineer();
        h->show_cash();
    }
    hide();
    if (h) h->focus_next();
}

void PanelHireEng::_on_cancel_button_up() {
    EngineerHost* h = host();
    if (h) h->keySound();
    hide();
    if (h) h->focus_next();
}

const orv::PropertyTable<orv::Node>& PanelHireEng::properties() const {
    using P = orv::Props<PanelHireEng>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::read_only("npc", [](const PanelHireEng& p) { return p.npc; }),
                                 P::read_only("npc_att", [](const PanelHireEng& p) { return p.npc_att; }),
                                 P::read_only("npc_cost", [](const PanelHireEng& p) { return p.npc_cost; }),
                             });
    return table;
}

}  // namespace orvanta
