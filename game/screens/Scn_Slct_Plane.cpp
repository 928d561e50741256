/*
 * Takes the player from map and mode choice to a ready flight: a mode choice draws routes and
 * rolls the weather, each step through the planes writes the pick to GameManager, and GO or a
 * self-starting mode names the next scene. GameManager is the shared state the screen leaves its
 * choices in. The modes with a plane walk call go_SelectPlane before walk, because the fleet walk
 * reads the routes that draw stored. The mode handlers ask mode_ready themselves instead of
 * relying on greyed buttons, and leave_for sets leaving_, which the mode choices, the walk keys
 * and GO test before acting.
 */
#include "game/screens/Scn_Slct_Plane.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/localize/language.h"
#include "game/node_helpers.h"
#include "game/panels/PlaneSheet.h"
#include "game/panels/WeatherMonitor.h"
#include "game/panels/rules/text_page.h"
#include "game/screens/flight_select_rows.h"
#include "game/screens/rules/menu_rules.h"
#include "game/screens/screen_helpers.h"
#include "game/text/screen_sound.h"
#include "game/text/typed_text.h"
#include "orv/content.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/os.h"
#include "orv/properties.h"
#include "orv/resource.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/translation.h"
#include "orv/ui/option_button.h"

namespace orvanta {

namespace fs = flight_select;

namespace {

// A missing key arrives here as null and gives the fallback, so a save without "ticket_price"
// reads as 1200.0 instead of failing in get.
double number_or(const orv::Value& v, double fallback) { return v.is_number() ? v.get<double>() : fallback; }

// A field of a record (null when the record is not an object or lacks it).
orv::Value field(const orv::Value& record, const char* key) {
    // Testing the type first lets lookups be chained: field(field(data, "player"), "firefighter")
    // gives null at whichever level is missing, so a caller need only test the type of the final
    // value.
    if (!record.is_object()) return nullptr;
    auto it = record.find(key);
    return it == record.end() ? orv::Value() : *it;
}

// Counts the slots of the whole fleet, private planes included, so it can be larger than
// fleetList, which lists airliners. The two walks are therefore bounded by different counts.
int owned_count(const orv::Value& data) { return static_cast<int>(FleetView(data).size()); }

}  // namespace

// Read from the save on each call, so the mode gates, the route draw and the weather roll work
// from the current value. Without a GameManager it is 0.
double Scn_Slct_Plane::xp() const {
    const GameManager* g = gm();
    return g ? player_xp(g->data) : 0.0;
}

// Needs a mode and a non-empty draw together. Routes already sitting in GameManager cannot enable
// GO by themselves, since mode_ None falls to the default case; a mode whose draw came back empty
// cannot either.
bool Scn_Slct_Plane::can_go() const {
    const GameManager* g = gm();
    if (!g || leaving_) return false;
    switch (mode_) {
        case fs::Mode::Routes:
        case fs::Mode::FreeFlight:
        case fs::Mode::FollowFlight:
        case fs::Mode::Cargo:
            return !g->fleetRoutes.empty() && mode_ready(mode_);
        default:
            return false;  // no mode yet; training and fire-fighting leave on their own
    }
}

// Gathered from the current map_selected on each call and not kept, so a map change shows at the
// next question. Without a map name, map_scene is false.
fs::MissionContent Scn_Slct_Plane::mission_content() const {
    const GameManager* g = gm();
    const std::string map = g ? g->map_selected : std::string();
    // Content paths are kept without their suffix; it is added here to ask whether the file
    // resolves, which spares loading a scene just to learn that it exists.
    auto scene_exists = [](const std::string& path) {
        return orv::content().resolve(path + ".scene.json").has_value();
    };
    fs::MissionContent c;
    c.map_scene = !map.empty() && scene_exists(fs::map_scene(map));
    c.training_scene = scene_exists(fs::kTrainingScene);
    c.circuit = scene_exists(scenes::kFirstCircuit);
    c.fire = scene_exists(fs::kFireScene);
    // Runways can be found only inside the world scene, so this one is loaded, and only after its
    // file is known to exist.
    if (!map.empty() && scene_exists(fs::kWorldsFolder + map)) {
        auto world = orv::resources().load<orv::PackedScene>(fs::kWorldsFolder + map);
        // A world that does not load counts as having no cargo runways.
        c.cargo_runways = world && fs::cargo_runways_in(world->data());
    }
    return c;
}

// Takes a new content snapshot per call, which may load the world scene. setButtons, which asks
// about six modes at once, takes one snapshot and calls mode_can_run itself.
bool Scn_Slct_Plane::mode_ready(fs::Mode mode) const { return fs::mode_can_run(mode, mission_content()); }

// --- set-up ------------------------------------------------------------------------------------

void Scn_Slct_Plane::_enter_tree() {
    open_career();
    GameManager* g = gm();
    if (!g) return;
    // The routes must exist before they are drawn; the generator only draws
    // again when the owned maps need more routes than it holds.
    g->run_route_generator();
    // The main menu rebuilds the fleet list when it opens; a screen opened
    // straight (the developer tool) builds it here.
    if (g->fleetList.empty()) g->fleetList = airliner_slots(*g);
}

// map_selected is settled first because both setButtons and set_mapMenu read it further down. The
// panels for cargo, controller, fire-fighting and confirmation start hidden, leaving the mode menu
// as the place to begin.
void Scn_Slct_Plane::_ready() {
    GameManager* g = gm();
    if (g) {
        // Only maps with routes of their own are offered, so the screen starts
        // on one of them.
        g->map_selected =
            fs::starting_map(fs::offered_maps(g->_dataMaps, field(g->data, "maps_owned"), g->routes()));
    }
    connect_handlers();
    show_node(get_node(kCargoPanel), false);
    show_node(get_node(kCtrlPanel), false);
    if (g)
        set_text(get_node(kRentPrice),
                 "$" + std::to_string(fs::rent_price(static_cast<int64_t>(player_fireflights(g->data)))));
    show_node(get_node(kFirePanel), false);
    show_node(get_node(kConfirm), false);
    focus_pad(kRoutes);
    show_node(get_node(kModeMenu), true);
    if (g) set_text(get_node(kDateLabel), g->get_the_day());
    show_ticket_price();
    setButtons();
    set_mapMenu();
    set_safe_Area();
    // mode_ is still None here, so this greys GO until a mode has been chosen.
    refresh_go();
}

// The helpers differ only in the signal they join, release or press. The member pointer is
// captured by value because the stored lambda outlives the helper's parameters. A path that finds
// no button is skipped.
void Scn_Slct_Plane::connect_handlers() {
    auto on_up = [this](const char* path, void (Scn_Slct_Plane::*handler)()) {
        if (auto* b = get_node_as<orv::Button>(path))
            b->button_up.connect(this, [this, handler] { (this->*handler)(); });
    };
    auto on_pressed = [this](const char* path, void (Scn_Slct_Plane::*handler)()) {
        if (auto* b = get_node_as<orv::Button>(path))
            b->pressed.connect(this, [this, handler] { (this->*handler)(); });
    };
    on_up(kRoutes, &Scn_Slct_Plane::_on_Routes_button_up);
    on_up(kFreeFlight, &Scn_Slct_Plane::_on_FreeFlight_button_up);
    on_up(kFollowFlight, &Scn_Slct_Plane::_on_FollowFlight_button_up);
    on_up(kNavFlight, &Scn_Slct_Plane::_on_NavFlight_button_up);
    on_up(kFirefight, &Scn_Slct_Plane::_on_Firefight_button_up);
    on_up(kCargo, &Scn_Slct_Plane::_on_Cargo_button_up);
    on_pressed(kPrior, &Scn_Slct_Plane::_on_btn_prior_pressed);
    on_pressed(kNext, &Scn_Slct_Plane::_on_btn_next_pressed);
    on_pressed(kDecreasePrice, &Scn_Slct_Plane::_on_decreasePrice_pressed);
    on_pressed(kIncreasePrice, &Scn_Slct_Plane::_on_increasePrice_pressed);
    on_up(kGO, &Scn_Slct_Plane::_on_ButtonGO_button_up);
    on_pressed(kBack, &Scn_Slct_Plane::_on_Button2_pressed);
    on_up(kFireBuy, &Scn_Slct_Plane::buyFFighting);
    on_pressed(kFireRent, &Scn_Slct_Plane::rent);
    // The offer's quit button and the question's cancel button share one handler, which closes
    // both panels whichever was pressed.
    on_pressed(kFireQuit, &Scn_Slct_Plane::_on_fire_cancel);
    on_pressed(kConfirmButton, &Scn_Slct_Plane::_confirmed);
    on_pressed(kCancelButton, &Scn_Slct_Plane::_on_fire_cancel);
    on_pressed(kGoCargo, &Scn_Slct_Plane::_on_btn_GoCargo_pressed);
    on_pressed(kCancelCargo, &Scn_Slct_Plane::_on_btn_CancelCargo_pressed);
    // Connected apart from the helpers because this signal carries the chosen index.
    if (auto* menu = get_node_as<orv::OptionButton>(kMapMenu))
        menu->item_selected.connect(this, [this](int index) { _on_mapMenu_item_selected(index); });
}

void Scn_Slct_Plane::set_safe_Area() {
    // As the main menu fits its terminal column: a safe area that cuts into
    // the left column moves its left edge in; the right edge stays.
    fit_to_safe_area(get_node_as<orv::Control>(kPanelLeft));
}

// Rounded to a whole amount as in step_ticket_price, so a stored 1249.6 counts as 1250 both on the
// label and as the start of the next step.
void Scn_Slct_Plane::show_ticket_price() {
    const GameManager* g = gm();
    const double price = g ? number_or(field(g->data, "ticket_price"), 1200.0) : 1200.0;
    set_text(get_node(kTicketLabel), "$ " + GameManager::format(static_cast<double>(std::llround(price))));
}

void Scn_Slct_Plane::setButtons() {
    // XP and content are read once for the whole table, so the six buttons are judged on the same
    // state.
    const fs::ModeGates gates = fs::mode_gates(xp());
    const fs::MissionContent content = mission_content();
    struct Gate {
        const char* button;
        bool open;
        fs::Mode mode;
    };
    const Gate table[] = {{kRoutes, gates.routes, fs::Mode::Routes},
                          {kFreeFlight, gates.free_flight, fs::Mode::FreeFlight},
                          {kFollowFlight, gates.follow_flight, fs::Mode::FollowFlight},
                          {kNavFlight, gates.training, fs::Mode::Training},
                          {kFirefight, gates.firefight, fs::Mode::Firefight},
                          {kCargo, gates.cargo, fs::Mode::Cargo}};
    // The picture is found by name: "flightMode/Routes" plus "Pic" gives "flightMode/RoutesPic".
    // Renaming a button in the layout means renaming its picture with it.
    for (const Gate& g : table) {
        // A mode opens with the XP, and only where its content lets it be flown.
        const bool open = g.open && fs::mode_can_run(g.mode, content);
        if (auto* b = get_node_as<orv::Button>(g.button)) b->set_disabled(!open);
        // The button's picture beside it dims with it.
        set_alpha(get_node(std::string(g.button) + "Pic"), open ? 1.0f : 0.3f);
    }
}

// Builds its list with the same offered_maps call that _ready used to choose the starting map, so
// the menu opens on that map.
void Scn_Slct_Plane::set_mapMenu() {
    auto* menu = get_node_as<orv::OptionButton>(kMapMenu);
    const GameManager* g = gm();
    if (!menu || !g) return;
    menu->clear_items();
    const auto offered = fs::offered_maps(g->_dataMaps, field(g->data, "maps_owned"), g->routes());
    int start = 0;
    for (size_t i = 0; i < offered.size(); ++i) {
        // The NAME shown here is also the key: _on_mapMenu_item_selected reads the item text back
        // and finds the map by it.
        menu->add_item(offered[i]->NAME, offered[i]->ID);
        if (offered[i]->MAP == g->map_selected) start = static_cast<int>(i);
    }
    // With no map on offer there is no item 0 to select.
    if (!offered.empty()) menu->select(start);
}

void Scn_Slct_Plane::_on_mapMenu_item_selected(int index) {
    keySound();
    auto* menu = get_node_as<orv::OptionButton>(kMapMenu);
    GameManager* g = gm();
    if (!menu || !g || index < 0 || index >= menu->item_count()) return;
    // Looked up by name, as the index counts offered maps only and need not match a position in
    // _dataMaps. An unknown name leaves the map unchanged.
    if (const MapRecord* m = g->_dataMaps.find_by_name(menu->item_text(index))) g->map_selected = m->MAP;
    // What can be flown depends on the map's content.
    setButtons();
}

// --- the selection step --------------------------------------------------------------------------

void Scn_Slct_Plane::go_SelectPlane() {
    // Shared first step of the mode choices: draws routes for the map, prepares the list rows and
    // rolls the weather. Callers set minDist, and training also the map, beforehand, since the
    // draw reads both. The focus put on GO is provisional; callers that stay on the screen move it
    // on.
    GameManager* g = gm();
    if (!g) return;
    focus_pad(kGO);
    g->fleetRoutes.clear();
    const fs::SelectionDraw draw =
        fs::select_routes(g->routes(), g->map_selected, g->fleetList.size(), xp(), minDist, counter, g->rng,
                          [g](int id) { return g->get_routeDistance(id); });
    routesArray = draw.routes_array;
    // Drawn for the size of fleetList, so the two lists run in parallel: fleetRoutes[k] is the
    // route of the airliner at fleetList[k]. walk and update_lista rely on this pairing.
    g->fleetRoutes = draw.fleet_routes;
    // The first route is the default. The fleet walk replaces it with the route of the plane on
    // display; the owned-plane walk sets no route, so free and follow-path flights keep this one.
    // An empty draw leaves route_selected as it was, and can_go then holds GO back.
    if (!g->fleetRoutes.empty())
        g->route_selected = g->fleetRoutes.front();
    else
        orv::log_warn("flight selection: map '" + g->map_selected + "' has no route to draw");
    set_rows();
    g->windy = false;
    g->badWeather = false;
    get_weatherConditions();
}

// Runs once per mode choice, so going through another mode choice rolls again.
void Scn_Slct_Plane::get_weatherConditions() {
    GameManager* g = gm();
    if (!g) return;
    const fs::Weather w = fs::roll_weather(xp(), g->array100, g->rng);
    g->windy = w.windy;
    g->badWeather = w.badWeather;
    // The flags are stored before the monitor is looked up, so the flight gets its weather even
    // when the layout has no monitor. Either flag alone is enough for the warning.
    if (auto* monitor = get_node_as<WeatherMonitor>(kMonitor)) {
        if (g->windy || g->badWeather)
            monitor->_call_warning();
        else
            monitor->_call_menu();
    }
}

// --- the route list ------------------------------------------------------------------------------

void Scn_Slct_Plane::set_rows() {
    // Makes the rows match the fleet by number: with three airliners and rows "1" to "5", rows "4"
    // and "5" are removed; with rows "1" and "2", a "3" is added. Rows that already fit are kept.
    // Filling them is left to update_lista.
    const GameManager* g = gm();
    orv::Node* rows = get_node(kRouteRows);
    if (!g || !rows) return;
    const int wanted = static_cast<int>(g->fleetList.size());
    // Rows beyond the fleet go (row "1", the layout's own, always stays).
    for (int i = rows->child_count() - 1; i >= 0; --i) {
        // Going from the last child down keeps the indices still to be visited valid after a
        // removal.
        orv::Node* row = rows->child(i);
        int number = 0;
        const std::string& n = row->name();
        // The whole name must be a number for the child to count as a row: "12" qualifies, while
        // "3b" stops before the end and is skipped, so other children of the container stay.
        const auto [end, err] = std::from_chars(n.data(), n.data() + n.size(), number);
        if (err != std::errc() || end != n.data() + n.size()) continue;
        if (number > 1 && number > wanted) rows->remove_child(row);
    }
    for (int k = 2; k <= wanted; ++k) {
        const std::string name = std::to_string(k);
        if (rows->find_child(name)) continue;
        auto copy = fs::copy_layout_node(scenes::kSelectPlane, std::string(kRouteRows) + "/1");
        // Stops at the first copy that cannot be made. Airliners left without a row are passed
        // over by update_lista.
        if (!copy) break;
        // The number is the row's identity: this function and update_lista both find rows by it.
        copy->set_name(name);
        rows->add_child(std::move(copy));
    }
    // An empty fleet keeps row "1" in the tree but hides it.
    show_node(rows->find_child("1"), wanted > 0);
}

void Scn_Slct_Plane::update_lista() {
    const GameManager* g = gm();
    orv::Node* rows = get_node(kRouteRows);
    if (!g || !rows) return;
    for (size_t k = 0; k < g->fleetList.size(); ++k) {
        // Rows count from 1 and the list from 0, so fleetList[0] fills row "1".
        orv::Node* row = rows->find_child(std::to_string(k + 1));
        if (!row) continue;
        const int slot = g->fleetList[k];
        // An airliner beyond the end of the draw gets -1 in place of a route, and its row is still
        // filled.
        const int route = k < g->fleetRoutes.size() ? g->fleetRoutes[k] : -1;
        const FleetView fleet(g->data);
        // An id that is not a number leads to an empty name and livery 0 below; a condition the
        // fleet cannot supply counts as 0.0.
        const orv::Value id = fleet.plane_id(slot);
        const fs::RouteRow figures = fs::route_row(
            g->_dataRoutes.at(route), g->get_routeDistance(route),
            id.is_number() ? plain_value_text(g->get_airliner_key(id.get<int64_t>(), "NAME")) : std::string(),
            fleet.prefix(slot), fleet.condition(slot, PlaneSystem::Engine).value_or(0.0),
            fleet.condition(slot, PlaneSystem::Avionics).value_or(0.0),
            fleet.condition(slot, PlaneSystem::Hydraulics).value_or(0.0),
            id.is_number() ? livery_of(id.get<int64_t>()) : 0);
        if (auto* thumb = row->get_node_as<orv::TextureRect>("Thumb")) thumb->set_texture_path(figures.thumb);
        set_text(row->get_node("Prefix"), figures.prefix);
        set_text(row->get_node("Route"), figures.route);
        set_text(row->get_node("Dist"), figures.dist);
        set_text(row->get_node("Cond"), figures.cond);
        // Compares positions in fleetList, not fleet slots, so playerinFleet must be up to date
        // before this runs; walk sets it first.
        const bool flown = static_cast<int>(k) == playerinFleet;
        show_node(row->get_node("Check_Player"), true);
        show_node(row->get_node("Check_Player/Icon"), flown);
        // 128/255 is about 0.5, so the rows of the other airliners are drawn at half strength.
        set_alpha(row, flown ? 1.0f : 128.0f / 255.0f);
    }
}

// --- mode choices --------------------------------------------------------------------------------

void Scn_Slct_Plane::_on_Routes_button_up() {
    GameManager* g = gm();
    if (!g || leaving_ || !mode_ready(fs::Mode::Routes)) return;
    keySound();
    // Set before go_SelectPlane, which passes it to the draw.
    minDist = fs::kMinDist;
    mode_ = fs::Mode::Routes;
    go_SelectPlane();
    update_lista();
    show_node(get_node(kRouteList), true);
    show_node(get_node(kThumb), true);
    show_node(get_node(kPanelPlane), false);
    // walk chooses its branch from this flag, so it must be cleared before the walk below, or the
    // player would step through owned planes instead of airliners with routes.
    g->freeFlightMode = false;
    arrayIDX = -1;
    // A fresh walk starts at the first airliner.
    playerinFleet = -1;
    walk(true);
    show_node(get_node(kModeMenu), false);
    // The menu holding the button just released is now hidden, so the focus goes to a control
    // still on screen.
    focus_pad(kNext);
    refresh_go();
}

// Common start of free, follow-path and cargo flights. Readiness is tested before anything is
// changed, so a refused mode leaves the menu, the flags and the earlier draw as they were.
void Scn_Slct_Plane::choose_free_mode(bool follow_path) {
    GameManager* g = gm();
    if (!g || leaving_) return;
    // An accepted cargo offer outranks the argument: with g->cargo set, the mode is Cargo whatever
    // follow_path says.
    const fs::Mode wanted =
        g->cargo ? fs::Mode::Cargo : (follow_path ? fs::Mode::FollowFlight : fs::Mode::FreeFlight);
    if (!mode_ready(wanted)) return;
    keySound();
    minDist = fs::kMinDist;
    mode_ = wanted;
    go_SelectPlane();
    show_node(get_node(kRouteList), false);
    show_node(get_node(kThumb), false);
    show_node(get_node(kTicketPanel), false);
    show_node(get_node(kPanelPlane), true);
    // Set for cargo flights too. walk tells them apart by g->cargo and still steps them through
    // airliners with their routes.
    g->freeFlightMode = true;
    g->RadioCompassMode = true;
    if (follow_path) g->followPathMode = true;
    arrayIDX = -1;
    playerinFleet = -1;
    walk(true);
    show_node(get_node(kModeMenu), false);
    focus_pad(kNext);
    refresh_go();
}

void Scn_Slct_Plane::_on_FreeFlight_button_up() { choose_free_mode(false); }

void Scn_Slct_Plane::_on_FollowFlight_button_up() { choose_free_mode(true); }

void Scn_Slct_Plane::_on_NavFlight_button_up() {
    GameManager* g = gm();
    if (!g || leaving_ || !mode_ready(fs::Mode::Training)) return;
    keySound();
    // Replaces the map picked in the menu, and does so before the draw, which takes its routes
    // from map_selected.
    g->map_selected = fs::kTrainingMap;
    minDist = fs::kMinDist;
    mode_ = fs::Mode::Training;
    go_SelectPlane();
    g->trainingSession = true;
    g->freeFlightMode = false;
    const orv::Value first = FleetView(g->data).plane_id(0);
    g->plane_selected = first.is_number() ? first.get<int>() : 0;
    // The plane flown is the one in slot 0; recorded like every other flown
    // plane, so that it never also flies as traffic.
    g->arrayIDX = 0;
    g->playerinFleet = fs::fleet_position(g->fleetList, 0);
    // Must follow go_SelectPlane, which has just put the first drawn route here.
    g->route_selected = fs::kTrainingRoute;
    if (const Route* r = g->_dataRoutes.at(fs::kTrainingRoute)) {
        // Both settings are looked up by the route's END; where a lookup finds nothing, value_or
        // keeps the setting already held.
        g->setADF = g->get_adf(r->END).value_or(g->setADF);
        g->setCourse = g->get_course(r->END).value_or(g->setCourse);
    }
    leave_for(fs::kTrainingScene);
}

// mode_ is not set here but in go_firefighting. While the offer is open no new mode counts as
// chosen, so cancelling needs nothing undone there.
void Scn_Slct_Plane::_on_Firefight_button_up() {
    GameManager* g = gm();
    if (!g || leaving_ || !mode_ready(fs::Mode::Firefight)) return;
    keySound();
    minDist = fs::kMinDist;
    // Drawn before the ownership test, so routes and weather are ready whether the flight starts
    // now or after buying or renting.
    go_SelectPlane();
    // Only a stored boolean true counts as owned; a missing flag or a value of another type brings
    // up the offer.
    const orv::Value owned_flag = field(field(g->data, "player"), "firefighter");
    const bool owned = owned_flag.is_boolean() && owned_flag.get<bool>();
    if (!owned) {
        show_node(get_node(kFirePanel), true);
        focus_pad(kFireRent);
        return;
    }
    go_firefighting();
}

// Opens the offer without choosing the mode. The draw and the walk wait for
// _on_btn_GoCargo_pressed, so a cancelled offer leaves the mode menu in use.
void Scn_Slct_Plane::_on_Cargo_button_up() {
    if (leaving_ || !mode_ready(fs::Mode::Cargo)) return;
    keySound();
    show_node(get_node(kCargoPanel), true);
    go_Cargo();
    focus_pad(kGoCargo);
}

// --- plane walk ----------------------------------------------------------------------------------

void Scn_Slct_Plane::walk(bool forward) {
    // Two indices are in play: arrayIDX is a slot in the whole fleet, playerinFleet a position in
    // fleetList. The owned-plane branch steps the slot and derives the position; the fleet branch
    // steps the position and derives the slot.
    GameManager* g = gm();
    if (!g) return;
    if (g->freeFlightMode && !g->cargo) {
        // Owned-plane walk (free and follow-path flights, and before a mode):
        // every owned plane, private ones too.
        arrayIDX = fs::walk_step(arrayIDX, forward, owned_count(g->data));
        // A negative index means there is no plane to show, so nothing is written to GameManager.
        if (arrayIDX < 0) return;
        g->arrayIDX = arrayIDX;
        const orv::Value id = FleetView(g->data).plane_id(arrayIDX);
        idplane = id.is_number() ? id.get<int>() : 0;
        g->plane_selected = idplane;
        // The flown plane's place in the fleet list (-1 for a private plane),
        // so that an airliner flown here does not also fly as traffic.
        g->playerinFleet = fs::fleet_position(g->fleetList, arrayIDX);
        show_plane();
        return;
    }
    // Fleet walk (route and cargo flights): airliners only, each with its route.
    playerinFleet = fs::walk_step(playerinFleet, forward, static_cast<int>(g->fleetList.size()));
    if (playerinFleet < 0) return;
    // With airliners in slots 0 and 2 and a private plane in slot 1, fleetList is {0, 2}: position
    // 1 gives slot 2 here, and its route is fleetRoutes[1], not fleetRoutes[2].
    arrayIDX = g->fleetList[static_cast<size_t>(playerinFleet)];
    g->arrayIDX = arrayIDX;
    const orv::Value id = FleetView(g->data).plane_id(arrayIDX);
    idplane = id.is_number() ? id.get<int>() : 0;
    // The draw may be shorter than the fleet, or empty; the route already selected then stays.
    if (static_cast<size_t>(playerinFleet) < g->fleetRoutes.size())
        g->route_selected = g->fleetRoutes[static_cast<size_t>(playerinFleet)];
    g->plane_selected = idplane;
    g->playerinFleet = playerinFleet;
    show_plane();
    // Redrawn after playerinFleet has changed, so the check mark and full brightness move to the
    // new row.
    update_lista();
}

int Scn_Slct_Plane::livery_of(int64_t plane_id) const {
    const GameManager* g = gm();
    if (!g) return 0;
    // A record without a boolean PRIVATE is treated as an airliner.
    const orv::Value priv = g->get_airliner_key(plane_id, "PRIVATE");
    return fs::livery_for(g->data, priv.is_boolean() && priv.get<bool>());
}

void Scn_Slct_Plane::show_plane() {
    // walk writes its choice to GameManager before calling show_plane, so the sheet is refreshed
    // with that choice in place.
    if (auto* sheet = get_node_as<PlaneSheet>(kPlaneSheet)) sheet->_call_menu();
    const GameManager* g = gm();
    const std::string name = g ? plain_value_text(g->get_airliner_key(idplane, "NAME")) : std::string();
    const std::string picture = fs::side_view_path(name, livery_of(idplane));
    // Route flights show the thumbnail and free modes the big picture. Both are given the same
    // side view, so this function need not know the mode.
    for (const char* path : {kBigPicture, kThumb})
        if (auto* t = get_node_as<orv::TextureRect>(path)) t->set_texture_path(picture);
}

void Scn_Slct_Plane::_on_btn_prior_pressed() {
    if (leaving_) return;
    keySound();
    walk(false);
}

void Scn_Slct_Plane::_on_btn_next_pressed() {
    if (leaving_) return;
    keySound();
    walk(true);
}

void Scn_Slct_Plane::_input(orv::InputEvent& event) {
    // Seen before the interface takes the arrow keys for its focus moves, so
    // that the walk answers them at any time, also with a button in focus.
    orv::Input* in = input();
    if (!in || leaving_) return;
    // The bool doubles as index into walked_by_event_: false is 0, left and back; true is 1, right
    // and forward.
    for (bool forward : {false, true}) {
        const char* action = forward ? "right" : "left";
        // A fresh press only: the action's state still holds the time before this event.
        if (!in->event_is_action_pressed(event, action) || in->is_action_pressed(action)) continue;
        // Marks the step as done, so that _process does not take the same press a second time.
        walked_by_event_[forward] = true;
        forward ? _on_btn_next_pressed() : _on_btn_prior_pressed();
    }
}

void Scn_Slct_Plane::_process(double /*delta*/) {
    // Presses made from code (touch controls) come without an event.
    orv::Input* in = input();
    if (in && !leaving_) {
        // A key press on "right" has already stepped in _input and set walked_by_event_[1], so it
        // is passed over here. A press made from code left the flag false and steps now.
        if (in->is_action_just_pressed("left") && !walked_by_event_[0]) _on_btn_prior_pressed();
        if (in->is_action_just_pressed("right") && !walked_by_event_[1]) _on_btn_next_pressed();
    }
    // Cleared after the tests and on every pass, also while leaving, so a mark covers one frame
    // and cannot swallow a later press.
    walked_by_event_[0] = walked_by_event_[1] = false;
}

// --- ticket price --------------------------------------------------------------------------------

void Scn_Slct_Plane::_on_decreasePrice_pressed() { step_ticket_price(false); }

void Scn_Slct_Plane::_on_increasePrice_pressed() { step_ticket_price(true); }

// One step of the ticket price, saved at once.
void Scn_Slct_Plane::step_ticket_price(bool up) {
    GameManager* g = gm();
    if (!g) return;
    keySound();
    const int price = static_cast<int>(std::llround(number_or(field(g->data, "ticket_price"), 1200.0)));
    g->data["ticket_price"] = fs::stepped_ticket(price, up);
    g->save_game();
    // The label is read back from the save data, so it shows the price that was stored.
    show_ticket_price();
}

// --- GO and back ---------------------------------------------------------------------------------

void Scn_Slct_Plane::refresh_go() {
    // GO does not follow the state by itself: call this after changing mode_, the draw or
    // leaving_.
    if (auto* go = get_node_as<orv::Button>(kGO)) go->set_disabled(!can_go());
}

void Scn_Slct_Plane::_on_ButtonGO_button_up() {
    GameManager* g = gm();
    // Before a mode choice nothing is drawn: the flight scene would get no
    // route of the chosen map, so GO waits for a mode.
    if (!g || !can_go()) return;
    g->arrayIDX = arrayIDX;
    keySound();
    // freeFlightMode decides the target: route flights go to the briefing, while free, follow-path
    // and cargo flights go to the scene of the chosen map.
    leave_for(fs::handover_scene(g->freeFlightMode, g->map_selected));
}

void Scn_Slct_Plane::_on_Button2_pressed() {
    keySound();
    if (tree()) tree()->change_scene(scenes::kMainMenu);
}

// Single way out into a flight. goScene is set before the change because the scene opened here is
// the loading screen, and the real target travels in that field.
void Scn_Slct_Plane::leave_for(const std::string& target) {
    GameManager* g = gm();
    if (!g) return;
    // Set before refresh_go so that can_go turns false and GO is greyed. Nothing on this screen
    // sets it back, so leaving is final.
    leaving_ = true;
    refresh_go();
    g->goScene = target;
    if (tree()) tree()->change_scene(scenes::kLoading);
}

// --- the fire-fighting offer ---------------------------------------------------------------------

void Scn_Slct_Plane::open_confirm(const std::string& text, bool can_confirm) {
    // Serves as a question and as a plain notice: with can_confirm false the confirm button is
    // hidden and the text can only be dismissed. Focus goes to cancel, the button present in both
    // cases.
    show_node(get_node(kConfirm), true);
    show_node(get_node(kConfirmButton), can_confirm);
    focus_pad(kCancelButton);
    if (auto* box = get_node_as<TypeWriterRich>(kConfirmText)) {
        box->begin_fill();
        box->add(box->palette.textInfo, text);
    }
}

// Only asks; the money is taken in _confirmed.
void Scn_Slct_Plane::buyFFighting() {
    const GameManager* g = gm();
    if (!g || leaving_ || !mode_ready(fs::Mode::Firefight)) return;
    // Cash equal to the price is enough, here and in the same test in _confirmed.
    if (career_cash(*g) < fs::kFirePlanePrice)
        open_confirm(orv::tr("K_NEEDMONEY"), false);
    else
        open_confirm(orv::tr("Confirm?"), true);
}

void Scn_Slct_Plane::_confirmed() {
    // The conditions are tested again because the button signal alone does not show that the
    // question is open. Once the purchase has led on to go_firefighting, leaving_ turns a second
    // press away.
    GameManager* g = gm();
    // Bought once: only an open question with enough cash books it.
    if (!g || leaving_ || !node_visible(get_node(kConfirm)) || career_cash(*g) < fs::kFirePlanePrice ||
        !mode_ready(fs::Mode::Firefight))
        return;
    keySound();
    // _on_Firefight_button_up reads this flag, so later visits skip the offer and start at once.
    g->data["player"]["firefighter"] = true;
    FleetSlot plane;
    plane.id = fs::kFirePlaneID;
    plane.condition.fill(fs::kFirePlaneCondition);
    plane.crew.fill("1/1/1/1/1/1/1/1/1");
    plane.prefix = fs::kFirePlanePrefix;
    Fleet(g->data).add(plane);
    // Looked up again: adding a list to the save may move the player's record.
    g->data["player"]["cash"] = career_cash(*g) - fs::kFirePlanePrice;
    // One save after the flag, the plane and the payment are all in place, so the file does not
    // hold one without the others.
    g->save_game();
    go_firefighting();
}

void Scn_Slct_Plane::rent() {
    GameManager* g = gm();
    if (!g || leaving_ || !mode_ready(fs::Mode::Firefight)) return;
    keySound();
    orv::Value& player = g->data["player"];
    // Same rule and same flight count as the label set in _ready, so the player pays the price
    // shown. The "firefighter" flag is left alone, so the offer appears again next time.
    const int price = fs::rent_price(static_cast<int64_t>(player_fireflights(g->data)));
    // No cash test: a rent may take the cash below zero.
    player["cash"] = career_cash(*g) - price;
    g->save_game();
    go_firefighting();
}

void Scn_Slct_Plane::_on_fire_cancel() {
    keySound();
    show_node(get_node(kFirePanel), false);
    show_node(get_node(kConfirm), false);
    focus_pad(kRoutes);
}

// Where the owned, bought and rented cases meet. It starts the flight directly, without GO, and
// selects the fire plane by its fixed ID rather than by a fleet slot, so a rented plane needs no
// slot.
void Scn_Slct_Plane::go_firefighting() {
    GameManager* g = gm();
    if (!g || !mode_ready(fs::Mode::Firefight)) return;
    g->plane_selected = fs::kFirePlaneID;
    g->freeFlightMode = true;
    g->RadioCompassMode = true;
    g->fireFightMode = true;
    // The fire plane is private: it has no place in the fleet list.
    g->playerinFleet = -1;
    mode_ = fs::Mode::Firefight;
    leave_for(fs::map_scene(g->map_selected));
}

// --- the cargo offer -----------------------------------------------------------------------------

void Scn_Slct_Plane::go_Cargo() {
    GameManager* g = gm();
    // The offer is rolled once per visit: closing and reopening the panel shows the same goods and
    // prize, so it cannot be re-rolled for a better one.
    if (!g || cargoSet) return;
    const fs::CargoOffer offer = fs::roll_cargo(g->rng);
    if (auto* box = get_node_as<TypeWriterRich>(kCargoOffer)) {
        const glm::vec4 c = box->palette.textInfo;
        box->begin_fill();
        box->add(c, orv::tr("K_CGO_OFFER1") + "\n" + orv::tr("K_CGO_OFFER2") + offer.goods + " " +
                        orv::tr("K_CGO_OFFER3") + "\n\n" + orv::tr("K_CGO_OFFER4") + "\n\n" +
                        orv::tr("K_CGO_OFFER5"));
    }
    // The goods' picture over the frame's placeholder.
    if (auto* goods = get_node_as<orv::TextureRect>(kCargoGoods)) {
        goods->set_texture_path(std::string(fs::kCargoPictures) + offer.picture + ".png");
        // Tested after the path is set: if no texture came of it, the frame's glyph is shown
        // instead.
        show_node(get_node(kCargoGlyph), !goods->texture());
    }
    g->cargoPrize = offer.prize;
    if (auto* box = get_node_as<TypeWriterRich>(kCargoPrize)) {
        box->begin_fill();
        box->add(box->palette.textItem, orv::tr("K_CGO_OFFER") + "$ " + GameManager::format(offer.prize));
    }
    cargoSet = true;
}

void Scn_Slct_Plane::_on_btn_GoCargo_pressed() {
    GameManager* g = gm();
    if (!g || leaving_ || !mode_ready(fs::Mode::Cargo)) return;
    // Must come before choose_free_mode, which picks Cargo from this flag and whose walk then
    // steps through airliners instead of all owned planes.
    g->cargo = true;
    choose_free_mode(false);
    show_node(get_node(kCargoPanel), false);
}

// cargoSet stays true, so the offer is unchanged if the panel is opened again.
void Scn_Slct_Plane::_on_btn_CancelCargo_pressed() {
    keySound();
    show_node(get_node(kCargoPanel), false);
    focus_pad(kRoutes);
}

void Scn_Slct_Plane::onControllerDetected() {
    show_node(get_node(kCtrlPanel), true);
    if (auto* b = get_node_as<orv::Control>(kCtrlButton)) b->grab_focus();
}

// --- properties ----------------------------------------------------------------------------------

const orv::PropertyTable<orv::Node>& Scn_Slct_Plane::properties() const {
    using P = orv::Props<Scn_Slct_Plane>;
    // Built on the first call and shared by all instances, so the accessors take the screen as an
    // argument instead of capturing one. It is chained to the base class's table.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            // The screen's fixed tag: a scene file may restate it, not change it.
            P::make(
                "tscn_Name", [](const Scn_Slct_Plane& s) { return s.tscn_Name; },
                [](const Scn_Slct_Plane& s, const orv::Value& v) {
                    // Reports success only for the text the screen already has and assigns
                    // nothing, so restating the tag is accepted and a different one refused.
                    return v.is_string() && v.get<std::string>() == s.tscn_Name;
                }),
            P::read_only("idplane", [](const Scn_Slct_Plane& s) { return s.idplane; }),
            P::read_only("idroute", [](const Scn_Slct_Plane& s) { return s.idroute; }),
            P::read_only("arrayIDX", [](const Scn_Slct_Plane& s) { return s.arrayIDX; }),
            P::read_only("playerinFleet", [](const Scn_Slct_Plane& s) { return s.playerinFleet; }),
        });
    return table;
}

}  // namespace orvanta
