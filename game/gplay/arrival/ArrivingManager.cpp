/*
 * Times the end of a flight and turns a route flight into booked results. _physics_process counts
 * up after arrival and open_card shows the achievement card, whose button calls
 * arrived_routeFlight. That method collects the flight's figures, settles them into result_, fills
 * the sheet from it, tests for promotion and finally books and saves. The rows and totals on the
 * sheet and the booking all come from the same result_, so what the player reads is what is
 * stored. The sheet's two buttons only decide how play goes on.
 */
#include "game/gplay/arrival/ArrivingManager.h"

#include <cmath>

#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/gplay/arrival/flight_end.h"
#include "game/localize/language.h"
#include "game/node_helpers.h"
#include "game/panels/GoTraining.h"
#include "game/panels/ResultBox.h"
#include "game/screens/screen_helpers.h"
#include "game/text/screen_sound.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"

namespace orvanta {

namespace {

constexpr const char* kRowScene = scenes::kResultRow;

// Entries that are not numbers become 0 instead of being dropped, because the AI manager's lists
// are matched by index: [3, "x", 4.6] gives 3, 0, 5. A value that is not an array gives an empty
// list.
std::vector<int> int_list(const orv::Value& v) {
    std::vector<int> out;
    if (!v.is_array()) return out;
    for (const orv::Value& e : v)
        out.push_back(e.is_number() ? static_cast<int>(std::llround(e.get<double>())) : 0);
    return out;
}

// The qualified name is needed to reach the version that takes the data, since this overload hides
// it from plain lookup inside the unnamed namespace.
double player_xp(const GameManager& g) { return orvanta::player_xp(g.data); }

void fill_row(orv::Node* row, const ResultRow& r) {
    if (!row) return;
    set_text(row->get_node("nameLBL"), r.name);
    set_text(row->get_node("PrefixLBL"), r.prefix);
    set_text(row->get_node("ToLBL"), "-> " + r.destination);
    set_text(row->get_node("PssgLBL"), std::to_string(r.passengers));
    set_text(row->get_node("EarningsLBL"), money_text(r.earnings));
    set_text(row->get_node("CostsLBL"), money_text(r.cost));
    set_text(row->get_node("CCostsLBL"), money_text(r.crew_cost));
    set_text(row->get_node("NetLBL"), money_text(r.net));
}

}  // namespace

orv::Node* ArrivingManager::sheet() const { return top_node(this, kResultPanel); }

// Gives null when the sheet itself is absent, so callers can ask for a part without checking the
// sheet first.
orv::Node* ArrivingManager::sheet_node(const std::string& path) const {
    orv::Node* s = sheet();
    return s ? s->get_node(path) : nullptr;
}

Draw ArrivingManager::draw() const {
    // The random source is captured by value, so the returned function stays usable after this
    // call has ended.
    TypeRandom r = game_random(this);
    return [r](double from, double to) { return r(from, to); };
}

void ArrivingManager::_ready() {
    GameManager* g = gm(this);
    if (!g) {
        orv::log_warn("ArrivingManager: no GameManager; the flight cannot be booked");
        return;
    }
    // Baseline for check_promotion, so it has to be read before the flight adds XP.
    current_xp = player_xp(*g);
    set_text(sheet_node("dateLabel"), g->get_the_day());
    // Drawn once here and kept, so the result box shows the same percentage whenever it is filled.
    contentment = orvanta::contentment(g->crewAtt, draw()(kContentDrawMin, kContentDrawMax));
}

void ArrivingManager::_physics_process(double delta) {
    GameManager* g = gm(this);
    if (!g) return;
    // Set again on every tick while the sheet is visible, so clearing the flag alone does not
    // resume play; the sheet must be hidden too.
    if (node_visible(sheet())) g->arrivePause = true;
    if (!canGo || !(g->arrived || g->cargoArrived)) return;
    timer += delta;
    // The limit must be passed, not just reached: with steps of 0.5 s, tick 24 stands at exactly
    // 12.0 and waits, and tick 25 opens the card. A flight that is only cargoArrived opens it
    // without the XP icon.
    if (timer > kCardDelay) open_card(g->arrived);
}

void ArrivingManager::open_card(bool with_icon) {
    // Cleared before anything can fail, so a missing icon place cannot make the card open again on
    // the next tick.
    canGo = false;
    show_node(top_node(this, kAchievePanel), true);
    if (!with_icon) return;
    orv::Node* place = top_node(this, kXpInstancer);
    if (!place) {
        orv::log_warn("ArrivingManager: no XP_Instancer in the top layer; no XP icon");
        return;
    }
    if (auto icon = orv::instantiate_scene(kXpIconScene)) place->add_child(std::move(icon));
}

RouteFlightInput ArrivingManager::flight_input() const {
    // Dereferences the manager unchecked; arrived_routeFlight calls this only after its own null
    // test.
    const GameManager& g = *gm(this);
    RouteFlightInput in;
    in.preflight_earnings = g.earnings;
    in.passengers = g.passagersCount;
    in.plane_id = g.plane_selected;
    in.fleet_size = g.fleetList.size();
    // playerinFleet is a position in fleetList, not a slot: with the list 4, 7, 9 and position 1,
    // the flown slot is 7. A negative or too large position falls back to arrayIDX.
    const bool in_list = g.playerinFleet >= 0 && static_cast<size_t>(g.playerinFleet) < g.fleetList.size();
    // A flight prepared without a fleet list (a developer start) books the flown slot.
    in.player_slot = in_list ? g.fleetList[static_cast<size_t>(g.playerinFleet)] : g.arrayIDX;

    // The destination as the traffic manager names it, else the route's own end.
    if (const Place* to = g.get_to(g.route_selected)) in.player_destination = to->CODE;
    const orv::Node* ai = parent() ? parent()->get_node("AIManager") : nullptr;
    if (!ai) {
        orv::log_warn("ArrivingManager: no AIManager beside it; only the flown plane is booked");
        return in;
    }
    const orv::Value dest = ai->get_property("playerDestino");
    // Overrides the route's end set above, but only with a non-empty string.
    if (dest.is_string() && !dest.get<std::string>().empty()) in.player_destination = dest.get<std::string>();
    if (g.fleetList.empty()) return in;
    const std::vector<int> slots = int_list(ai->get_property("fleetList"));
    const std::vector<int> routes = int_list(ai->get_property("fleetRoutes"));
    const std::vector<int> pssgrs = int_list(ai->get_property("my_aiPssgrs"));
    // The slot list decides how many flights are made. A shorter passenger list counts as 0
    // passengers, and a missing or unknown route leaves the destination at its default.
    for (size_t i = 0; i < slots.size(); ++i) {
        FleetFlight f;
        f.slot = slots[i];
        f.passengers = i < pssgrs.size() ? pssgrs[i] : 0;
        if (i < routes.size())
            if (const Place* to = g.get_to(routes[i])) f.destination = to->CODE;
        in.others.push_back(std::move(f));
    }
    return in;
}

void ArrivingManager::arrived_routeFlight() {
    GameManager* g = gm(this);
    // Checked before the sheet is shown, so without a career the player sees no empty result page.
    if (!g || !g->has_career()) {
        orv::log_warn("ArrivingManager: no career in memory; the route flight is not booked");
        return;
    }
    show_node(sheet(), true);
    if (orv::Node* s = sheet()) focus_with_pad(s, "btnEndFlight");

    // The result is kept in the member because fill_rows and push_Results both work from it.
    result_ = settle_route_flight(
        g->data, flight_input(),
        [g](int64_t id, std::string_view key) { return g->get_airliner_key(id, key); }, draw());
    // Relies on the settlement always holding at least one row, the flown plane's, at the front.
    mynet = result_.rows.front().net;
    totalPssgrs = result_.total_passengers;
    totalNet = result_.total_net;
    fill_rows();

    if (result_.tax.taken)
        set_text(sheet_node("LabelTaxes"),
                 orv::tr("K_TAXES") + ": $ -" + GameManager::format(result_.tax.amount));
    set_text(sheet_node("TotalLabel"), money_text(totalNet));
    // Must run before push_Results, which passes promotedK on to the result box.
    check_promotion();
    push_Results();
}

void ArrivingManager::fill_rows() {
    orv::Node* list = sheet_node("lista");
    if (!list) {
        orv::log_warn("ArrivingManager: the result sheet has no list");
        return;
    }
    // Row "1" belongs to the sheet and shows the flown plane. The others are named by index plus
    // one, so rows[1] goes to node "2" and rows[2] to node "3".
    fill_row(list->get_node("1"), result_.rows.front());
    for (size_t i = 1; i < result_.rows.size(); ++i) {
        const std::string name = std::to_string(i + 1);
        orv::Node* row = list->get_node(name);
        // Rows that already exist are reused and only missing ones are created. Naming the copy
        // lets a later call find it again instead of adding a duplicate.
        if (!row) {
            auto copy = orv::instantiate_scene(kRowScene);
            if (!copy) continue;
            copy->set_name(name);
            // The list takes ownership of the new row; the returned pointer is only used to fill
            // it.
            row = list->add_child(std::move(copy));
        }
        fill_row(row, result_.rows[i]);
    }
}

void ArrivingManager::check_promotion() {
    const GameManager* g = gm(this);
    // Compares the XP from set-up with the points gathered in this flight. A failed test does not
    // lower promotedK.
    if (!g || !promotion_test(current_xp, g->xpoints)) return;
    promotedK = true;
    show_node(sheet_node("PromoIcon"), true);
}

void ArrivingManager::push_Results() {
    GameManager* g = gm(this);
    if (!g) return;
    // The box shows rounded points, while the booking below receives the unrounded figure.
    if (auto* box = dynamic_cast<ResultBox*>(sheet_node("ResultBox")))
        box->_call_menu(std::round(g->xpoints), contentment, promotedK);
    book_route_flight(g->data, result_, g->xpoints, draw());
    // Saved after the booking so that the stored game contains this flight.
    g->save_game();
}

void ArrivingManager::arrived_trainingSession() {
    orv::Node* panel = top_node(this, kGoTraining);
    show_node(panel, true);
    // The panel is shown even if it is not a GoTraining node; only the page call depends on the
    // type.
    if (auto* t = dynamic_cast<GoTraining*>(panel)) t->_call_menu1();
}

void ArrivingManager::_on_btnEndFlight_button_up() {
    flight_key_sound(this);
    GameManager* g = gm(this);
    if (g) g->default_();
    release_pause(this);
    if (g) g->advance_the_day();
    // Left until last because it replaces the scene this node belongs to. The flight was already
    // booked and saved when the sheet opened.
    if (tree()) tree()->change_scene(scenes::kMainMenu);
}

void ArrivingManager::_on_btnContinue_button_up() {
    flight_key_sound(this);
    GameManager* g = gm(this);
    if (g) g->arrivePause = false;
    // Has to accompany the cleared pause flag, since _physics_process sets the flag again while
    // the sheet is visible.
    show_node(sheet(), false);
    // With a pad connected, focus leaves the hidden sheet's buttons so that pad presses go back to
    // flying.
    if (pad_connected(this)) {
        focus_sink(this);
        if (g) g->usingUI = false;
    }
}

const orv::PropertyTable<orv::Node>& ArrivingManager::properties() const {
    using P = orv::Props<ArrivingManager>;
    using A = ArrivingManager;
    // xpFromFollow is writable so that other nodes can add to it during the flight;
    // AchievePanel::calc_points reads it for the card. Writing canGo as false holds the card back.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("xpFromFollow", &A::xpFromFollow),
                                 P::field("canGo", &A::canGo),
                                 P::field("contentment", &A::contentment),
                                 P::read_only("current_xp", [](const A& a) { return a.current_xp; }),
                                 P::read_only("promotedK", [](const A& a) { return a.promotedK; }),
                                 P::read_only("timer", [](const A& a) { return a.timer; }),
                                 P::read_only("mynet", [](const A& a) { return a.mynet; }),
                                 P::read_only("totalNet", [](const A& a) { return a.totalNet; }),
                                 P::read_only("totalPssgrs", [](const A& a) { return a.totalPssgrs; }),
                             });
    return table;
}

}  // namespace orvanta
