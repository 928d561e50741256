/*
 * Fills the world with AI planes once, then keeps the open map, the traffic list and the info box
 * up to date. _ready() defers set_up(), which trims the fleet, draws the other airlines' planes,
 * spawns them and builds icons and list rows from the result. aiPlanes, ai_routes, aiIcons and the
 * row names share one index, so entries must not be removed or reordered after set_up().
 * _physics_process() refreshes icons and distances while the map panel is shown, and the scene's
 * passaAI signal leads to set_aiDataBox(). Planes and icons are held by handles and tested before
 * use, since they may go during the flight.
 */
#include "game/gplay/traffic/AIManager.h"

#include <algorithm>
#include <glm/trigonometric.hpp>
#include <typeinfo>

#include "game/data/exact_cast.h"
#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/gplay/map/MAPA.h"
#include "game/gplay/map/rules/map_rules.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_nodes.h"
#include "game/gplay/traffic/rules/traffic_rules.h"
#include "game/node_helpers.h"
#include "game/plane/ai/AIComander.h"
#include "game/plane/ai/FS_AI.h"
#include "game/plane/model/flight_attitude.h"
#include "game/text/typed_text.h"
#include "orv/log.h"
#include "orv/properties.h"
#include "orv/render/color.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"
#include "orv/ui/node2d.h"

namespace orvanta {

namespace {

constexpr const char* kAircraftFolder = "Assets/Fabs/Airliners/";
constexpr double kRefresh = 0.5;
constexpr const char* kIconTint = "#ffb900";

orv::Value int_list_value(const std::vector<int>& v) {
    orv::Value a = orv::Value::array();
    for (int x : v) a.push_back(x);
    return a;
}

// All or nothing: the numbers go to a local list first, so [4, 7, "x"] returns false and leaves
// `out` as it was.
bool set_int_list(std::vector<int>& out, const orv::Value& v) {
    if (!v.is_array()) return false;
    std::vector<int> r;
    for (const orv::Value& e : v) {
        if (!e.is_number_integer()) return false;
        r.push_back(e.get<int>());
    }
    out = std::move(r);
    return true;
}

std::string plane_name(const GameManager& g, int id) {
    const orv::Value n = g.get_airliner_key(id, "NAME");
    return n.is_string() ? n.get<std::string>() : std::string();
}

void set_picture(orv::Node* n, const std::string& path) {
    auto* t = dynamic_cast<orv::TextureRect*>(n);
    if (!t) return;
    // An empty path takes the picture away; logo_path() gives one for an airline out of range.
    if (path.empty())
        t->set_texture(nullptr);
    else
        t->set_texture_path(path);
}

// The destination box's typing flag, set every tick. The game's own
// typewriter boxes get it straight (what their "canGO" property's setter
// does); any other node through its property.
void set_can_go(orv::Node* typed, bool go) {
    if (!typed) return;
    // This is the node's real class, so the casts below apply to exact matches only; a class
    // derived from either box goes through its property.
    const std::type_info& type = typeid(*typed);
    if (type == typeid(TypeWriterRich))
        static_cast<TypeWriterRich*>(typed)->writer.canGO = go;
    else if (type == typeid(TypeWriterLabel))
        static_cast<TypeWriterLabel*>(typed)->writer.canGO = go;
    else
        put_property(typed, "canGO", go);
}

}  // namespace

AIManager::AIManager() = default;
AIManager::~AIManager() = default;

const orv::PropertyTable<orv::Node>& AIManager::properties() const {
    using P = orv::Props<AIManager>;
    // Pairs a getter with a setter for one member list, so the four lists share the same
    // conversion and checks.
    const auto list = [](std::vector<int> AIManager::*m) {
        return std::make_pair([m](const AIManager& a) { return int_list_value(a.*m); },
                              [m](AIManager& a, const orv::Value& v) { return set_int_list(a.*m, v); });
    };
    const auto fl = list(&AIManager::fleetList), fr = list(&AIManager::fleetRoutes),
               mp = list(&AIManager::my_aiPssgrs), op = list(&AIManager::other_aiPssgrs);
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::make("fleetList", fl.first, fl.second),
            P::make("fleetRoutes", fr.first, fr.second),
            P::make("my_aiPssgrs", mp.first, mp.second),
            P::make("other_aiPssgrs", op.first, op.second),
            P::field("playerDestino", &AIManager::playerDestino),
            P::read_only("planes",
                         [](const AIManager& a) { return static_cast<int64_t>(a.aiPlanes.size()); }),
        });
    return table;
}

void AIManager::_ready() {
    Base::_ready();
    // The flight scene places the player's plane in its own set-up, after
    // this one: the traffic follows once the scene stands.
    call_deferred([this] { set_up(); });
}

orv::Node* AIManager::map_panel() const {
    const Scn_Scene* s = scene_.get();
    return s ? s->find_node("PanelMap") : nullptr;
}

orv::Node* AIManager::list() const {
    orv::Node* p = map_panel();
    return p ? p->find_node("Lista") : nullptr;
}

void AIManager::set_up() {
    if (set_up_done_) return;
    // Set before the checks, so a set-up that ends early is not tried again; panel_ then stays
    // empty and _physics_process() has nothing to refresh.
    set_up_done_ = true;
    GameManager* g = gm(this);
    if (!g || !g->has_career() || g->currentSCN != 2) return;
    const int airlines = static_cast<int>(g->_dataCompanies.cps().size());
    player_airline_ = g->data.contains("company_ID") ? valid_airline(g->data["company_ID"], airlines) : 0;
    // 1. The map's routes and the non-private models.
    const auto& routes = g->routes();
    // Keeps each route's index in the whole table, the same kind of number as the fleet's routes,
    // so draw_route() can compare the two.
    for (size_t i = 0; i < routes.size(); ++i)
        if (routes[i].MAP == g->map_selected) otherRoutesArray.push_back(static_cast<int>(i));
    for (const orv::Value& rec : g->dataGD_objects) {
        if (!rec.is_object() || !rec.contains("plane") || !rec["plane"].is_object()) continue;
        const orv::Value& p = rec["plane"];
        if (!p.contains("ID") || !p["ID"].is_number_integer()) continue;
        const bool priv = p.contains("PRIVATE") && p["PRIVATE"].is_boolean() && p["PRIVATE"].get<bool>();
        if (!priv) allNonPrivate.push_back(p["ID"].get<int>());
    }
    // draw_model_position() gives the first and last entries half the chance of the others, so the
    // sort settles which models these are: the lowest and the highest ID.
    std::sort(allNonPrivate.begin(), allNonPrivate.end());
    // 2. The flight scene root and the world.
    scene_ = handle_to<Scn_Scene>(parts_screen());
    world_ = handle_to<orv::Node3D>(parent());
    if (!world_.valid()) return;
    // 3-4. The fleet beside the flown plane.
    const orv::Value priv = g->get_airliner_key(g->plane_selected, "PRIVATE");
    const bool flown_private = priv.is_boolean() && priv.get<bool>();
    const FleetTraffic fleet = trim_fleet(g->fleetList, g->fleetRoutes, flown_private, g->arrayIDX);
    fleetList = fleet.slots;
    fleetRoutes = fleet.routes;
    // 5. Fleet planes, then the other airlines, then the icons.
    const FleetView view(g->data);
    int number = 0;
    for (size_t c = 0; c < fleetList.size(); ++c) {
        const std::optional<int64_t> model = view.plane_id_number(fleetList[c]);
        // The route list may be shorter than the slot list; -1 stands for the missing route.
        const int route = c < fleetRoutes.size() ? fleetRoutes[c] : -1;
        const orv::Value cap = model ? g->get_airliner_key(*model, "PASSGRCAPACITY") : orv::Value();
        const int passengers = draw_passengers(cap.is_number() ? cap.get<double>() : 5.0, g->rng);
        // Pushed before the slot can be skipped, so my_aiPssgrs keeps one entry per fleetList
        // entry. With slots {0, 5} and no route for the first, slot 5 still owns the second
        // number.
        my_aiPssgrs.push_back(passengers);
        if (!model || !g->_dataRoutes.at(route)) {
            orv::log_warn("traffic: fleet slot " + std::to_string(fleetList[c]) +
                          " has no plane or route; it stays");
            // The number moves on for a skipped slot too, so a fleet plane's name ends in its
            // position in fleetList.
            ++number;
            continue;
        }
        spawn(static_cast<int>(*model), route, player_airline_, passengers, false, number++);
    }
    // Taken from the untrimmed fleet, so the route of a flown fleet plane counts as taken as well.
    std::vector<int> taken = g->fleetRoutes;  // a copy: the shared list stays as it is
    const int others = other_count >= 0 ? other_count : draw_other_count(g->rng);
    // Models, routes and airlines are drawn for the whole group first, the passengers in the loop
    // after it; changing that order changes the traffic a given random state leads to. The test
    // for an empty model list also keeps the -1 of draw_model_position() from becoming an index.
    for (int i = 0; i < others && !allNonPrivate.empty(); ++i) {
        otherList.push_back(allNonPrivate[static_cast<size_t>(
            draw_model_position(static_cast<int>(allNonPrivate.size()), g->rng))]);
        otherRoutes.push_back(draw_route(taken, otherRoutesArray, g->rng));
        otherCpy.push_back(draw_airline(airlines, player_airline_, g->rng));
    }
    for (size_t i = 0; i < otherList.size(); ++i) {
        const orv::Value cap = g->get_airliner_key(otherList[i], "PASSGRCAPACITY");
        const int passengers = draw_passengers(cap.is_number() ? cap.get<double>() : 5.0, g->rng);
        other_aiPssgrs.push_back(passengers);
        // draw_route() gives -1 when the map has no route: the plane is left out, but its
        // passengers are already listed, so other_aiPssgrs stays parallel to otherList.
        if (otherRoutes[i] < 0) continue;
        spawn(otherList[i], otherRoutes[i], otherCpy[i], passengers, true, number++);
    }
    if (orv::Node* panel = map_panel()) {
        panel_ = panel->handle();
        typed_ = handle_to<orv::Node>(panel->find_node("PanelDest"));
        mapa_ = handle_to<MAPA>(panel->find_node("MAPA"));
    }
    build_icons();
    // 6-7. The player's destination and the traffic list.
    if (const Route* r = g->_dataRoutes.at(g->route_selected)) playerDestino = r->END;
    build_list();
    if (Scn_Scene* s = scene_.get())
        s->passaAI.connect(this, [this](const std::string& n) { set_aiDataBox(n); });
}

orv::Node* AIManager::parts_screen() const {
    if (!tree()) return nullptr;
    const orv::Node* root = tree()->root();
    // Climbs to the ancestor directly under the tree's root, so the answer does not depend on what
    // the tree calls its current scene.
    for (orv::Node* a = const_cast<AIManager*>(this); a; a = a->parent())
        if (a->parent() == root) return a;
    return nullptr;
}

// Adds one AI plane or nothing at all: a missing name, world, scene or pilot returns before any
// list is touched, so aiPlanes and ai_routes grow together.
void AIManager::spawn(int model, int route, int airline, int passengers, bool other, int number) {
    GameManager* g = gm(this);
    orv::Node3D* w = world_.get();
    const std::string name = plane_name(*g, model);
    if (name.empty() || !w) return;
    std::unique_ptr<orv::Node> scene = orv::instantiate_scene(kAircraftFolder + name + "/AI_" + name);
    auto* plane = dynamic_cast<FS_AI*>(scene.get());
    AIComander* pilot = plane ? plane->get_node_as<AIComander>("AIComander") : nullptr;
    if (!pilot) {
        orv::log_warn("traffic: no AI plane scene with a pilot for " + name);
        return;
    }
    // The pilot gets its route, passengers and airline before add_child(), so they are in place
    // when the plane enters the tree.
    pilot->local_route = route;
    pilot->pssgrs = passengers;
    pilot->cpy = airline;
    pilot->otherAI = other;
    // The number keeps two planes of one model apart, as in AI_X_0 and AI_X_3 for a model X.
    // cycleCam, remove_ai() and set_aiDataBox() know a plane by this name alone.
    const std::string node_name = "AI_" + name + "_" + std::to_string(number);
    scene->set_name(node_name);
    pilot->arvd.connect(this, [this, node_name] { remove_ai(node_name); });
    w->add_child(std::move(scene));
    if (Scn_Scene* s = scene_.get()) s->cycleCam.push_back(node_name);
    aiPlanes.push_back(plane->handle_as<FS_AI>());
    ai_routes.push_back(route);
}

void AIManager::build_icons() {
    orv::Node* map = nullptr;
    if (orv::Node* panel = map_panel())
        if (auto* mapa = dynamic_cast<MAPA*>(panel->find_node("MAPA"))) map = mapa->picture();
    for (size_t i = 0; i < aiPlanes.size(); ++i) {
        std::unique_ptr<orv::Node> icon = orv::instantiate_scene(scenes::kTrafficIcon);
        if (!icon || !map) {
            // An empty handle holds the place, so aiIcons[i] still belongs to aiPlanes[i];
            // refresh_icons() passes over it.
            aiIcons.emplace_back();
            continue;
        }
        icon->set_name("ai" + std::to_string(i));
        if (auto* ci = dynamic_cast<orv::CanvasItem*>(icon.get()))
            ci->set_modulate(orv::Color::from_hex(kIconTint));
        orv::Node* placed = map->add_child(std::move(icon));
        aiIcons.push_back(placed->handle());
    }
}

void AIManager::build_list() {
    GameManager* g = gm(this);
    orv::Node* lista = list();
    if (!lista) return;
    orv::Node* first = lista->find_child("1");
    if (first) {
        set_picture(first->get_node("HBox/image"), thumbnail_path(plane_name(*g, g->plane_selected)));
        set_text(first->get_node("HBox/dest"), "-> " + playerDestino);
        set_picture(first->get_node("HBox/logo"),
                    logo_path(player_airline_, static_cast<int>(g->_dataCompanies.cps().size())));
    }
    for (size_t i = 0; i < aiPlanes.size(); ++i) {
        std::unique_ptr<orv::Node> row = orv::instantiate_scene(scenes::kTrafficRow);
        if (!row) return;
        // Row 1 is the player's, so aiPlanes[0] gets row 2 and aiPlanes[4] row 6; refresh_list()
        // finds the rows by the same sum.
        row->set_name(std::to_string(i + 2));
        orv::Node* r = lista->add_child(std::move(row));
        const FS_AI* plane = aiPlanes[i].get();
        const AIComander* pilot = plane ? plane->get_node_as<AIComander>("AIComander") : nullptr;
        if (!plane || !pilot) continue;
        set_picture(r->get_node("HBox/image"), thumbnail_path(plane_name(*g, plane->planeID)));
        set_picture(r->get_node("HBox/logo"),
                    logo_path(pilot->cpy, static_cast<int>(g->_dataCompanies.cps().size())));
        const Place* to = g->get_to(ai_routes[i]);
        set_text(r->get_node("HBox/dest"), "-> " + (to ? to->CODE : pilot->destino));
        const std::optional<double> km = distance_km(i);
        // The first text is a number even below 2 km; ARRIVED can appear from the first
        // refresh_list() on.
        set_text(r->get_node("HBox/dist"), km ? distance_text(*km, false) : "");
    }
}

std::optional<double> AIManager::distance_km(size_t i) const {
    const GameManager* g = gm(this);
    const orv::Node3D* w = world_.get();
    const FS_AI* plane = i < aiPlanes.size() ? aiPlanes[i].get() : nullptr;
    if (!g || !w || !plane) return std::nullopt;
    const Place* to = g->get_to(ai_routes[i]);
    const auto* beacon = to ? w->get_node_as<orv::Node3D>("ADF/" + to->beacon_node()) : nullptr;
    if (!beacon) return std::nullopt;
    // Both points are taken in the world's own frame, so moving or turning the world node does not
    // alter the result, and the height is dropped. Points 200 units apart on the ground plane give
    // 200 * 15 / 1000 = 3 km.
    const glm::vec3 p = w->to_local(plane->global_position());
    const glm::vec3 b = w->to_local(beacon->global_position());
    return beacon_km({p.x, p.z}, {b.x, b.z});
}

void AIManager::refresh_list() {
    orv::Node* lista = list();
    if (!lista) return;
    for (size_t i = 0; i < aiPlanes.size(); ++i) {
        orv::Node* row = lista->find_child(std::to_string(i + 2));
        const std::optional<double> km = distance_km(i);
        // Without a distance the row keeps its last text.
        if (row && km) set_text(row->get_node("HBox/dist"), distance_text(*km, true));
    }
}

void AIManager::refresh_icons() {
    const orv::Node3D* w = world_.get();
    for (size_t i = 0; i < aiPlanes.size() && i < aiIcons.size(); ++i) {
        const FS_AI* plane = aiPlanes[i].get();
        auto* icon = class_cast<orv::Node2D>(aiIcons[i].get());
        if (!plane || !icon || !w) continue;
        const glm::vec3 p = w->to_local(plane->global_position());
        const MapIcon m = map_icon_for(p, attitude_degrees(plane->transform()).y);
        icon->position = m.position;
        icon->rotation_degrees = m.rotation_degrees;
    }
}

void AIManager::remove_ai(const std::string& node_name) {
    Scn_Scene* s = scene_.get();
    if (!s) return;
    // Only the camera cycle changes. The plane keeps its place in aiPlanes, otherwise the icons
    // and rows after it would shift by one. A name that is not in the cycle changes nothing.
    auto& cycle = s->cycleCam;
    cycle.erase(std::remove(cycle.begin(), cycle.end(), node_name), cycle.end());
}

void AIManager::set_aiDataBox(const std::string& node_name) {
    GameManager* g = gm(this);
    // Focus is taken from the pilots before it is given, so at most one holds it, and none does
    // when the name is not an AI plane's.
    for (const auto& h : aiPlanes)
        if (FS_AI* p = h.get())
            if (auto* pilot = p->get_node_as<AIComander>("AIComander")) pilot->onFocus = false;
    for (const auto& h : aiPlanes) {
        FS_AI* plane = h.get();
        auto* pilot = plane ? plane->get_node_as<AIComander>("AIComander") : nullptr;
        if (!pilot || plane->name() != node_name) continue;
        pilot->onFocus = true;
        Scn_Scene* s = scene_.get();
        orv::Node* box = s ? s->find_node("PanelAI") : nullptr;
        if (!box) return;
        const InfoBoxTexts t = info_box_texts(pilot->nome, pilot->pssgrs, pilot->destino,
                                              plane->flight().push, pilot->wp_number());
        set_text(box->get_node("VBox/HBox/VBox/LabelPlane"), t.plane);
        set_text(box->get_node("VBox/HBox/VBox/LabelPssgrs"), t.passengers);
        set_text(box->get_node("VBox/HBox/VBox/LabelTo"), t.to);
        set_text(box->get_node("VBox/HBox/VBox/LabelPush"), t.push);
        set_picture(box->get_node("VBox/HBox/Panel/lgotex"),
                    logo_path(pilot->cpy, g ? static_cast<int>(g->_dataCompanies.cps().size()) : 7));
        return;
    }
}

void AIManager::_physics_process(double delta) {
    Base::_physics_process(delta);
    if (!set_up_done_) return;
    orv::Node* panel = panel_.get();
    if (!panel) return;
    orv::Node* typed = typed_.get();
    if (is_shown(panel)) {
        set_can_go(typed, true);
        // Time counts only while the map is shown. The timer goes back to 0 rather than down by
        // kRefresh, so ticks of 0.2 s give a refresh on the third, at 0.6 s, and the extra 0.1 s
        // is dropped.
        icon_timer_ += delta;
        if (icon_timer_ > kRefresh) {
            refresh_icons();
            icon_timer_ = 0.0;
        }
        list_timer_ += delta;
        if (list_timer_ > kRefresh) {
            refresh_list();
            list_timer_ = 0.0;
        }
    } else {
        // With the map hidden, the destination text is cut to nothing and typing is held, so no
        // finished text is left standing for the next opening. The picture goes back to (0, 0),
        // written only when it has moved.
        if (auto* label = class_cast<orv::RichTextLabel>(typed)) label->set_visible_characters(0);
        set_can_go(typed, false);
        if (MAPA* mapa = mapa_.get())
            if (mapa->picture_position() != glm::vec2(0.0f)) mapa->set_picture_position({0.0f, 0.0f});
    }
}

}  // namespace orvanta
