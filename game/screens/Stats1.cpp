/*
 * Runs a page whose parts are looked up by path when they are needed, so a layout without one of
 * them mostly loses just that part. _ready connects the timer and the buttons, set_list makes and
 * fills the fleet rows, and _callStats writes both text columns with no character visible. Typing
 * is then split in two: _process advances data_clock_ on each frame, and on_tick reveals
 * characters when the timer fires. connected_ and card_back_ remember the buttons already wired,
 * so repeated calls do not connect one twice. The button handlers swap list, card and rankings by
 * showing and hiding nodes.
 */
#include "game/screens/Stats1.h"

#include <algorithm>

#include "game/data/crew_records.h"
#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/node_helpers.h"
#include "game/panels/fleet_card.h"
#include "game/panels/portrait_view.h"
#include "game/panels/rules/text_page.h"
#include "game/screens/flight_select_rows.h"
#include "game/screens/rules/stats_rules.h"
#include "game/text/TypeTimer.h"
#include "game/text/rules/sounds.h"
#include "game/text/screen_sound.h"
#include "game/text/type_writer.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/containers.h"
#include "orv/ui/gui.h"

namespace orvanta {

namespace {

// The path of `node` from the screen's root, names joined by "/".
std::string path_from_screen(const orv::Node* node) {
    const orv::Node* root = screen_root_of(node);
    std::string path;
    // Climbs from the node and puts each parent's name in front, stopping before the root, whose
    // own name is left out. The root itself gives an empty path.
    for (const orv::Node* n = node; n && n != root; n = n->parent())
        path = path.empty() ? n->name() : n->name() + "/" + path;
    return path;
}

// Empty when the save gives no airline id or get_cpny finds no airline for it, so the data column
// is still built, just without a name.
std::string airline_name(const GameManager& g, const orv::Value& data) {
    const auto id = stats::airline_id(data);
    const Airline* a = id ? g.get_cpny(*id) : nullptr;
    return a ? a->NAME : std::string();
}

}  // namespace

void Stats1::_ready() {
    // The logo of the player's airline; a save naming no airline shows none.
    if (GameManager* g = gm(this)) {
        const auto id = stats::airline_id(g->data);
        const Airline* a = id ? g->get_cpny(*id) : nullptr;
        if (auto* logo = get_node_as<orv::TextureRect>(kLogo); logo && a)
            logo->set_texture_path("Assets/UI/logos/lgo" + std::to_string(a->ID) + ".png");
    }
    if (auto* timer = get_node_as<TypeTimer>(kTimer)) {
        timer->timeout.connect(this, [this] { on_tick(); });
        // A timer that already runs is left undisturbed. It is not stopped when the typing ends;
        // on_tick then finds nothing to reveal.
        if (!timer->is_running()) timer->start();
    }
    if (auto* b = get_node_as<orv::Button>(kRankButton))
        b->pressed.connect(this, [this] { _on_btnRank_pressed(); });
    connect_card_back();
}

void Stats1::connect_card_back() {
    // The card's back button, wherever the card's layout puts it; a card put
    // in place after the set-up is connected when it first opens.
    orv::Node* card = get_node(kCard);
    auto* back = card ? dynamic_cast<orv::Button*>(card->find_node("btnBK")) : nullptr;
    // This runs at set-up and at each opening of the card. The button held in card_back_ already
    // has its handler, and a second connection would run _on_btnBK_pressed twice for one press.
    if (!back || back == card_back_.get()) return;
    card_back_ = back->handle_as<orv::Button>();
    // Escape and pad B go back to the list from the card (it lies above the window's own back button).
    back->set_cancel_button(true);
    back->pressed.connect(this, [this] { _on_btnBK_pressed(); });
}

// --- fleet rows --------------------------------------------------------------------------

void Stats1::set_list() {
    GameManager* g = gm(this);
    orv::Node* list = rows();
    if (!g || !list || g->fleetList.empty()) return;
    const size_t wanted = g->fleetList.size();
    // Row 1 is the layout's; the others are copies of it, made once.
    const std::string template_path = path_from_screen(list) + "/1";
    // Only missing rows are made, so a second call with the same fleet adds none. With three
    // airliners and row 1 from the layout, rows 2 and 3 are copied.
    for (size_t k = 2; k <= wanted; ++k) {
        const std::string name = std::to_string(k);
        if (list->find_child(name)) continue;
        auto copy = flight_select::copy_layout_node(scenes::kMainMenu, template_path);
        // Rows are found by consecutive numbers, so a row added after a failed copy would sit
        // behind a gap and not be reached below.
        if (!copy) break;
        copy->set_name(name);
        list->add_child(std::move(copy));
    }
    rowNumber = 0;
    // Goes on to the first missing number, so rowNumber counts hidden rows too: five rows and a
    // fleet of three leave it at 5, with rows 4 and 5 hidden.
    for (size_t k = 1;; ++k) {
        orv::Node* row = list->find_child(std::to_string(k));
        if (!row) break;
        rowNumber = static_cast<int>(k);
        // A row past the fleet (none while the menu is open) is hidden, not filled.
        set_shown(row, k <= wanted);
        if (k <= wanted) fill_row(row, g->fleetList[k - 1]);
    }
    // Both calls depend on the loops above: fit_list measures visible rows only, and the new
    // copies must be in the list before their buttons can be connected.
    fit_list(*list);
    connect_detail_buttons();
}

void Stats1::fit_list(orv::Node& list) {
    // The list grows with its rows so that its scroll area reaches the last one.
    auto* box = dynamic_cast<orv::BoxContainer*>(&list);
    auto* area = dynamic_cast<orv::Control*>(list.parent());
    if (!box || !area) return;
    float height = 0;
    int shown = 0;
    for (const auto& child : list.children())
        if (auto* c = dynamic_cast<orv::Control*>(child.get()); c && c->visible()) {
            height += c->size().y;
            ++shown;
        }
    // Separation lies between rows, one gap fewer than there are rows: three rows of 80 with a
    // separation of 10 need 240 + 20 = 260.
    if (shown > 1) height += box->separation * static_cast<float>(shown - 1);
    // The area's own height is the lower limit. The 260 of three such rows becomes 400 in an area
    // 400 high, and ten rows (890) keep their full height.
    box->set_size({box->size().x, std::max(height, area->size().y)});
}

void Stats1::fill_row(orv::Node* row, int slot) {
    const GameManager* g = gm(this);
    if (!g) return;
    // The slot is the value stored in fleetList, not the row's place in the list; the two can
    // differ.
    const FleetView fleet(g->data);
    const auto id = fleet.plane_id_number(slot);
    // A slot without a plane id gives an empty name, which also empties the thumbnail path below,
    // so the row does not keep the picture it had before.
    const std::string name = id ? plain_value_text(g->get_airliner_key(*id, "NAME")) : std::string();
    if (auto* thumb = row->get_node_as<orv::TextureRect>("col3"))
        thumb->set_texture_path(name.empty() ? std::string()
                                             : "Assets/Fabs/Airliners/" + name + "/thumb/SView.png");
    set_text(row->get_node("Label3"), name);
    set_text(row->get_node("Label4"), plain_value_text(fleet.prefix(slot)));
    orvanta::show(row->get_node("look_btn"));
}

void Stats1::connect_detail_buttons() {
    orv::Node* list = rows();
    if (!list) return;
    for (const auto& child : list->children()) {
        auto* b = child->get_node_as<orv::Button>("look_btn");
        if (!b || !b->is_in_group(kDetailGroup)) continue;
        bool done = false;
        // set_list comes here on each call, with old rows and new ones alike. A button already in
        // connected_ is passed over and keeps its single handler.
        for (const auto& h : connected_) done = done || h.get() == b;
        if (done) continue;
        connected_.push_back(b->handle_as<orv::Button>());
        // The handler is given the button because the name of the button's parent row tells which
        // plane was chosen.
        b->pressed.connect(this, [this, h = b->handle_as<orv::Button>()] { _on_look_btn_pressed(h.get()); });
    }
}

// --- buttons -----------------------------------------------------------------------------

bool Stats1::focus_in_window() const {
    const orv::Gui* gui = tree() ? orv::Gui::of(tree()) : nullptr;
    const orv::Control* f = gui ? gui->focused() : nullptr;
    // The window is two levels above the page. Without a tree, a focused control or that window
    // the answer is false.
    const orv::Node* window = get_node("../..");
    return f && window && window->is_ancestor_of(f);
}

void Stats1::focus(orv::Control* c, bool keyboard_in_window) const {
    if (!c) return;
    const GameManager* g = gm(this);
    // With neither a pad nor keyboard focus in the window, as when the mouse is used, the focus
    // stays where it is.
    if ((g && !g->controllers.empty()) || keyboard_in_window) c->grab_focus();
}

void Stats1::_on_look_btn_pressed(orv::Button* button) {
    keySound(screen_root_of(this), game_random(this));
    GameManager* g = gm(this);
    if (!g || !button || !button->parent()) return;
    // Turns the row's name back into a fleet slot. When there is none, the press has made its
    // click and does nothing more.
    const auto slot = stats::row_slot(button->parent()->name(), g->fleetList, FleetView(g->data).size());
    if (!slot) return;
    // Without the card's face nothing opens and the list stays.
    orv::Node* card_node = get_node(kCard);
    auto* card = dynamic_cast<FleetCardView*>(card_node);
    if (!card) return;
    connect_card_back();
    // Asked before anything is hidden: the focused control can be the pressed button inside the
    // list, and hiding the list could take its focus away and change the answer.
    const bool keyboard = focus_in_window();
    orvanta::hide(get_node(kFleetList));
    orvanta::show(card_node);
    card->show_slot(*slot);
    focus(dynamic_cast<orv::Control*>(card_node->find_node("btnBK")), keyboard);
}

void Stats1::_on_btnBK_pressed() {
    keySound(screen_root_of(this), game_random(this));
    const bool keyboard = focus_in_window();
    orvanta::show(get_node(kFleetList));
    orvanta::hide(get_node(kCard));
    // The focus goes to the profile button, not back to the row whose card was open.
    focus(get_node_as<orv::Control>(kProfileButton), keyboard);
}

void Stats1::_on_btnRank_pressed() {
    keySound(screen_root_of(this), game_random(this));
    const bool keyboard = focus_in_window();
    orvanta::hide(this);
    // The heading and the rankings board are siblings of the page, so hiding the page does not
    // touch them and each is switched by itself.
    orvanta::hide(get_node(kHeading));
    orvanta::show(get_node(kRankings));
    // The board has no control of its own: the window's close button takes the focus.
    focus(get_node_as<orv::Control>(kClose), keyboard);
}

// --- columns -----------------------------------------------------------------------------

void Stats1::_callStats() {
    GameManager* g = gm(this);
    if (!g) return;
    // The heading box hides with the statistics on the rankings board; the
    // window opening again brings it back with them.
    orvanta::show(get_node(kHeading));
    const stats::DataLabels labels{orv::tr("K_BUYPL_AIRLINE"), orv::tr("K_CASH"), orv::tr("K_STS_FLIGHTS"),
                                   orv::tr("K_STS_PSSGRS"), orv::tr("K_STS_FIRE")};
    const stats::ColumnColours colours{GameManager::textItem, GameManager::textInfo, GameManager::textVibe};
    if (auto* col1 = get_node_as<orv::RichTextLabel>(kDataColumn)) {
        col1->set_bbcode(
            stats::data_column(labels, stats::figures_of(g->data, airline_name(*g, g->data)), colours));
        // The whole text is set at once and then hidden; on_tick raises the count from 0. A count
        // of -1 shows everything, and the v >= 0 test there leaves such a column alone.
        col1->set_visible_characters(0);
    }
    std::vector<std::string> names;
    if (const orv::Value* ids = FleetView(g->data).plane_ids())
        for (const orv::Value& id : *ids) {
            // Ids that are not numbers and planes without a NAME are skipped, so there can be
            // fewer names than planes. Two planes with the same NAME are passed on as two names.
            if (!id.is_number()) continue;
            const orv::Value plane = g->get_plane(id.get<int64_t>());
            if (plane.is_object() && plane.contains("NAME")) names.push_back(plain_value_text(plane["NAME"]));
        }
    if (auto* col2 = get_node_as<orv::RichTextLabel>(kPlanesColumn)) {
        col2->set_bbcode(stats::planes_column(orv::tr("K_STS_PLANES"), names, colours));
        col2->set_visible_characters(0);
    }
    // A new clock drops the pauses and progress of an earlier opening, in step with the columns
    // going back to 0.
    data_clock_ = TypeClock();
    // Without a typing timer the columns show at once.
    if (!get_node_as<TypeTimer>(kTimer)) {
        if (auto* c = get_node_as<orv::RichTextLabel>(kDataColumn)) c->set_visible_characters(-1);
        if (auto* c = get_node_as<orv::RichTextLabel>(kPlanesColumn)) c->set_visible_characters(-1);
    }
    show_figure();
}

void Stats1::show_figure() {
    const GameManager* g = gm(this);
    if (!g) return;
    const orv::Value& data = g->data;
    // Anything but a string under "pilot" counts as an empty record. The portrait and the name are
    // still set from it, so neither keeps an earlier pilot's look.
    const std::string record = data.is_object() && data.contains("pilot") && data["pilot"].is_string()
                                   ? data["pilot"].get<std::string>()
                                   : "";
    const PilotFigure figure = read_pilot_figure(record);
    show_portrait(get_node(kPortrait), portrait_paths(figure.looks),
                  PortraitLayers{true, true, true, true, false});
    set_text(get_node(kName), figure.name());
}

void Stats1::_process(double delta) {
    // The data column's pauses run on the frame clock; its characters come on the timer.
    auto* col1 = get_node_as<orv::RichTextLabel>(kDataColumn);
    if (!col1) return;
    TypeTiming timing;
    timing.external_ticks = true;
    // The clock is told how far the column has come, and on_tick asks the same clock through
    // reveals() whether the next character may appear.
    data_clock_.advance(delta, col1->visible_characters(), col1->total_character_count(), timing,
                        game_random(this));
}

void Stats1::on_tick() {
    bool typed = false;
    if (auto* col1 = get_node_as<orv::RichTextLabel>(kDataColumn)) {
        const int v = col1->visible_characters(), total = col1->total_character_count();
        if (v >= 0 && data_clock_.reveals(v, total)) {
            col1->set_visible_characters(v + 1);
            typed = true;
        }
    }
    // The planes column never pauses.
    if (auto* col2 = get_node_as<orv::RichTextLabel>(kPlanesColumn)) {
        const int v = col2->visible_characters(), total = col2->total_character_count();
        if (v >= 0 && text_incomplete(v, total)) {
            col2->set_visible_characters(v + 1);
            typed = true;
        }
    }
    // One flag serves both columns, so a tick that reveals a character in each still plays one
    // sound. A tick that falls in a pause, with the planes column complete, is silent.
    if (typed)
        if (orv::Node* root = screen_root_of(this))
            play_own_or(root->find_child(sounds::kTypingPlayer), sounds::kType);
}

// --- properties ----------------------------------------------------------------------------

const orv::PropertyTable<orv::Node>& Stats1::properties() const {
    using P = orv::Props<Stats1>;
    // Built once, on the first call, on top of the base class's table. Through it rowNumber can be
    // read but not set.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::read_only("rowNumber", [](const Stats1& s) { return s.rowNumber; }),
                             });
    return table;
}

}  // namespace orvanta
