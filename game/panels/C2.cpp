/*
 * Fills the plane card from the fleet data and runs the sale question. update_panel writes the
 * plane's own texts and thumbnail, then set_crew draws the portraits and goes on to updateCrew for
 * the table, and check_forSale sets the sale row. Listing takes two presses: the first leaves the
 * slot in the message panel, the second reads it back, tests the rule again and saves the game.
 * Between presses _process watches the visibility of the hiring panel and of the confirm button,
 * and adjusts the card and the borrowed caption when they change.
 */
#include "game/panels/C2.h"

#include <algorithm>

#include "game/data/career.h"
#include "game/data/crew_records.h"
#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/node_helpers.h"
#include "game/panels/PanelHire.h"
#include "game/panels/portrait_view.h"
#include "game/panels/rules/fleet_card_rules.h"
#include "game/screens/screen_helpers.h"
#include "game/text/SimpleMssg.h"
#include "game/text/screen_sound.h"
#include "orv/properties.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"

namespace orvanta {

namespace {

// The crew posts in the card's table order, with their portrait and table rows.
struct PostRow {
    CrewPost post;
    const char* portrait;  // under planeName3
    const char* name_cell;
    const char* score_cell;
};
// The row order is a contract: crew, scores, costs, the arguments of crew_table and crew_data and
// the rows they return all use the same index.
constexpr std::array<PostRow, 4> kRows = {{
    {CrewPost::Pilot, "pilot", "1/p_name", "1/p_att"},
    {CrewPost::Copilot, "copilot", "2/cp_name", "2/cp_att"},
    {CrewPost::Stewardess, "stewardess", "3/sts_name", "3/sts_att"},
    {CrewPost::Steward, "steward", "4/st_name", "4/st_att"},
}};

}  // namespace

void C2::_ready() {
    // A path that leads to no node or to something other than a button is skipped, because
    // dynamic_cast then gives null.
    auto connect = [this](orv::Node* node, void (C2::*handler)()) {
        if (auto* b = dynamic_cast<orv::Button*>(node))
            b->pressed.connect(this, [this, handler] { (this->*handler)(); });
    };
    connect(get_node(kList), &C2::_on_List_Btn_pressed);
    connect(get_node(kWithdraw), &C2::_on_btnCancel_pressed);
    // The main menu's confirm button belongs to the sale question.
    if (orv::Node* screen = screen_root_of(this))
        connect(screen->get_node(kConfirm), &C2::_on_btn_confirm_pressed);

    // The four post buttons open the hiring panel for their post.
    if (auto* hire = get_node_as<PanelHire>(kHire)) {
        // The buttons keep a handle instead of the raw pointer, and each press checks it, so a
        // press after the panel is gone does nothing.
        const orv::Handle<PanelHire> panel = hire->handle_as<PanelHire>();
        const std::array<std::pair<const char*, void (PanelHire::*)()>, 4> posts = {{
            {"Pilot", &PanelHire::_on_Pilot_button_up},
            {"Copilot", &PanelHire::_on_Button2_button_up},
            {"Stewardess", &PanelHire::_on_Stewardess_button_up},
            {"Steward", &PanelHire::_on_Steward_button_up},
        }};
        // The init-capture copies the method pointer into the lambda, which outlives this loop and
        // its bindings.
        for (const auto& [button, open] : posts)
            if (auto* b = get_node_as<orv::Button>(std::string(kPortraits) + "/" + button))
                b->pressed.connect(this, [panel, open = open] {
                    if (PanelHire* p = panel.get()) (p->*open)();
                });
    }
    hiring_ = false;
}

void C2::_process(double /*delta*/) {
    // The message panel's close button reads "Cancel" for the sale question
    // alone and takes its own caption back once the question is gone.
    if (!cancel_caption_.empty()) {
        // A non-empty cancel_caption_ doubles as the mark that the sale question has borrowed the
        // button. It is cleared even when no screen is found, so the restore runs once per
        // question.
        orv::Node* screen = screen_root_of(this);
        if (!screen || !node_visible(screen->get_node(kConfirm))) {
            if (screen) set_text(screen->get_node(kMessageCancel), cancel_caption_);
            cancel_caption_.clear();
        }
    }
    // While the hiring panel is open it takes the whole card: the crew row,
    // table and sale row give way to it (the panel hides the other rows).
    const bool hiring = node_visible(get_node(kHire));
    // The rows are touched only when the panel opens or closes, not on every update. hiring_
    // starts false, so a panel already open at the first update still hides them.
    if (hiring == hiring_) return;
    hiring_ = hiring;
    for (const char* part : {kPortraits, kCrewTable, kSale}) show_node(get_node(part), !hiring);
}

bool C2::slot_shown() const {
    const GameManager* g = gm(this);
    // The null test must come before g->data is read. With three planes, slots 0 to 2 pass while
    // -1 and 3 fail.
    return g && idx >= 0 && static_cast<size_t>(idx) < FleetView(g->data).size();
}

void C2::update_panel() {
    GameManager* g = gm(this);
    std::string name;
    std::string prefix;
    std::string condition;
    // When the slot is not valid the three strings stay empty and are still written below, which
    // wipes the previous plane's texts from the card.
    if (g && slot_shown()) {
        const FleetView fleet(g->data);
        const std::optional<int64_t> id = fleet.plane_id_number(idx);
        const orv::Value n = id ? g->get_airliner_key(*id, "NAME") : orv::Value();
        if (n.is_string()) name = n.get<std::string>();
        prefix = prefix_text(fleet.prefix(idx));
        condition = condition_label(mean_condition(fleet, idx));
    }
    set_text(get_node(kName), name);
    set_text(get_node(kPrefix), prefix);
    set_text(get_node(kCondition), condition);
    if (auto* thumb = get_node_as<orv::TextureRect>(kThumb)) {
        // The name is part of the picture's path, so an empty one would give
        // "Airliners//thumb/SView.png"; the thumbnail is cleared instead.
        if (name.empty())
            thumb->set_texture(nullptr);
        else
            thumb->set_texture_path("Assets/Fabs/Airliners/" + name + "/thumb/SView.png");
    }
    set_crew();
    check_forSale();
}

void C2::set_crew() {
    const GameManager* g = gm(this);
    // An empty object stands in for the fleet data when there is no game manager. slot_shown is
    // false in that case, so no crew record is asked of it.
    const orv::Value none = orv::Value::object();
    const FleetView fleet(g ? g->data : none);
    const bool shown = slot_shown();
    for (const PostRow& row : kRows) {
        // A slot that is not shown gives an empty record for each post, and the portraits are
        // still redrawn from it so that no earlier crew stays on the card.
        const std::string record = shown ? fleet.crew_record(idx, row.post) : std::string();
        const CrewMember member = read_crew_member(record, row.post);
        // The pilot's uniform follows the gender; the other posts keep the layout's.
        PortraitLayers layers;
        layers.apl = row.post == CrewPost::Pilot;
        show_portrait(get_node(std::string(kPortraits) + "/" + row.portrait), portrait_paths(member.looks),
                      layers);
    }
    updateCrew();
}

void C2::updateCrew() {
    const GameManager* g = gm(this);
    const orv::Value none = orv::Value::object();
    const FleetView fleet(g ? g->data : none);
    const bool shown = slot_shown();
    for (size_t i = 0; i < kRows.size(); ++i)
        crew[i] = shown ? fleet.crew_record(idx, kRows[i].post) : std::string();
    const CrewTable table = crew_table(crew[0], crew[1], crew[2], crew[3]);
    // The nine figures are the four scores at 0 to 3, the four costs at 4 to 7 and the total at 8.
    // The stewardess, row 2, takes figures[2] as her score and figures[6] as her cost.
    const std::array<int, 9> figures = crew_data(crew[0], crew[1], crew[2], crew[3]);
    for (size_t i = 0; i < kRows.size(); ++i) {
        scores[i] = figures[i];
        costs[i] = figures[4 + i];
        set_text(get_node(std::string(kCrewTable) + "/" + kRows[i].name_cell), table.rows[i].name);
        set_text(get_node(std::string(kCrewTable) + "/" + kRows[i].score_cell), table.rows[i].score);
    }
    total_cost = figures[8];
    set_text(get_node(kTotalCost), table.cost);
}

void C2::check_forSale() {
    const GameManager* g = gm(this);
    const bool shown = g && slot_shown();
    // listed implies shown, so either the list button is visible, or the sale sign with the
    // withdraw button, or, without a valid slot, none of the three.
    const bool listed = shown && FleetView(g->data).listed(idx);
    show_node(get_node(kList), shown && !listed);
    show_node(get_node(kForSale), listed);
    show_node(get_node(kWithdraw), listed);
}

// --- sale listing ----------------------------------------------------------------------

bool C2::may_list(int slot) const {
    // Used both when the question is asked and when it is confirmed, so the answer can change in
    // between. The last test gets the number of airliners and how many are already listed, which
    // is what keeps one of them unlisted.
    const GameManager* g = gm(this);
    if (!g) return false;
    const std::vector<int>& airliners = g->fleetList;
    // Only airliners are listed, each once.
    if (std::find(airliners.begin(), airliners.end(), slot) == airliners.end()) return false;
    const FleetView fleet(g->data);
    if (fleet.listed(slot)) return false;
    return may_list_another(airliners.size(), listed_airliners(fleet, airliners));
}

SimpleMssg* C2::message() const {
    orv::Node* screen = screen_root_of(this);
    orv::Node* panel = screen ? screen->get_node(kMessagePanel) : nullptr;
    if (!panel) return nullptr;
    // The message script may sit on the panel node itself or on a node found through it.
    if (auto* m = dynamic_cast<SimpleMssg*>(panel)) return m;
    return panel->find_of_type<SimpleMssg>();
}

void C2::show_message(const char* key, int slot) {
    orv::Node* screen = screen_root_of(this);
    if (!screen) return;
    show_node(screen->get_node(kMessagePanel), true);
    if (SimpleMssg* m = message()) {
        m->mssg = orv::tr(key);
        // The slot travels with the message: _on_btn_confirm_pressed reads it back from here.
        m->idx = slot;
        m->_call_menu();
    }
}

void C2::focus_keys(orv::Node* from, const char* path) const {
    auto* target = from ? from->get_node_as<orv::Control>(path) : nullptr;
    if (!target) return;
    // A player on keys or a pad goes on with them: the focus follows when a
    // pad is connected or the focus already lies on the card or the message.
    const orv::Gui* gui = orv::Gui::of(tree());
    const orv::Control* focused = gui ? gui->focused() : nullptr;
    const orv::Node* screen = screen_root_of(this);
    const orv::Node* message_panel = screen ? screen->get_node(kMessagePanel) : nullptr;
    // With no pad connected and the focus elsewhere, or nowhere, the focus is left as it is.
    const bool on_keys =
        focused && (is_ancestor_of(focused) || (message_panel && message_panel->is_ancestor_of(focused)));
    if (on_keys || pad_connected(this)) target->grab_focus();
}

void C2::_on_List_Btn_pressed() {
    orv::Node* screen = screen_root_of(this);
    if (!screen || !slot_shown()) return;
    if (may_list(idx)) {
        show_message("K_MNU_CONFIRMSELL", idx);
        show_node(screen->get_node(kConfirm), true);
        if (auto* cancel = screen->get_node_as<orv::Button>(kMessageCancel)) {
            // The caption is stored only while none is held. A second press with the question
            // still open would otherwise store the translated cancel text as the panel's own
            // caption.
            if (cancel_caption_.empty()) cancel_caption_ = cancel->text();
            cancel->set_text(orv::tr("K_OFFC_CANCEL"));
        }
        focus_keys(screen, kConfirm);
    } else {
        show_message("K_MNU_KEEPONE", idx);
        // The refusal uses the same panel, so a confirm button left from an earlier question has
        // to go; _process then also gives the close button its caption back.
        show_node(screen->get_node(kConfirm), false);
        focus_keys(screen, kMessageCancel);
    }
}

void C2::_on_btn_confirm_pressed() {
    orv::Node* screen = screen_root_of(this);
    if (screen) {
        show_node(screen->get_node(kConfirm), false);
        show_node(screen->get_node(kMessagePanel), false);
    }
    // The slot the question was asked for, checked again: the rule holds at
    // the moment of listing, and a slot is never listed twice.
    const SimpleMssg* m = message();
    // If the question was asked for slot 2 and the card has since moved to slot 4, slot 2 is
    // listed. The card's idx serves only when there is no message node.
    const int slot = m ? m->idx : idx;
    GameManager* g = gm(this);
    // The tests run left to right, so the game is saved only after list_for_sale reports success.
    if (g && may_list(slot) && Fleet(g->data).list_for_sale(slot)) g->save_game();
    check_forSale();
    focus_keys(this, kWithdraw);
}

void C2::_on_btnCancel_pressed() {
    GameManager* g = gm(this);
    // As with listing, a withdrawal that reports false saves nothing, but the sale row is
    // refreshed either way.
    if (g && slot_shown() && Fleet(g->data).withdraw(idx)) g->save_game();
    check_forSale();
    focus_keys(this, kList);
}

const orv::PropertyTable<orv::Node>& C2::properties() const {
    using P = orv::Props<C2>;
    // Built on the first call and shared by all cards; total_cost is read-only because updateCrew
    // derives it from the crew records.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("idx", &C2::idx),
                                 P::read_only("total_cost", [](const C2& c) { return c.total_cost; }),
                             });
    return table;
}

}  // namespace orvanta
