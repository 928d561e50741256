/*
 * Builds the board in stages spread over frames, all driven by _process. Once the wait is over,
 * one frame builds the list of competitors and hands it to sort_; later frames advance the sort
 * until it is done, and fill then writes the rows through fill_row. sort_ is the state they share:
 * it stays empty when there is nobody to compare, so fill is not reached. The flag filled ends the
 * work for good.
 */
#include "game/screens/Rankings.h"

#include "game/data/crew_records.h"
#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/node_helpers.h"
#include "game/panels/portrait_view.h"
#include "game/screens/rules/stats_rules.h"
#include "game/text/rules/palette.h"
#include "orv/properties.h"
#include "orv/ui/controls.h"

namespace orvanta {

void Rankings::_process(double delta) {
    if (filled) return;
    clock += delta;
    if (clock <= kWait) return;
    // Without a game manager competitors_made stays false, so the next frame tries again.
    GameManager* g = gm(this);
    if (!g) return;
    if (!competitors_made) {
        // Set before the list is built, so the save is read for it once, even when it yields no
        // rivals. The sort itself starts on the next frame.
        competitors_made = true;
        const orv::Value& data = g->data;
        const orv::Value npcs = data.is_object() && data.contains("npcs") ? data["npcs"] : orv::Value();
        std::vector<rankings::Competitor> list = rankings::competitors(npcs, player_xp(data));
        // Without rivals there is nothing to rank against: the board stays as laid out.
        if (list.size() > 1) {
            sort_.emplace(std::move(list));
            xp_made = true;
        }
        return;
    }
    if (!sort_) return;
    // The frame whose step finishes the sort also fills the board; a sort that is already done is
    // not stepped.
    if (!sort_->done()) sort_->step();
    if (sort_->done()) {
        fill();
        filled = true;
    }
}

void Rankings::fill() {
    orv::Node* board = get_node(kBoard);
    if (!board || !sort_) return;
    // order holds positions in list(), while xps() is already in ranked order. If order[0] is 3,
    // row 1 shows list()[3] with xps()[0].
    const auto& order = sort_->order();
    for (int n = 1; n <= kRows; ++n) {
        orv::Node* row = board->find_child(std::to_string(n));
        if (!row) continue;
        const size_t at = static_cast<size_t>(n - 1);
        // A save with fewer rivals leaves the rows below empty and hidden.
        set_shown(row, at < order.size());
        if (at < order.size()) fill_row(row, sort_->list()[order[at]], sort_->xps()[at]);
    }
}

void Rankings::fill_row(orv::Node* row, const rankings::Competitor& c, double xp) {
    const GameManager* g = gm(this);
    if (!g) return;
    const orv::Value& data = g->data;
    std::string airline, name;
    Portrait portrait;
    if (c.player) {
        const auto id = stats::airline_id(data);
        // An absent or unknown airline leaves the label empty instead of reading through a null
        // pointer.
        const Airline* a = id ? g->get_cpny(*id) : nullptr;
        airline = a ? a->NAME : "";
        const std::string record = data.is_object() && data.contains("pilot") && data["pilot"].is_string()
                                       ? data["pilot"].get<std::string>()
                                       : "";
        const PilotFigure figure = read_pilot_figure(record);
        // A woman shows her full name; a man, like every rival, his surname alone.
        name = figure.female ? figure.name() : figure.surname_text();
        portrait = portrait_paths(figure.looks);
    } else {
        const RivalRecord rival = read_rival(c.record);
        const Airline* a = rival.airline > 0 ? g->get_cpny(rival.airline) : nullptr;
        airline = a ? a->NAME : "";
        name = rival.surname_text();
        // No uniform of its own: the layout's stays on the rival.
        portrait = portrait_paths(rival.looks);
    }
    show_portrait(row->get_node("col3"), portrait, PortraitLayers{true, true, true, true, false});
    const glm::vec4 colour = hex_color(c.player ? kPlayerColour : kRivalColour);
    const std::pair<const char*, std::string> labels[] = {
        {"Label2", airline}, {"Label3", name}, {"Label4", rankings::xp_text(xp)}};
    for (const auto& [label, text] : labels) {
        if (auto* l = row->get_node_as<orv::Label>(label)) {
            l->set_text(text);
            l->set_font_color(colour);
        }
    }
    // The icon comes from the same XP number that Label4 shows, so the two agree.
    if (auto* icon = row->get_node_as<orv::TextureRect>("rankIcon"))
        icon->set_texture_path(rankings::rank_icon_for_xp(xp));
}

const orv::PropertyTable<orv::Node>& Rankings::properties() const {
    using P = orv::Props<Rankings>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::read_only("filled", [](const Rankings& r) { return r.filled; }),
                             });
    return table;
}

}  // namespace orvanta
