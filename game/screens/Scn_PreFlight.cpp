/*
 * Drives the briefing from choosing the fleet slot to leaving for the flight or the main menu.
 * _enter_tree settles the slot and aircraft ID, then _ready fills the panels and runs the set-up
 * steps in a fixed order, since the passenger count needs the crew attribute and the passenger
 * records need the passport count. The money figures wait for a route length, which reaches
 * _got_dist through the map's signal or, after a short wait, from _process. GameManager is the
 * shared store: the calculating methods write their results there and the display methods read
 * them back. _process also lifts the curtain, types the right column's texts and brings up the
 * passport panel. The two ways out share the leaving_ flag, so the scene change is asked for once.
 */
#include "game/screens/Scn_PreFlight.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/data/crew_generators.h"
#include "game/data/crew_records.h"
#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/gplay/arrival/rules/flight_accounting.h"
#include "game/gplay/map/MAPA.h"
#include "game/localize/language.h"
#include "game/node_helpers.h"
#include "game/panels/ExpectedResults.h"
#include "game/panels/PanelPassport.h"
#include "game/panels/portrait_view.h"
#include "game/panels/rules/text_page.h"
#include "game/screens/rules/preflight_pages.h"
#include "game/screens/rules/preflight_paths.h"
#include "game/screens/screen_helpers.h"
#include "game/text/RichTextSTD.h"
#include "game/text/rules/sounds.h"
#include "game/text/screen_sound.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"

namespace orvanta {

namespace {

// Pours a page into a plain text box that the screen types itself.
void pour(orv::RichTextLabel* box, const TextPage& page) {
    if (!box) return;
    box->clear();
    for (const PageSegment& s : page.segments()) box->append_text(s.text, s.color);
    // The text starts fully hidden, and type_texts() uncovers it step by step. Pouring a page
    // again therefore restarts its typing, and pouring an empty page just blanks the box.
    box->set_visible_characters(0);
}

// A missing box counts as finished, so type_texts() can go on with the other one.
bool still_typing(const orv::RichTextLabel* box) {
    return box && text_incomplete(box->visible_characters(), box->total_character_count());
}

// A fleet entry's text, or the empty text when it is missing or no text.
std::string entry_text(const orv::Value* v) {
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// The registration of a fleet slot, or the empty text when the save holds none.
std::string prefix_text(const GameManager& gm, int slot) {
    return entry_text(FleetView(gm.data).entry(prefix_key(), slot));
}

// Reads a number from the top level of the save. The fallback stands when the save is no object or
// lacks the key: with no "ticket_price", a caller passing 1200 gets 1200.
double save_number(const GameManager& gm, const char* key, double fallback) {
    double v = fallback;
    if (gm.data.is_object() && gm.data.contains(key)) orv::value_to_double(gm.data[key], v);
    return v;
}

}  // namespace

// Looked up afresh from route_selected at each call, not cached. The result can be null, so
// callers test it before they read a name or a destination.
const Route* Scn_PreFlight::route() const {
    const GameManager* g = gm();
    return g ? g->_dataRoutes.at(g->route_selected) : nullptr;
}

// --- creation and set-up ------------------------------------------------------------------

void Scn_PreFlight::_enter_tree() {
    // Comes before the first use of gm(), because everything below copies from GameManager.
    open_career();
    GameManager* g = gm();
    if (!g) return;
    fleetList = g->fleetList;
    playerinFleet = g->playerinFleet;
    // The flown position indexes fleetList, and the value found there is the fleet slot. With
    // fleetList {4, 7, 9} and position 1, slot_ becomes 7. The range check covers an empty list
    // and a position outside it.
    if (playerinFleet >= 0 && playerinFleet < static_cast<int>(fleetList.size())) {
        slot_ = fleetList[playerinFleet];
    } else {
        // Opened without a fleet walk (straight from the developer tool, say):
        // the slot flight selection last recorded stands in.
        slot_ = g->arrayIDX;
        orv::log_warn("Scn_PreFlight: no flown airliner in the fleet list; flying slot " +
                      std::to_string(slot_));
    }
    // The save's own record of the aircraft in this slot comes first; plane_selected stands in
    // when the slot has no entry.
    if (const orv::Value* id = FleetView(g->data).entry(plane_ids_key(), slot_))
        orv::value_to_int(*id, planeIDX);
    else
        planeIDX = g->plane_selected;
}

void Scn_PreFlight::_ready() {
    palette_ = Palette::from_game_manager();
    // Ties a button's release to a member function. A button that the layout lacks is passed over,
    // so the screen still works with fewer controls.
    auto connect_up = [this](const char* path, void (Scn_PreFlight::*handler)()) {
        if (auto* b = get_node_as<orv::Button>(path))
            b->button_up.connect(this, [this, handler] { (this->*handler)(); });
    };
    connect_up(kGO, &Scn_PreFlight::_on_ButtonGO_button_up);
    connect_up(kButtonGO, &Scn_PreFlight::_on_ButtonGO_button_up);
    connect_up(kBack, &Scn_PreFlight::_on_Button2_button_up);
    connect_up(kPrior, &Scn_PreFlight::_on_btn_prior_button_up);
    connect_up(kPriorRoute, &Scn_PreFlight::_on_btn_priorRoute_button_up);
    connect_up(kInfo, &Scn_PreFlight::_on_btn_info_button_up);
    // The navigation choices and the map page's tabs are toggles: they act
    // once the press has flipped them, so that the choice, not the flip,
    // decides which one shows pressed. (A plain pair, not a structured
    // binding: clang 14 cannot capture those.)
    for (const auto& toggle : {std::pair{kATC, &Scn_PreFlight::_on_ATC_button_up},
                               std::pair{kNOATC, &Scn_PreFlight::_on_NOATC_button_up},
                               std::pair{kTabExpected, &Scn_PreFlight::_on_btn_expected_button_up},
                               std::pair{kTabCrew, &Scn_PreFlight::_on_btn_crewAtt_button_up}})
        if (auto* b = get_node_as<orv::Button>(toggle.first))
            b->pressed.connect(this, [this, handler = toggle.second] { (this->*handler)(); });

    // The panels are hidden before the test for GameManager, so they are out of the way even when
    // the briefing stays empty.
    GameManager* g = gm();
    show_node(get_node(kPanelMap), false);
    show_node(get_node(kNotebook), false);
    show_node(get_node(kPassport), false);
    show_node(get_node(kBG), false);
    if (!g) {
        orv::log_error("Scn_PreFlight: there is no GameManager; the briefing stays empty");
        return;
    }
    set_text(get_node(kDate), g->get_the_day());
    int company = 0;
    if (g->data.is_object() && g->data.contains("company_ID"))
        orv::value_to_int(g->data["company_ID"], company);
    // The logo file is named after the airline's ID: ID 3 loads lgo3.png. For a company without an
    // airline record the layout's own logo stays.
    if (const Airline* a = g->get_cpny(company))
        if (auto* logo = get_node_as<orv::TextureRect>(kLogo))
            logo->set_texture_path("Assets/UI/logos/lgo" + std::to_string(a->ID) + ".png");
    set_text(get_node(kPlaneName), plain_value_text(g->get_airliner_key(planeIDX, "NAME")));
    set_text(get_node(kPlanePrefix), prefix_text(*g, slot_));

    g->currentSCN = 1;
    // generate_passagers() appends to this list, so it has to be emptied here or the passengers of
    // an earlier briefing would stay in it.
    g->pssgrs_array.clear();
    show_node(get_node(kReady), true);
    show_page(nullptr);
    set_mapa();
    // Blanks whatever text the layout put in the two boxes. They stay empty until write_texts()
    // pours the real pages, which needs the route length.
    pour(get_node_as<orv::RichTextLabel>(kRlabel), TextPage());
    pour(get_node_as<orv::RichTextLabel>(kRouteText), TextPage());

    // The order counts from here on. pssg_number() reads the crew attribute that calc_crewAtt()
    // stores, and generate_passagers() reads the passport count that pssg_number() stores in ris.
    calc_crewAtt();
    pssg_number();
    generate_passagers();
    instancia();
    set_crew();
    calc_crewAtt();
    // The navigation panel opens on the choice in force (ATC, as the main menu's reset left it).
    show_nav_choice(g->ATCMode);
    show_tabs();
    focus_pad(kGO);
}

void Scn_PreFlight::_process(double delta) {
    GameManager* g = gm();
    if (!g) return;
    // Runs until a length is in. The waiting time adds up frame by frame, so at 0.1 s a frame the
    // fallback comes in the third frame, when the sum of 0.3 passes kDistanceWait.
    if (!got_dist_) {
        // The route length comes from the map when it reports one; a map that
        // never does leaves the figures to the route's own length.
        distance_wait_ += delta;
        if (distance_wait_ >= kDistanceWait) {
            orv::log_info("Scn_PreFlight: no route length from the map; measuring the route itself");
            // _got_dist() expects map units and converts them itself, so the route's own length is
            // divided first and then takes the same path as a report from the map.
            _got_dist(g->get_routeDistance(g->route_selected) / 1.5);
        }
    }
    // The child named "player" is the plane that instancia() adds to the world; its presence is
    // the sign that the preview can be shown.
    if (auto* curtain = get_node_as<orv::CanvasItem>(kReady);
        curtain && curtain->visible() && get_node(std::string(kWorld) + "/player")) {
        // A curtain that watches the plane itself lifts when it stands; a plain one lifts now.
        if (!curtain->set_property("canfind", true)) curtain->hide();
    }
    type_texts(delta);
    timerboarding += delta;
    // The flag makes this happen once. Without it the panel would be shown again on every later
    // frame, even after something had hidden it.
    if (!passport_shown_ && timerboarding > kPassportDelay) {
        passport_shown_ = true;
        show_node(get_node(kPassport), true);
    }
}

// --- crew and passengers ------------------------------------------------------------------

void Scn_PreFlight::calc_crewAtt() {
    // Rates the four crew records of the flown slot together and stores the result in GameManager,
    // where pssg_number() and calc_result() pick it up. Run it again after a crew change, before
    // those two.
    GameManager* g = gm();
    if (!g) return;
    const FleetView fleet(g->data);
    g->crewAtt = crew_attribute(
        fleet.crew_record(slot_, CrewPost::Pilot), fleet.crew_record(slot_, CrewPost::Copilot),
        fleet.crew_record(slot_, CrewPost::Steward), fleet.crew_record(slot_, CrewPost::Stewardess));
}

// Worked out from the save at each call and stored nowhere here; calc_result() and change_result()
// put the cost into GameManager.
int Scn_PreFlight::slot_crew_cost() const {
    const GameManager* g = gm();
    if (!g) return 0;
    const FleetView fleet(g->data);
    return crew_cost(fleet.crew_record(slot_, CrewPost::Pilot), fleet.crew_record(slot_, CrewPost::Copilot),
                     fleet.crew_record(slot_, CrewPost::Steward),
                     fleet.crew_record(slot_, CrewPost::Stewardess));
}

// Draws the bookings for this flight from capacity, ticket price, crew attribute and a random part
// whose range depends on the capacity. Each call draws anew, so a second call can change the
// passenger count, the occupancy and the number of passports. calc_result() and
// generate_passagers() rely on the values left here and must follow it.
void Scn_PreFlight::pssg_number() {
    GameManager* g = gm();
    if (!g) return;
    int capacity = 0;
    orv::value_to_int(g->get_airliner_key(g->plane_selected, "PASSGRCAPACITY"), capacity);
    if (capacity <= 0)
        orv::log_warn("Scn_PreFlight: plane " + std::to_string(g->plane_selected) +
                      " has no passenger capacity");
    // The cast drops any fraction, so a price of 1250.75 counts as 1250 for the bookings, while
    // calc_result() works with the full price.
    const int ticket = static_cast<int>(save_number(*g, "ticket_price", 1200));
    const DrawRange range = random_part_range(capacity);
    passgrs = passenger_count(capacity, ticket, g->crewAtt, g->rng.randf_range(range.from, range.to));
    g->passagersCount = passgrs;
    const int occupancy = occupancy_rate(passgrs, capacity);
    set_text(get_node(kOccupancy), std::to_string(occupancy) + "%");
    g->occupancyRate = occupancy;
    // The number of passports follows from the occupancy in percent, not from the head count, so
    // the occupancy has to be worked out first.
    ris = passport_count(occupancy);
    g->ris = ris;
}

void Scn_PreFlight::generate_passagers() {
    GameManager* g = gm();
    if (!g) return;
    // The namespace is spelled out because the member function of the same name hides the free
    // function that makes the records. Each record is moved, not copied, into GameManager's list.
    for (std::string& record : orvanta::generate_passagers(g->rng, ris))
        g->pssgrs_array.push_back(std::move(record));
    // Raised after the list is filled, so that code which waits for the flag finds the records in
    // place.
    g->pssgrs_cango = true;
}

void Scn_PreFlight::set_crew() {
    const GameManager* g = gm();
    if (!g) return;
    struct Post {
        CrewPost post;
        const char* node;
        bool own_uniform;  // the pilot's uniform follows the record; the others keep the layout's
    };
    const Post posts[] = {{CrewPost::Pilot, "pilot", true},
                          {CrewPost::Copilot, "copilot", false},
                          {CrewPost::Steward, "steward", false},
                          {CrewPost::Stewardess, "stewardess", false}};
    for (const Post& p : posts) {
        const std::string record = FleetView(g->data).crew_record(slot_, p.post);
        // An empty post keeps the portrait that the layout gives it.
        if (record.empty()) continue;
        show_portrait(get_node(std::string(kCrew) + "/" + p.node), portrait_of(kind_of(p.post), record),
                      PortraitLayers{true, p.own_uniform, true, true, false});
    }
    // The flight-plan page lists the crew with their scores.
    std::string list;
    for (const Post& p : posts) {
        // The list names every post, even an unfilled one, which shows "..." and a score of 0, so
        // it always has four lines.
        const CrewMember m = read_crew_member(FleetView(g->data).crew_record(slot_, p.post), p.post);
        list += std::string(post_name(p.post)) + " : " + (m.empty ? "..." : m.name()) + "  " +
                std::to_string(m.empty ? 0 : m.score()) + "\n";
    }
    set_text(get_node(kCrewList), list);
}

// --- the plane preview ---------------------------------------------------------------------

void Scn_PreFlight::instancia() {
    GameManager* g = gm();
    auto* world = get_node_as<orv::Node3D>(kWorld);
    if (!g || !world) return;
    const std::string name = plain_value_text(g->get_airliner_key(g->plane_selected, "NAME"));
    const std::string folder = "Assets/Fabs/Airliners/" + name + "/";
    std::unique_ptr<orv::Node> scene = name.empty() ? nullptr : orv::instantiate_scene(folder + name);
    // A plain pointer into the scene that the unique_ptr owns. It stays usable after the move
    // below because the world node then owns the same object. It is null when there is no scene or
    // its root is no Node3D, and the rest of the set-up is skipped.
    auto* plane = dynamic_cast<orv::Node3D*>(scene.get());
    if (!plane) {
        orv::log_warn("Scn_PreFlight: no plane scene for aircraft " + std::to_string(g->plane_selected));
    } else {
        double escala = 1.0;
        orv::value_to_double(plane->get_property("escala"), escala);
        // _process() looks for the plane under this name before it lifts the curtain, so the two
        // must stay in step.
        scene->set_name("player");
        world->add_child(std::move(scene));
        if (auto* at = get_node_as<orv::Node3D>(kInstancer))
            plane->set_global_transform(at->global_transform());
        // Set after the transform, which brings a scale of its own that would otherwise replace
        // this one. The scene's "escala" is taken at a fifth: 1.5 gives 0.3, and a scene without
        // the property gives 0.2.
        plane->set_scale(glm::vec3(static_cast<float>(escala * 0.2)));
        bool is_private = false;
        orv::value_to_bool(g->get_airliner_key(g->plane_selected, "PRIVATE"), is_private);
        if (!is_private) {
            int company = 0;
            if (g->data.contains("company_ID")) orv::value_to_int(g->data["company_ID"], company);
            if (auto* model = plane->get_node_as<orv::MeshInstance3D>("CG/body/Model")) {
                // The material is made unique to this model first, so that the livery does not
                // spread to other models sharing the material.
                auto material =
                    std::dynamic_pointer_cast<orv::StandardMaterial3D>(model->make_material_unique());
                if (material) {
                    // Liveries are numbered by company: company 2 uses texture/2.jpg in the
                    // aircraft's folder. The same picture serves as colour and as glow.
                    const std::string livery = folder + "texture/" + std::to_string(company) + ".jpg";
                    material->set_albedo_texture_path(livery);
                    material->set_emission_texture_path(livery);
                }
            }
        }
    }
    if (auto* camera = get_node_as<orv::Camera3D>(kCamera)) camera->make_current();
}

// --- the map and the route length -------------------------------------------------------------

void Scn_PreFlight::set_mapa() {
    const GameManager* g = gm();
    if (!g) return;
    // The map page's own line: the route and the region it crosses.
    std::string region;
    // The region stays empty when no map matches, and the line then shows the route name alone,
    // without the dash.
    for (const MapRecord& m : g->_dataMaps.maps())
        if (m.MAP == g->map_selected) region = m.NAME;
    if (const Route* r = route())
        set_text(get_node(kMapText), r->NAME + (region.empty() ? "" : "  -  " + region));
    auto* mapa = get_node_as<MAPA>(kMapa);
    if (!mapa) {
        orv::log_warn("Scn_PreFlight: no map at " + std::string(kMapa) +
                      "; the route length comes from the route");
        return;
    }
    // The map has built its route layer at its own set-up; building it again
    // here follows the navigation choice in force (the line is the route ATC
    // gives, own navigation finds its way by the beacons).
    mapa->set_mapa();
    // Connects once, however often this method runs, so one report from the map never calls
    // _got_dist() twice.
    if (!map_connected_) {
        map_connected_ = true;
        mapa->ddist.connect(this, &Scn_PreFlight::_got_dist);
    }
}

// Turns the first length that arrives into the flight's distance and lets everything that depends
// on it run. The order is binding: calc_result() needs distancia, write_texts() prints it, and the
// view shown last reads the figures that calc_result() stored. A second pass would draw the random
// parts of the figures again, so the flag shuts out later reports.
void Scn_PreFlight::_got_dist(double map_length) {
    GameManager* g = gm();
    if (got_dist_ || !g) return;
    got_dist_ = true;
    distancia = distance_from_map(map_length);
    g->distancia = distancia;
    calc_result();
    write_texts();
    // The crew view, when chosen before the length came, shows the new crew cost.
    if (crew_view_)
        call_crewOverall();
    else
        call_result();
}

// Hands the random generator over as a function, so the figures can differ from call to call. They
// are stored in GameManager, and call_result() merely shows them, which keeps them steady while
// the player switches tabs.
void Scn_PreFlight::calc_result() {
    GameManager* g = gm();
    if (!g) return;
    const double ticket = save_number(*g, "ticket_price", 1200);
    const ExpectedFigures f = expected_figures(ticket, passgrs, g->crewAtt, slot_crew_cost(), distancia,
                                               [g](double a, double b) { return g->rng.randf_range(a, b); });
    g->earnings = f.earnings;
    g->crewCost = f.crewCost;
    g->cost = f.cost;
    g->net = f.net;
    g->contentment = f.contentment;
    g->xpoints = f.xpoints;
}

void Scn_PreFlight::call_result() {
    const GameManager* g = gm();
    auto* text = get_node_as<ExpectedResults>(kExpected);
    if (!g || !text) return;
    text->_call_menu(passgrs, save_number(*g, "ticket_price", 1200), g->earnings, g->cost, g->net,
                     g->crewCost, g->xpoints);
}

// Recalculates just the crew cost and the net from the stored earnings and cost. No random part is
// drawn and the other figures in GameManager stay as they are; the text on screen changes at the
// next call_result() or call_crewOverall().
void Scn_PreFlight::change_result() {
    GameManager* g = gm();
    if (!g) return;
    ExpectedFigures f;
    f.earnings = g->earnings;
    f.cost = g->cost;
    orvanta::change_result(f, slot_crew_cost());
    g->crewCost = f.crewCost;
    g->net = f.net;
}

void Scn_PreFlight::call_crewOverall() {
    const GameManager* g = gm();
    auto* text = get_node_as<ExpectedResults>(kExpected);
    if (!g || !text) return;
    // The single crew records of the save, where the figure panel wrote them;
    // without one, the post of the airliner being flown stands in, so that
    // the summary shows the crew that flies this flight.
    auto member = [this, g](const char* key, CrewPost post, std::string& name, double& att) {
        std::string record;
        if (g->data.is_object() && g->data.contains(key) && g->data[key].is_string())
            record = g->data[key].get<std::string>();
        CrewMember m = read_crew_member(record, post);
        if (m.empty) m = read_crew_member(FleetView(g->data).crew_record(slot_, post), post);
        name = m.empty ? "..." : m.name();
        // The plain mean of three traits: 50, 60 and 65 give 58.33. Dividing by 3.0 keeps the
        // fraction, and an unfilled post counts as 0.
        att = m.empty ? 0.0 : (m.skills + m.attitude + m.charisma) / 3.0;
    };
    CrewOverall c;
    member("copilot", CrewPost::Copilot, c.copilot, c.copilot_att);
    member("steward", CrewPost::Steward, c.steward, c.steward_att);
    member("stewardess", CrewPost::Stewardess, c.stewardess, c.stewardess_att);
    text->_call_menu_overall(c.copilot, c.copilot_att, c.steward, c.steward_att, c.stewardess,
                             c.stewardess_att, g->crewCost);
}

// Sets both toggles from crew_view_, so exactly one shows pressed, even after a press on the tab
// already chosen has flipped it off.
void Scn_PreFlight::show_tabs() {
    for (auto [path, on] : {std::pair{kTabExpected, !crew_view_}, std::pair{kTabCrew, crew_view_}})
        if (auto* b = get_node_as<orv::Button>(path)) b->set_pressed(on);
}

void Scn_PreFlight::_on_btn_expected_button_up() {
    keySound();
    crew_view_ = false;
    show_tabs();
    call_result();
}

void Scn_PreFlight::_on_btn_crewAtt_button_up() {
    keySound();
    crew_view_ = true;
    show_tabs();
    call_crewOverall();
}

// --- the right column's texts ---------------------------------------------------------------

int Scn_PreFlight::general_condition() const {
    const GameManager* g = gm();
    if (!g) return 0;
    double sum = 0;
    const FleetView fleet(g->data);
    for (PlaneSystem system : kPlaneSystems) {
        double v = 0;
        if (const orv::Value* c = fleet.entry(condition_key(system), slot_)) orv::value_to_double(*c, v);
        sum += v;
    }
    return round_half_away(sum / 3.0);
}

// Fills both boxes of the right column and hides their text for typing. It belongs after the
// distance is known, since the summary prints it; without a route the name stays empty.
void Scn_PreFlight::write_texts() {
    const GameManager* g = gm();
    if (!g) return;
    RouteSummary s;
    if (const Route* r = route()) s.route_name = r->NAME;
    s.passengers = passgrs;
    s.distancia = distancia;
    s.condition = general_condition();
    pour(get_node_as<orv::RichTextLabel>(kRlabel), route_summary_page(s, palette_));
    pour(get_node_as<orv::RichTextLabel>(kRouteText),
         flight_plan_page(g->get_from(g->route_selected), g->get_to(g->route_selected), palette_));
}

void Scn_PreFlight::type_texts(double delta) {
    auto* a = get_node_as<orv::RichTextLabel>(kRlabel);
    auto* b = get_node_as<orv::RichTextLabel>(kRouteText);
    if (!still_typing(a) && !still_typing(b)) return;
    // Both texts share one clock: the pause stops them together.
    auto count = [](const orv::RichTextLabel* box, bool total) {
        if (!box) return 0;
        return std::max(0, total ? box->total_character_count() : box->visible_characters());
    };
    const int visible = count(a, false) + count(b, false);
    const int total = count(a, true) + count(b, true);
    TypeTiming timing;
    timing.tick = kTypeTick;
    // The clock is fed with the characters of both boxes added together. Each frame passes two
    // gates: the tick must be due, and the clock must not be holding the text back in a pause.
    if (!typing.advance(delta, visible, total, timing, game_random(this)) || !typing.reveals(visible, total))
        return;
    // One tick uncovers one character in each unfinished box. With texts of 40 and 100 characters,
    // both grow for 40 ticks and the longer one goes on alone for 60 more.
    for (orv::RichTextLabel* box : {a, b}) {
        if (!still_typing(box)) continue;
        box->set_visible_characters(box->visible_characters() + 1);
        play_own_or(get_node(sounds::kTypingPlayer), sounds::kType);
    }
}

// --- pages of the left column ------------------------------------------------------------------

void Scn_PreFlight::show_page(const char* page) {
    // Compares pointers, not letters, so callers must pass one of the class's page constants; an
    // equal text from elsewhere would show no page.
    for (const char* p : {kPageFlightPlan, kPageMap, kPageInfo}) show_node(get_node(p), page && p == page);
}

// Besides showing the panels, this stops the dragging of the plane's view behind them and starts
// both texts of the page through canGO. close_map_page() undoes these settings, so a new one here
// needs its counterpart there.
void Scn_PreFlight::open_map_page() {
    if (orv::Node* pivot = get_node(kPivot)) pivot->set_property("canDrag", false);
    show_node(get_node(kBG), true);
    show_node(get_node(kPanelMap), true);
    show_node(get_node(kNotebook), true);
    show_page(kPageMap);
    if (auto* text = get_node_as<orv::Control>(kMapText)) {
        set_reveal_visible(*text, 0);
        text->set_property("canGO", true);
    }
    if (auto* expected = get_node_as<ExpectedResults>(kExpected)) expected->set_canGO(true);
    if (auto* mapa = get_node_as<MAPA>(kMapa)) mapa->set_picture_position({0.0f, 0.0f});
}

// Also used when the map page is not open, where it simply sets everything to the closed state. It
// ends by hiding all three pages, so a caller that wants another page must show it afterwards.
void Scn_PreFlight::close_map_page() {
    if (auto* text = get_node(kMapText)) text->set_property("canGO", false);
    if (auto* expected = get_node_as<ExpectedResults>(kExpected)) expected->set_canGO(false);
    show_node(get_node(kBG), false);
    if (orv::Node* pivot = get_node(kPivot)) pivot->set_property("canDrag", true);
    show_node(get_node(kPanelMap), false);
    show_node(get_node(kNotebook), false);
    show_page(nullptr);
}

void Scn_PreFlight::_on_btn_prior_button_up() {
    keySound();
    if (node_visible(get_node(kPageFlightPlan))) {
        show_page(nullptr);
        return;
    }
    close_map_page();
    show_page(kPageFlightPlan);
    // A fresh clock starts the typing with its first burst instead of in the middle of a pause.
    // The route summary runs on the same clock, so it is affected too if it is still being typed.
    typing = TypeClock();
    typing.tempoPraPausa = TypeClock::kFirstBurst;
    const GameManager* g = gm();
    // Before the length is known there is nothing to type again; write_texts() pours the plan once
    // _got_dist() has run.
    if (g && got_dist_)
        pour(get_node_as<orv::RichTextLabel>(kRouteText),
             flight_plan_page(g->get_from(g->route_selected), g->get_to(g->route_selected), palette_));
}

void Scn_PreFlight::_on_btn_priorRoute_button_up() {
    keySound();
    if (node_visible(get_node(kPageMap)))
        close_map_page();
    else
        open_map_page();
}

void Scn_PreFlight::_on_btn_info_button_up() {
    keySound();
    if (node_visible(get_node(kPageInfo))) {
        show_page(nullptr);
        return;
    }
    close_map_page();
    show_page(kPageInfo);
}

// --- navigation choice and leaving ---------------------------------------------------------------

void Scn_PreFlight::set_nav_choice(bool atc) {
    if (GameManager* g = gm()) g->ATCMode = atc;
    show_nav_choice(atc);
    // The map's route line shows only with ATC.
    if (auto* mapa = get_node_as<MAPA>(kMapa)) mapa->set_mapa();
}

// Changes the display and leaves ATCMode alone, so _ready() can use it to show the mode in force.
// Both buttons are set outright: pressing the side already chosen flips its toggle off, and this
// puts it back.
void Scn_PreFlight::show_nav_choice(bool atc) {
    struct Side {
        const char* button;
        const char* label;
        bool on;
    };
    for (const Side& s : {Side{kATC, kAtcLabel, atc}, Side{kNOATC, kAdfLabel, !atc}}) {
        if (auto* b = get_node_as<orv::Button>(s.button)) {
            b->set_pressed(s.on);
            show_node(b->get_node("CheckTex"), s.on);
        }
        if (auto* l = get_node_as<orv::Label>(s.label))
            l->set_font_color(s.on ? palette_.textVibe : palette_.textInfo);
    }
    if (auto* explain = get_node_as<RichTextSTD>(kExplain)) explain->_call_text(atc ? kAtcText : kOwnNavText);
    if (auto* photo = get_node_as<orv::TextureRect>(kPhoto))
        photo->set_texture_path(atc ? "Assets/UI/tower.png" : "Assets/UI/adfUI.png");
}

void Scn_PreFlight::_on_ATC_button_up() {
    keySound();
    set_nav_choice(true);
}

void Scn_PreFlight::_on_NOATC_button_up() {
    keySound();
    set_nav_choice(false);
}

void Scn_PreFlight::start_flight() {
    GameManager* g = gm();
    // Two GO buttons lead here, and the back button shares the flag, so a second press during the
    // scene change does nothing.
    if (!g || leaving_) return;
    leaving_ = true;
    // With ATC the radio compass and course are preset from the route's destination. A value that
    // is not found leaves the earlier setting in place, and with own navigation both are left
    // untouched.
    if (g->ATCMode) {
        if (const Route* r = route()) {
            if (auto adf = g->get_adf(r->END)) g->setADF = *adf;
            if (auto course = g->get_course(r->END)) g->setCourse = *course;
        }
    }
    // Names the flight scene of the selected map before the loading screen is opened, since the
    // change below passes no target of its own.
    g->goScene = preflight_paths::flight_scene(g->map_selected);
    if (tree()) tree()->change_scene(scenes::kLoading);
}

void Scn_PreFlight::_on_ButtonGO_button_up() {
    keySound();
    start_flight();
}

void Scn_PreFlight::_on_Button2_button_up() {
    keySound();
    if (leaving_) return;
    leaving_ = true;
    // Going back resets GameManager, whereas start_flight() leaves it as it is, because the flight
    // needs the figures worked out here.
    if (GameManager* g = gm()) g->default_();
    if (tree()) tree()->change_scene(scenes::kMainMenu);
}

// --- properties ------------------------------------------------------------------------------------

const orv::PropertyTable<orv::Node>& Scn_PreFlight::properties() const {
    using P = orv::Props<Scn_PreFlight>;
    // Built at the first call and shared by every instance of the screen; it extends the base
    // class's table. The fields give direct access to the members, so writing passgrs or distancia
    // this way recalculates nothing.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::read_only("tscn_Name", [](const Scn_PreFlight& s) { return s.tscn_Name; }),
            P::field("playerinFleet", &Scn_PreFlight::playerinFleet),
            P::field("planeIDX", &Scn_PreFlight::planeIDX),
            P::field("passgrs", &Scn_PreFlight::passgrs),
            P::field("ris", &Scn_PreFlight::ris),
            P::field("distancia", &Scn_PreFlight::distancia),
            P::field("timerboarding", &Scn_PreFlight::timerboarding),
        });
    return table;
}

}  // namespace orvanta
