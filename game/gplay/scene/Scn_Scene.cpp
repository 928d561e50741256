// Scn_Scene: set-up of a flight scene. The run-time half (updates, input,
// cameras, crash, messages) is in flight_scene_run.cpp.
#include "game/gplay/scene/Scn_Scene.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/gplay/cameras/PassByCam.h"
#include "game/gplay/cameras/orbit.h"
#include "game/gplay/hud/CheckList.h"
#include "game/gplay/hud/MSSG.h"
#include "game/gplay/hud/UIControl.h"
#include "game/gplay/map/MAPA.h"
#include "game/gplay/scene/flight_scene_nodes.h"
#include "game/managers/playList.h"
#include "game/managers/world.h"
#include "game/managers/world_maps.h"
#include "game/node_helpers.h"
#include "game/plane/parts/FS.h"
#include "orv/log.h"
#include "orv/os.h"
#include "orv/properties.h"
#include "orv/render/color.h"
#include "orv/resource.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene_file.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"

namespace orvanta {

namespace {

constexpr const char* kWorldPath = "ViewportContainer/Viewport/World";
constexpr const char* kAircraftFolder = "Assets/Fabs/Airliners/";
constexpr const char* kWaypointScene = scenes::kWaypoint;
constexpr const char* kCircuitScene = scenes::kFirstCircuit;
constexpr float kPlaneScale = 0.15f;

// The aircraft scene with the flight model on its root. A scene file that
// does not name a script on its root yet gets the flight model here, so an
// aircraft can be flown whatever state its scene file is in.
std::unique_ptr<orv::Node> instantiate_flown_plane(const std::string& path) {
    auto packed = orv::resources().load<orv::PackedScene>(path);
    if (!packed) return nullptr;
    const orv::Value& data = packed->data();
    if (data.is_object() && data.contains("script")) return packed->instantiate();
    orv::Value with_model = data;
    with_model["script"] = "FS";
    auto patched = orv::PackedScene::from_text(with_model.dump(), path);
    return patched ? patched->instantiate() : nullptr;
}

// The transform of `n` relative to `frame` (both in the same tree).
orv::Transform3D relative_to(const orv::Node3D* frame, const orv::Node3D* n) {
    return frame->global_transform().affine_inverse() * n->global_transform();
}

}  // namespace

Scn_Scene::Scn_Scene() = default;
Scn_Scene::~Scn_Scene() = default;

orv::Node* Scn_Scene::hud_node(std::string_view name) const {
    orv::Node* h = hud_.get();
    return h ? h->find_node(name) : nullptr;
}
orv::Node* Scn_Scene::top_node(std::string_view name) const {
    orv::Node* t = top_.get();
    return t ? t->find_node(name) : nullptr;
}
orv::Node* Scn_Scene::controls_node(std::string_view name) const {
    orv::Node* c = controls_.get();
    return c ? c->find_node(name) : nullptr;
}

void Scn_Scene::note_once(const std::string& what) {
    if (std::find(noted_.begin(), noted_.end(), what) != noted_.end()) return;
    noted_.push_back(what);
    orv::log_info("flight scene: " + what);
}

const orv::PropertyTable<orv::Node>& Scn_Scene::properties() const {
    using P = orv::Props<Scn_Scene>;
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("threshold", &Scn_Scene::threshold),
                                 // Seeds the scene's random stream; reads back the seed last given.
                                 P::make(
                                     "seed", [](const Scn_Scene& s) { return s.seed_; },
                                     [](Scn_Scene& s, const orv::Value& v) {
                                         if (!v.is_number_integer()) return false;
                                         s.seed_ = v.get<int64_t>();
                                         s.rng_.seed(static_cast<uint64_t>(s.seed_));
                                         s.seed_given_ = true;
                                         return true;
                                     }),
                             });
    return table;
}

double Scn_Scene::saved_time_scale() const {
    GameManager* g = gm(this);
    if (!g || !g->data.is_object()) return 1.1;
    auto o = g->data.find("options");
    if (o == g->data.end() || !o->is_object()) return 1.1;
    auto t = o->find("timeScale");
    return t != o->end() && t->is_number() && t->get<double>() > 0 ? t->get<double>() : 1.1;
}

// --- set-up ----------------------------------------------------------------------------

void Scn_Scene::_ready() {
    GameManager* g = gm(this);
    if (!seed_given_ && g) rng_.seed(static_cast<uint64_t>(g->rng.randi_range(0, INT64_MAX)));
    world = handle_to<orv::Node3D>(get_node(kWorldPath));
    if (!world.valid()) world = handle_to<orv::Node3D>(find_node("World"));
    hud_ = handle_to<orv::Node>(find_child("HUD"));
    top_ = handle_to<orv::Node>(find_child("CanvasTop"));
    traffic_ = handle_to<orv::Node>(find_child("CanvasAI"));
    controls_ = handle_to<orv::Node>(find_child("ControlsUI"));
    ui_control_ = handle_to<UIControl>(top_node("UIControl"));
    mssg_ = handle_to<MSSG>(hud_node("MSSG"));
    check_list = handle_to<CheckList>(hud_node("CheckList"));
    mapa_ = handle_to<orv::Node>(hud_node("MAPA"));
    if (orv::Node* m = mapa_.get()) plane_icon_ = handle_to<orv::Node>(m->find_node("PlaneIcon"));
    debug_label_ = handle_to<orv::Node>(hud_node("Debug"));
    if (!world.valid()) orv::log_error("flight scene: no World in " + name());
    if (!g) {
        orv::log_error("flight scene: no GameManager; the flight is not set up");
        return;
    }
    kind_ = flight_kind(g->mode_flags());
    connect_buttons();
    developer_button();

    // 1. A cargo flight starts with no beacon tuned.
    if (kind_ == FlightKind::Cargo) {
        g->adf = {};
        g->adfPosition = {0.0f, 0.0f};
    }
    // 2-12. The cockpit interface for the mode.
    shape_for_mode(kind_);
    // 13-14. The plane, the circuit and the waypoint triggers.
    instancia();
    waypoints();
    // 15. The map reports the route length on its first frame.
    if (auto* map = dynamic_cast<MAPA*>(mapa_.get())) map->ddist.connect(this, &Scn_Scene::_got_dist);
    // 16-17. Cameras and the map icon.
    bind_nodes();
    place_map_icon();
    // 18. The navigation values carried into the flight.
    set_nav();
    // 19. Terrain pictures of the two older maps.
    getTextures();
    // 20. Pad buttons must not press a HUD control.
    if (auto* sink = dynamic_cast<orv::Control*>(hud_node("BtnNada"))) sink->grab_focus();
    // 21. The next music track.
    change_music();
}

void Scn_Scene::shape_for_mode(FlightKind kind) {
    GameManager* g = gm(this);
    const bool phone = g->mobile;
    // 2. Water button (phones) and crew chat.
    orv::Node* water = controls_node("WATER_btn");
    orv::Node* crew = hud_node("Crew");
    // 3. Fire-fighting shows the water and the radar and hides the check list.
    if (kind == FlightKind::FireFight) {
        set_shown(water, true);
        set_shown(crew, false);
        set_shown(hud_node("rdr"), true);
        set_shown(check_list.get(), false);
        set_shown(top_node("hud_btn"), false);
    } else {
        set_shown(water, false);
    }
    // 4. No ATC messages in this flight.
    if (!g->ATCMode) {
        atc = false;
        set_shown(top_node("atc_btn"), false);
    }
    // 5. The game speed of the options.
    tree()->set_time_scale(saved_time_scale());
    // 6-7.
    set_shown(traffic_.get(), false);
    set_shown(hud_node("PanelMap"), false);
    if (kind != FlightKind::Training) set_shown(hud_node("InfoCargo"), false);
    // 8. A flight scene runs.
    g->currentSCN = 2;
    g->finalLeg = false;
    // 9.
    set_shown(hud_node("readyscreen"), true);
    set_shown(top_node("EXITPanel"), false);
    if (!top_node("EXITPanel")) set_shown(find_node("EXITPanel"), false);
    set_shown(hud_node("OHNOPanel"), false);
    // 10. PC or phone layout.
    auto* screen = dynamic_cast<orv::Control*>(hud_node("Screen"));
    set_shown(controls_.get(), phone);
    if (!phone) {
        set_shown(controls_node("SK_btn"), false);
        if (screen) screen->stretch_ratio = 0.8f;
    } else {
        if (screen) screen->stretch_ratio = 1.2f;
        set_safe_Area();
    }
    // 11.
    if (kind == FlightKind::Route || kind == FlightKind::Training) set_shown(top_node("map_btn"), true);
    // 12. No crew in the free modes.
    if (is_free_kind(kind)) {
        for (const char* b : {"CP_btn", "STWS_btn"})
            if (auto* btn = dynamic_cast<orv::Button*>(hud_node(b))) btn->set_disabled(true);
        for (const char* group : {"COPILOT", "STEWARDESSES"})
            for (orv::Node* n : tree()->nodes_in_group(group))
                if (is_ancestor_of(n)) set_alpha(n, 0.0f);
        if (kind == FlightKind::Free || kind == FlightKind::Cargo) {
            set_shown(top_node("hud_btn"), false);
            set_alpha(check_list.get(), 0.0f);
            set_shown(screen, true);
            set_shown(hud_node("LabelControls"), false);
            set_shown(hud_node("LabelDistance"), true);
            if (kind == FlightKind::Cargo) setCargo();
        }
    }
}

void Scn_Scene::instancia() {
    GameManager* g = gm(this);
    orv::Node3D* w = world.get();
    if (!g || !w) return;
    // 1-2. The flown plane's scene, named by the aircraft record.
    const orv::Value name_v = g->get_airliner_key(g->plane_selected, "NAME");
    if (!name_v.is_string()) {
        orv::log_error("flight scene: no aircraft record for plane " + std::to_string(g->plane_selected));
        return;
    }
    const std::string plane_name = name_v.get<std::string>();
    const std::string folder = kAircraftFolder + plane_name;
    std::unique_ptr<orv::Node> scene = instantiate_flown_plane(folder + "/" + plane_name);
    if (!dynamic_cast<orv::Node3D*>(scene.get())) {
        orv::log_error("flight scene: no 3D plane scene for " + plane_name);
        return;
    }
    // 3. The start airport's placement node.
    const Route* route = g->_dataRoutes.at(g->route_selected);
    orv::Node3D* instancer = nullptr;
    if (route) instancer = w->get_node_as<orv::Node3D>(route->START + "/INSTANCER");
    if (!instancer) {
        // A route of another map (a free flight opened without a route of this
        // one): start at this world's first airport rather than nowhere.
        const WorldMap* map = find_world_map(name());
        for (size_t i = 0; map && !instancer && i < map->airports.size(); ++i)
            instancer = w->get_node_as<orv::Node3D>(map->airports[i] + "/INSTANCER");
        orv::log_warn(
            "flight scene: route " + std::to_string(g->route_selected) + " does not start in " + name() +
            (instancer ? "; the plane starts at " + instancer->parent()->name() : "; no start airport"));
    }
    if (!instancer) return;
    auto* plane3d = static_cast<orv::Node3D*>(scene.get());
    scene->set_name("player");
    double escala = 1.0;
    if (auto* fs = dynamic_cast<FS*>(scene.get())) escala = fs->escala;
    orv::Transform3D t = relative_to(w, instancer);
    t.basis = orv::orthonormalized(t.basis) * static_cast<float>(kPlaneScale * escala);
    plane3d->set_transform(t);
    if (orv::Node* old = w->find_child("player")) {
        w->remove_child(old);
    }
    auto* placed = static_cast<orv::Node3D*>(w->add_child(std::move(scene)));
    player_ = placed->handle_as<orv::Node3D>();
    RealPlane = placed->handle_as<FS>();
    target = RealPlane;
    if (!RealPlane.valid())
        orv::log_error("flight scene: " + plane_name + " has no flight model on its root");

    // 4. Everyone who waits for the plane may look for it now.
    if (auto* ws = dynamic_cast<orvanta::world*>(w)) ws->canfind = true;
    if (auto* pb = dynamic_cast<PassByCam*>(w->find_child("PassByCam"))) pb->canfind = true;
    put_property(hud_node("readyscreen"), "canfind", true);
    canfind = true;

    // 5. The airline's livery on an airliner.
    const orv::Value priv = g->get_airliner_key(g->plane_selected, "PRIVATE");
    const bool is_private = priv.is_boolean() ? priv.get<bool>() : false;
    if (!is_private) {
        int company = 0;
        if (g->data.is_object() && g->data.contains("company_ID"))
            orv::value_to_int(g->data["company_ID"], company);
        const std::string livery = folder + "/texture/" + std::to_string(company) + ".jpg";
        auto* model = placed->get_node_as<orv::MeshInstance3D>("CG/body/Model");
        if (!model || !model->material()) {
            orv::log_warn("flight scene: " + plane_name + " has no CG/body/Model material for its livery");
        } else {
            // The body's parts share one material with the AI twins of the same
            // aircraft: this plane takes a copy of its own, given to every part
            // of its body that uses it.
            const orv::Material3DPtr shared = model->material();
            orv::Material3DPtr own = shared->duplicate();
            bool painted = own->set_property("albedo_texture", livery);
            painted = own->set_property("emission_texture", livery) && painted;
            if (!painted) orv::log_warn("flight scene: no livery picture " + livery);
            std::vector<orv::Node*> stack{model->parent()};
            while (!stack.empty()) {
                orv::Node* n = stack.back();
                stack.pop_back();
                if (auto* mi = dynamic_cast<orv::MeshInstance3D*>(n); mi && mi->material() == shared)
                    mi->set_material(own);
                for (const auto& c : n->children()) stack.push_back(c.get());
            }
        }
    }
    // 6. The training circuit of a follow-path flight.
    if (kind_ == FlightKind::FollowPath) instanciaCircuito(instancer);
}

void Scn_Scene::instanciaCircuito(orv::Node3D* instancer) {
    GameManager* g = gm(this);
    orv::Node3D* w = world.get();
    if (!g || !w || !instancer) return;
    int stored = 0;
    if (g->data.is_object() && g->data.contains("player") && g->data["player"].is_object() &&
        g->data["player"].contains("circuit"))
        orv::value_to_int(g->data["player"]["circuit"], stored);
    const int next = next_circuit(stored, g->qtty_of_circuits);
    if (g->data.is_object()) {
        g->data["player"]["circuit"] = next;
        g->save_game();
    }
    // Whatever the counter says, the first circuit is the one flown.
    std::unique_ptr<orv::Node> circuit = orv::instantiate_scene(kCircuitScene);
    auto* c3d = dynamic_cast<orv::Node3D*>(circuit.get());
    if (!c3d) {
        note_once(std::string("no circuit scene ") + kCircuitScene);
        return;
    }
    c3d->set_transform(relative_to(w, instancer));
    w->add_child(std::move(circuit));
}

void Scn_Scene::waypoints() {
    GameManager* g = gm(this);
    orv::Node3D* w = world.get();
    if (!g || !w) return;
    const Route* route = g->_dataRoutes.at(g->route_selected);
    if (!route) return;
    for (size_t i = 0; i < route->WAYPOINTS.size(); ++i) {
        std::unique_ptr<orv::Node> wp = orv::instantiate_scene(kWaypointScene);
        auto* wp3d = dynamic_cast<orv::Node3D*>(wp.get());
        if (!wp3d) return;  // logged by the loader
        wp3d->set_position(glm::vec3(route->WAYPOINTS[i]));
        put_property(wp3d, "wpNumber", static_cast<int64_t>(i));
        w->add_child(std::move(wp));
    }
}

void Scn_Scene::setCargo() {
    orv::Node3D* w = world.get();
    CargoDraw d = draw_cargo([this](double a, double b) { return rng_.randf_range(a, b); });
    adfCargo = d.runway;
    double heading = 0.0;
    if (auto* rny = w ? w->get_node_as<orv::Node3D>("CargoRNWS/" + std::to_string(d.runway)) : nullptr)
        heading = cargo_runway_heading(rny->rotation_degrees().y);
    else
        orv::log_warn("flight scene: no cargo runway " + std::to_string(d.runway));
    set_shown(hud_node("InfoCargo"), true);
    auto* box = dynamic_cast<orv::RichTextLabel*>(hud_node("Cargo"));
    if (!box) return;
    const glm::vec4 label = orv::Color::from_hex("#553200"), value = orv::Color::from_hex("#003755");
    box->clear();
    box->append_text("Destination:\n", label);
    box->append_text("ADF: ", label);
    box->append_text(d.beacon_text + "\n", value);
    box->append_text("RNY: ", label);
    box->append_text(whole_number_text(heading), value);
}

namespace {

// The left inset of the phone's safe area in the 1920-wide design space the
// HUD is laid out in; the profile gives it in window pixels.
float safe_left_inset() {
    const orv::SafeArea area = orv::os().profile().safe_area;
    if (area.x <= 0) return 0.0f;
    int w = 0, h = 0;
    orv::os().window_size(w, h);
    return w > 0 ? area.x * orv::kDesignWidth / static_cast<float>(w) : static_cast<float>(area.x);
}

constexpr float kSafeMargin = 8.0f;  // design pixels kept between the safe edge and a moved control

// Moves a row of controls right by the same amount, so that the first one
// starts a margin inside the safe edge; the last one gives up that much of
// its width when `keep_right` is set (its right edge stays).
void clear_inset(std::initializer_list<orv::Node*> row, float inset, bool keep_right) {
    auto* first = row.size() ? dynamic_cast<orv::Control*>(*row.begin()) : nullptr;
    if (!first) return;
    const float shift = inset + kSafeMargin - first->global_position().x;
    if (shift <= 0.0f) return;
    orv::Control* last = nullptr;
    for (orv::Node* n : row)
        if (auto* c = dynamic_cast<orv::Control*>(n)) {
            c->set_position({c->position().x + shift, c->position().y});
            last = c;
        }
    if (keep_right && last) last->set_size({std::max(0.0f, last->size().x - shift), last->size().y});
}

}  // namespace

void Scn_Scene::set_safe_Area() {
    const float L = safe_left_inset();
    if (L <= 0.0f) return;
    auto* route = dynamic_cast<orv::Control*>(hud_node("Route"));
    if (!route) return;
    const float x = route->position().x, w = route->size().x;
    // The check lists, with the list's title and rule over them.
    orv::Node* list = route->parent();
    for (orv::Node* n :
         {hud_node("Route"), hud_node("Circuit"), hud_node("Training"),
          list ? list->find_child("Title") : nullptr, list ? list->find_child("Rule") : nullptr})
        if (auto* c = dynamic_cast<orv::Control*>(n)) {
            c->set_position({L, c->position().y});
            c->set_size({w - (L - x), c->size().y});
        }
    // The other texts of the left column and the phone's controls at the
    // left edge clear the notch as well.
    if (orv::Node* column = hud_.valid() ? hud_->get_node("ContainerPOS/VBox/HBox/VBoxL") : nullptr) {
        clear_inset({column->get_node("Screen/HBox/Panel/VBox")}, L, true);
        clear_inset({column->get_node("adf_hint/Tag"), column->get_node("adf_hint/Hint")}, L, true);
        clear_inset({column->get_node("adf_ui/Tag")}, L, false);
    }
    if (hud_.valid()) clear_inset({hud_->get_node("ContainerPOS/Debug")}, L, false);  // the frame rate
    for (const char* pad : {"SK_btn", "Panel-SK"}) clear_inset({controls_node(pad)}, L, false);
    // The top bar's buttons left of the mode switches move along; there is room before them.
    if (orv::Node* bar = top_node("TopBar")) {
        std::vector<orv::Control*> left_group;
        for (const char* b : {"Quit", "cam_btn", "map_btn", "adf_set", "atc_btn", "TIME_btn", "traffic_btn",
                              "info_btn", "CoPilot_set", "ppl_btn", "music_btn", "hud_btn", "dev_btn"})
            if (auto* c = dynamic_cast<orv::Control*>(bar->find_child(b))) left_group.push_back(c);
        if (!left_group.empty()) {
            const float shift = L + kSafeMargin - left_group.front()->global_position().x;
            if (shift > 0.0f)
                for (orv::Control* c : left_group)
                    c->set_position({c->position().x + shift, c->position().y});
        }
    }
}

void Scn_Scene::set_nav() {
    if (UIControl* ui = ui_control_.get())
        ui->accept();
    else
        note_once("no NAV keypad (CanvasTop/UIControl); the carried-in navigation is not committed");
}

void Scn_Scene::getTextures() {
    struct Look {
        const char* map;
        const char* sand;
        const char* grass;
        const char* rock;
    };
    static constexpr Look kLooks[] = {
        {"Scena2", "Assets/texturas/Albedo/Dirt_Wall_older3.png", "Assets/texturas/Albedo/Noise.jpg",
         "Assets/texturas/Albedo/Dirt_Wall_older.jpg"},
        {"Scena3", "Assets/texturas/Albedo/Dirt_Wall_oldeiuiur.jpg", "Assets/texturas/Albedo/GrassPlain2.png",
         "Assets/texturas/Albedo/Dirt_Wall_older.jpg"},
    };
    static constexpr const char* kMaterials[] = {
        "Assets/3dModels/Cities/materials/Cities2",   "Assets/3dModels/Cities/materials/Cities2B",
        "Assets/3dModels/Cities/materials/Cities",    "Assets/Materials/T_Terrain/Costa",
        "Assets/Materials/T_Terrain/Mountains_Duplo", "Assets/Materials/T_Terrain/Mountains_Diagonal",
        "Assets/Materials/T_Terrain/Mountains_Huge",
    };
    const Look* look = nullptr;
    for (const Look& l : kLooks)
        if (name() == l.map) look = &l;
    if (!look) return;
    for (const char* path : kMaterials) {
        auto m = std::dynamic_pointer_cast<orv::ShaderMaterial3D>(orv::Material3D::load(path));
        if (!m) {
            note_once(std::string("no terrain material ") + path);
            continue;
        }
        const std::pair<const char*, const char*> pictures[] = {
            {"texture_sand", look->sand}, {"texture_grass", look->grass}, {"texture_rock", look->rock}};
        for (const auto& [uniform, picture] : pictures)
            if (!m->set_uniform_value(uniform, orv::Value{{"texture", picture}}))
                note_once(std::string("no terrain picture ") + picture);
    }
}

void Scn_Scene::bind_nodes() {
    orv::Node3D* w = world.get();
    if (!w) return;
    cam1 = handle_to<orv::Camera3D>(w->get_node("player/CG/Camera"));
    if (!cam1.valid()) cam1 = handle_to<orv::Camera3D>(w->get_node("player/CG/camera"));
    orbit_rig_ = handle_to<orv::Node3D>(w->find_child("orbit"));
    orbit_ = handle_to<orbit>(w->find_child("orbit"));
    cam2 = handle_to<orv::Camera3D>(w->get_node("orbit/gear/Camera"));
    if (!cam2.valid())
        cam2 = handle_to<orv::Camera3D>(orbit_rig_.valid() ? orbit_rig_->find_by_class("Camera3D") : nullptr);
    cam3 = handle_to<orv::Camera3D>(w->find_child("PassByCam"));
    lights_ = handle_to<orv::Node3D>(w->get_node("player/CG/lights"));
    if (!cam1.valid()) note_once("no cockpit camera player/CG/Camera");
    if (!cam2.valid()) note_once("no outside camera orbit/gear/Camera");
    if (!cam3.valid()) note_once("no fly-by camera PassByCam");
    if (!orbit_.valid()) note_once("the orbit rig has no orbit script; the player's plane is the focus");
}

// The developer button and the frame-rate overlay are tools for developers:
// the shipped game takes the button out of the scene and leaves the overlay hidden.
void Scn_Scene::developer_button() {
    GameManager* g = gm(this);
    const bool developer = g && g->developer;
    set_shown(hud_node("DebugOverlay"), developer);
    orv::Node* btn = top_node("dev_btn");
    if (!btn) return;
    if (developer) {
        set_shown(btn, true);
        connect(btn, &Scn_Scene::dev_arrive);
    } else if (orv::Node* parent = btn->parent()) {
        parent->remove_child(btn);
    }
}

void Scn_Scene::dev_arrive() {
    if (GameManager* g = gm(this)) g->arrived = true;
}

void Scn_Scene::change_music() {
    if (auto* music = dynamic_cast<playList*>(tree()->global("BgMusic"))) music->changeMusic();
}

}  // namespace orvanta
