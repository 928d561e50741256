/*
 * Runs the text and console test nodes: each fills a label or writes log lines from its set-up or
 * frame callback. The date and flight-value nodes read GameManager at set-up and work on copies
 * from then on. The timed nodes add up frame time in a counter and act when it passes their limit.
 */
#include "game/dev/scratch_text.h"

#include "game/data/game_manager.h"
#include "game/node_helpers.h"
#include "orv/input.h"
#include "orv/log.h"

namespace orvanta {

void Extra_Label::_ready() { set_font_size(48); }

void getScroll::_process(double /*delta*/) {
    if (stopped_) return;
    // One step a frame, so the scroll bar is tested again with the new font before the next step.
    // At Pix16, or with a font outside the ladder, nothing changes and the test goes on while the
    // bar is visible.
    if (is_scroll_bar_visible()) {
        if (auto slot = fonts::slot_of(font_override().get()))
            if (auto next = scroll_ladder_next(*slot))
                if (orv::FontPtr f = fonts::shared(*next)) set_font(f);
        return;
    }
    orv::log_info("no scroll :(");
    stopped_ = true;
}

void GuideMssg::_ready() { set_text(kText); }

void S1::_process(double /*delta*/) {
    for (int i = 0; i < child_count(); ++i)
        if (auto* l = dynamic_cast<orv::RichTextLabel*>(child(i))) {
            // Cleared first, because add_text appends and the label would grow each frame.
            l->clear();
            l->add_text(kText);
            return;
        }
}

void testes_Control::_ready() {
    const std::vector<glm::dvec3> points = {{10, 10, 10}, {11, 11, 11}};
    orv::log_info(scratch_point(points[1]));
}

void date::_ready() {
    GameManager* g = gm(this);
    // Without a manager the calendar keeps its default date, and _process still runs it from
    // there.
    if (!g) {
        orv::log_error("date: no GameManager");
        return;
    }
    // Reads the save (a fresh default save is written only when none exists).
    g->load_game();
    // Must follow load_game, which fills `data`. A missing or unreadable date leaves the
    // calendar's default; a good one is copied, so later steps never reach the save.
    if (auto d = date_from_value(g->data.value("gameDate", orv::Value()))) calendar_.date = *d;
    orv::log_info(calendar_.first_line());
}

void date::_process(double delta) {
    if (auto line = calendar_.step(delta)) orv::log_info(*line);
}

void debug_SCENA_VAZIA::_ready() {
    const GameManager* g = gm(this);
    if (!g) {
        orv::log_error("debug_SCENA_VAZIA: no GameManager");
        return;
    }
    FlightValuesView v;
    v.map_selected = g->map_selected;
    v.route_selected = g->route_selected;
    v.fleetRoutes.assign(g->fleetRoutes.begin(), g->fleetRoutes.end());
    v.fleetList.assign(g->fleetList.begin(), g->fleetList.end());
    // Without a route for this number, END and START stay empty and their lines show just the
    // labels.
    if (const Route* r = g->_dataRoutes.at(g->route_selected)) {
        v.END = r->END;
        v.START = r->START;
    }
    v.playerinFleet = g->playerinFleet;
    v.plane_selected = g->plane_selected;
    v.arrayIDX = g->arrayIDX;
    set_text(flight_values_text(v));
}

void testeINput::_process(double /*delta*/) {
    const orv::Input* in = input();
    // With no input the label keeps its last text.
    if (!in) return;
    std::vector<int> pads;
    for (const auto& p : in->connected_pads()) pads.push_back(p.device);
    set_text(input_readout(in->get_action_strength("left"), in->get_action_strength("right"), pads));
}

void testeRANDOM::_ready() { rng.randomize(); }

void testeRANDOM::_process(double delta) {
    counter_ += delta;
    // The surplus over the limit is dropped at the reset, so the real interval is half a second
    // rounded up to a whole frame.
    if (counter_ <= 0.5) return;
    orv::log_info(std::to_string(rng.randi_range(0, 5)));
    counter_ = 0;
}

void testeRadom::_ready() {
    rng.randomize();
    // Seven entries, matching the positions 0 to 6 drawn in _process; a change to the list's
    // length must change that range too, or the index could run past the end.
    list_ = {0, 1, 2, 3, 4, 5, 6};
    rng.shuffle(list_);
    orv::log_info(scratch_list(list_));
}

void testeRadom::_process(double delta) {
    counter_ += delta;
    if (counter_ <= 1.0) return;
    counter_ = 0;
    // The list is shuffled in place, so each shuffle starts from the previous order.
    rng.shuffle(list_);
    orv::log_info(std::to_string(list_[static_cast<size_t>(rng.randi_range(0, 6))]));
}

}  // namespace orvanta
