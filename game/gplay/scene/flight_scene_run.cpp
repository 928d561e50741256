// Scn_Scene while the flight runs: the map icon and frame-rate label, the
// floating origin, the flight's input actions and buttons, the camera and
// traffic cycles, the exit, the crash and the message dispatch.
#include <optional>
#include <string>

#include "game/data/fleet.h"
#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/fx/ButtonStyle.h"
#include "game/gplay/cameras/orbit.h"
#include "game/gplay/hud/CheckList.h"
#include "game/gplay/hud/MSSG.h"
#include "game/gplay/hud/UIControl.h"
#include "game/gplay/map/MAPA.h"
#include "game/gplay/scene/Scn_Scene.h"
#include "game/gplay/scene/flight_scene_nodes.h"
#include "game/node_helpers.h"
#include "game/plane/parts/FS.h"
#include "game/text/screen_sound.h"
#include "orv/engine.h"
#include "orv/input.h"
#include "orv/log.h"
#include "orv/render/color.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene_tree.h"
#include "orv/ui/controls.h"
#include "orv/ui/gui.h"

namespace orvanta {

namespace {
constexpr const char* kStyleAtcOff = "Assets/UI/Styles/btn_normalF";
constexpr const char* kStyleAtcOn = "Assets/UI/Styles/btn_hoverC";
}  // namespace

// The qualifier is needed: inside the class the bare name finds this member, which hides the free
// function.
void Scn_Scene::keySound() { orvanta::keySound(this, game_random(this)); }

bool Scn_Scene::pad_connected() const {
    GameManager* g = gm(this);
    return g && !g->controllers.empty();
}

// Gives the pad a control to start from. Nothing happens without a connected controller, and with
// needs_using_ui set GameManager's usingUI must be on as well. A null node or one that is not a
// Control is ignored, so callers pass lookup results unchecked.
void Scn_Scene::focus_with_pad(orv::Node* control, bool needs_using_ui) {
    if (!pad_connected()) return;
    GameManager* g = gm(this);
    if (needs_using_ui && !(g && g->usingUI)) return;
    if (auto* c = dynamic_cast<orv::Control*>(control)) c->grab_focus();
}

// --- buttons ---------------------------------------------------------------------------

void Scn_Scene::connect(orv::Node* button, void (Scn_Scene::*handler)()) {
    // A missing node or one that is not a Button is skipped, so a layout lacking some of the
    // buttons still gets the others connected.
    auto* b = dynamic_cast<orv::Button*>(button);
    if (!b) return;
    b->pressed.connect(this, [this, handler] { (this->*handler)(); });
}

void Scn_Scene::connect_buttons() {
    connect(top_node("Quit"), &Scn_Scene::quit);
    connect(top_node("cam_btn"), &Scn_Scene::camera_cycle);
    connect(top_node("map_btn"), &Scn_Scene::map_toggle);
    connect(top_node("atc_btn"), &Scn_Scene::atc_toggle);
    connect(top_node("TIME_btn"), &Scn_Scene::time2X);
    connect(top_node("traffic_btn"), &Scn_Scene::traffic_button);
    // connect takes handlers without arguments, so manual_toggle and set_radio_compass are reached
    // through small wrappers that fix their argument.
    connect(top_node("info_btn"), &Scn_Scene::manual_toggle_click);
    connect(top_node("CoPilot_set"), &Scn_Scene::copilot_toggle);
    connect(top_node("Radiocompass"), &Scn_Scene::radio_compass_on);
    connect(top_node("Autonomous"), &Scn_Scene::radio_compass_off);
    connect(top_node("okay"), &Scn_Scene::keySound);
    connect(top_node("BtnReturn"), &Scn_Scene::return_to_menu);
    connect(find_node("Exit_Confirm"), &Scn_Scene::exit_confirm);
    connect(find_node("Exit_Cancel"), &Scn_Scene::exit_cancel);
    // The crash panel leaves the flight the way the exit panel does.
    connect(hud_node("CrashMenu"), &Scn_Scene::exit_confirm);
    if (orv::Node* t = traffic_.get()) connect(t->find_node("traffic_close"), &Scn_Scene::traffic_close);
    connect(controls_node("SK_btn"), &Scn_Scene::sk_toggle);
    connect(hud_node("btn_closeMap"), &Scn_Scene::close_map_click);
    connect(hud_node("btn_close"), &Scn_Scene::close_map);
    if (orv::Node* manual = hud_node("Panel_Manual"))
        connect(manual->find_node("btnClose"), &Scn_Scene::manual_toggle_click);
    // This button needs both edges instead of a click: the "water" action stays pressed for as
    // long as the button is held down.
    if (auto* water = dynamic_cast<orv::Button*>(controls_node("WATER_btn"))) {
        water->button_down.connect(this, [this] { water_button(true); });
        water->button_up.connect(this, [this] { water_button(false); });
    }
}

void Scn_Scene::water_button(bool down) {
    if (!tree()) return;
    if (down)
        tree()->input().action_press("water");
    else
        tree()->input().action_release("water");
}

// --- per frame -------------------------------------------------------------------------

void Scn_Scene::_process(double delta) {
    icon_clock_ += delta;
    // At most one placement happens per frame, and the clock restarts from zero, so any overshoot
    // past kMapIconPeriod is dropped instead of carried over.
    if (icon_clock_ > kMapIconPeriod) {
        place_map_icon();
        icon_clock_ = 0.0;
    }
    if (player_.valid())
        if (auto* label = dynamic_cast<orv::Label*>(debug_label_.get())) {
            const orv::Engine* e = orv::Engine::current();
            const long fps = e ? static_cast<long>(e->stats().fps) : 0;
            label->set_text(std::to_string(fps) + " FPS");
        }
}

void Scn_Scene::place_map_icon() {
    orv::Node3D* plane = player_.get();
    orv::Node3D* w = world.get();
    auto* map = dynamic_cast<MAPA*>(mapa_.get());
    if (!plane || !w || !map) return;
    // Relative to World, so the floating origin does not move the icon.
    map->place_plane(w->to_local(plane->global_position()), plane->rotation_degrees().y);
}

// --- physics: floating origin and the fly-by camera -------------------------------------

orv::Node3D* Scn_Scene::focus_plane() const {
    // The orbit rig's target wins over the player's plane. In the traffic view this is therefore
    // the AI plane, which both the floating origin and the check in quit() rely on.
    if (orbit* o = orbit_.get())
        if (orv::Node3D* p = o->player.get()) return p;
    return player_.get();
}

bool Scn_Scene::floating_origin() {
    orv::Node3D* f = focus_plane();
    orv::Node3D* w = world.get();
    if (!f || !w) return false;
    const glm::vec3 at = f->global_position();
    // The distance only decides whether to shift; the shift itself takes off the whole offset,
    // height included. With the default threshold of 2000, a plane at (2100, 300, 0) moves World
    // by (-2100, -300, 0).
    if (!needs_origin_shift(at, threshold)) return false;
    // The two signals bracket the jump: this one goes out before World moves, and its counterpart
    // is deferred so that it is emitted after this call has finished, not in the middle of the
    // move.
    desativaCollider.emit();
    w->set_global_position(w->global_position() - at);
    call_deferred([this] { ativaCollider.emit(); });
    return true;
}

void Scn_Scene::_physics_process(double) {
    // The shift comes first, so the camera and plane positions compared below are both read after
    // it.
    floating_origin();
    orv::Camera3D* fly = cam3.get();
    orv::Node3D* plane = player_.get();
    if (fly && plane && fly->is_current() &&
        glm::distance(fly->global_position(), plane->global_position()) > kPassByRedrawDistance)
        set_passBYCam();
}

void Scn_Scene::set_passBYCam() {
    orv::Camera3D* fly = cam3.get();
    orv::Node3D* plane = player_.get();
    if (!fly || !plane) return;
    // The spot is worked out from the plane's position and its local Z axis. The random part comes
    // from the scene's own stream, so each redraw advances rng_.
    const orv::Transform3D t = plane->global_transform();
    fly->set_global_position(
        passby_spot(t.origin, t.basis[2], [this](double a, double b) { return rng_.randf_range(a, b); }));
}

// --- input -------------------------------------------------------------------------------

void Scn_Scene::_input(orv::InputEvent& e) {
    // Actions fire on release. Presses and key repeats are dropped here, so holding a key does not
    // flip a toggle over and over. The tests below are independent, so one event bound to two
    // actions runs both.
    if (!tree() || e.pressed || e.echo) return;
    orv::Input& in = tree()->input();
    auto released = [&](const char* action) { return in.event_is_action(e, action); };
    if (released("cam")) camera_cycle();
    if (released("Map")) map_toggle();
    if (released("ui_cancel")) quit();
    if (released("Time")) time2X();
    if (released("info")) manual_toggle(false);
    if (released("ADF")) {
        if (UIControl* ui = ui_control_.get()) ui->adf_set();
    }
    if (released("CPilot")) copilot_toggle();
    if (released("cycleCam")) traffic_cycle();
}

// --- cameras -----------------------------------------------------------------------------

CamView Scn_Scene::current_view() const {
    // The cameras are asked in a fixed order and the first current one is the answer; None means
    // that no bound camera is current.
    if (cam1.valid() && cam1->is_current()) return CamView::Cockpit;
    if (cam2.valid() && cam2->is_current()) return CamView::Outside;
    if (cam3.valid() && cam3->is_current()) return CamView::FlyBy;
    return CamView::None;
}

void Scn_Scene::set_current(CamView view, float fov) {
    orv::Camera3D* cams[] = {cam1.get(), cam2.get(), cam3.get()};
    orv::Camera3D* on = view == CamView::Cockpit   ? cams[0]
                        : view == CamView::Outside ? cams[1]
                        : view == CamView::FlyBy   ? cams[2]
                                                   : nullptr;
    // A missing target leaves the present camera running, because the return comes before any
    // camera is cleared.
    if (!on) return;
    for (orv::Camera3D* c : cams)
        if (c && c != on) c->clear_current();
    on->make_current();
    // A fov of 0 keeps whatever the camera already has, which is how the cockpit and fly-by views
    // are selected.
    if (fov > 0.0f) on->fov = fov;
}

// Makes a plane the one in focus: focus_plane() reads the orbit target set here, so the floating
// origin follows the same plane from then on. A null plane changes nothing.
void Scn_Scene::follow(orv::Node3D* plane) {
    if (!plane) return;
    if (orbit* o = orbit_.get()) o->player = plane->handle_as<orv::Node3D>();
    // The sky dome and the clouds stay round the plane in focus; they keep
    // their own height.
    if (orv::Node3D* w = world.get())
        for (const char* name : {"Dome", "CloudsScene"})
            if (auto* n = dynamic_cast<orv::Node3D*>(w->find_child(name))) {
                // A node that accepts "player" is given the plane's name. Any other is moved once,
                // here, in x and z only: with the plane at (100, 50, 20), a node at height 5 goes
                // to (100, 5, 20).
                if (!n->set_property("player", plane->name())) {
                    const glm::vec3 at = plane->global_position();
                    n->set_global_position({at.x, n->global_position().y, at.z});
                }
            }
}

// Undoes the layer changes of traffic_cycle. Because it hides the traffic layer, it has to run
// before set_stable, which reads that layer's visibility.
void Scn_Scene::show_layers_for_player() {
    GameManager* g = gm(this);
    set_shown(top_.get(), true);
    set_shown(hud_.get(), true);
    if (g && g->mobile) set_shown(controls_.get(), true);
    set_shown(traffic_.get(), false);
}

void Scn_Scene::camera_cycle() {
    keySound();
    if (orv::Node3D* p = player_.get()) put_property(p->find_child("Sounds"), "canplay", true);
    set_shown(hud_node("PanelMap"), false);
    // After the traffic view the orbit rig still points at an AI plane, so the player's plane is
    // put back before the next camera is chosen.
    follow(player_.get());
    const CamView next = next_cam_view(current_view());
    if (next == CamView::FlyBy) {
        // The fly-by camera is placed before it becomes current, so the view does not open on its
        // previous spot.
        set_passBYCam();
        set_shown(lights_.get(), false);  // the lights would fill the fly-by view
    } else if (next == CamView::Cockpit) {
        set_shown(lights_.get(), true);
    }
    set_current(next, next == CamView::Outside ? kOutsideFov : 0.0f);
    show_layers_for_player();
    focus_with_pad(top_node("cam_btn"), true);
    // This comes last because it depends on the map panel and the traffic layer, both hidden
    // above.
    set_stable();
}

void Scn_Scene::map_toggle() {
    keySound();
    if (orv::Node3D* p = player_.get()) put_property(p->find_child("Sounds"), "canplay", true);
    orv::Node* panel = hud_node("PanelMap");
    // Read before the switch to the cockpit camera below, after which the answer would be lost.
    const bool outside = current_view() == CamView::Outside;
    if (is_shown(panel)) {
        set_shown(panel, false);
    } else {
        set_shown(panel, true);
        if (auto* map = dynamic_cast<MAPA*>(mapa_.get())) map->recenter();
    }
    // From the outside view the map ends up open whatever its state was: an open panel is hidden
    // above and shown again here. From the other views the call is a plain toggle. Either way the
    // cockpit camera takes over.
    if (outside) set_shown(panel, true);
    follow(player_.get());
    set_shown(lights_.get(), true);
    set_current(CamView::Cockpit);
    show_layers_for_player();
    focus_with_pad(hud_node("btn_close"), false);
    // The destination, typed from its first character.
    if (auto* dest = dynamic_cast<orv::RichTextLabel*>(hud_node("PanelDest"))) {
        dest->clear();
        dest->set_visible_characters(0);
        GameManager* g = gm(this);
        // Route and training flights are the ones with a destination to print; in the other modes,
        // or when get_to finds no place, the panel stays cleared.
        if (g && (kind_ == FlightKind::Route || kind_ == FlightKind::Training))
            if (const Place* to = g->get_to(g->route_selected)) {
                const glm::vec4 label = orv::Color::from_hex("#8ec07c"),
                                value = orv::Color::from_hex("#d9ff00");
                dest->append_text("Destination : ", label);
                dest->append_text(to->CODE + "\n", value);
                dest->append_text("ADF : ", label);
                dest->append_text(to->adf_text() + "\n", value);
                dest->append_text("Runway Course : ", label);
                dest->append_text(to->RWYCOURSE, value);
            }
    }
    set_stable();
}

void Scn_Scene::close_map_click() {
    keySound();
    set_shown(hud_node("PanelMap"), false);
    focus_with_pad(top_node("cam_btn"), true);
    set_stable();
}

void Scn_Scene::close_map() { set_shown(hud_node("PanelMap"), false); }

// Derives the plane's stabilize flag from what is on screen: with the co-pilot off, it is on while
// the traffic layer or the map panel is shown. With the co-pilot on it is cleared. Call it after
// the panels have changed, and note that it overwrites a value set by sk_toggle.
void Scn_Scene::set_stable() {
    GameManager* g = gm(this);
    FS* plane = RealPlane.get();
    if (!g || !plane) return;
    if (g->CoPilot_Mode)
        plane->stabilize = false;
    else
        plane->stabilize = is_shown(traffic_.get()) || is_shown(hud_node("PanelMap"));
}

void Scn_Scene::traffic_cycle() {
    GameManager* g = gm(this);
    if (g) g->aiOnFocus = true;
    keySound();
    if (orbit* o = orbit_.get()) o->cancheck = true;
    if (orv::Node3D* p = player_.get()) stop_sounds_under(p->find_child("Sounds"));
    // cycleCount holds the position to show next: it is brought into range here and raised by one
    // at the end, so the following call moves on. The subscript below relies on traffic_position
    // returning a valid index whenever the list has entries.
    cycleCount = traffic_position(cycleCount, static_cast<int>(cycleCam.size()));
    if (!cycleCam.empty()) {
        const std::string& name = cycleCam[static_cast<size_t>(cycleCount)];
        // The signal goes out even when World has no node of that name. In that case the camera
        // and the focus stay as they were, while the traffic layer is still shown.
        passaAI.emit(name);
        orv::Node3D* w = world.get();
        if (auto* ai = w ? dynamic_cast<orv::Node3D*>(w->find_child(name)) : nullptr) {
            follow(ai);
            set_current(CamView::Outside, kTrafficFov);
        }
    }
    set_shown(top_.get(), false);
    set_shown(hud_.get(), false);
    if (g && g->mobile) set_shown(controls_.get(), false);
    set_shown(traffic_.get(), true);
    ++cycleCount;
    if (pad_connected())
        if (auto* b = dynamic_cast<orv::Control*>(top_node("traffic_btn"))) b->grab_focus();
    set_stable();
}

// The traffic button looks at the traffic only when there is some; the
// action and the AI pilot run the cycle whatever the list holds.
void Scn_Scene::traffic_button() {
    // The size check belongs here and not in traffic_cycle, which with an empty list still swaps
    // the layers and updates the flags.
    if (!cycleCam.empty()) traffic_cycle();
}

void Scn_Scene::traffic_close() {
    keySound();
    // The traffic view uses the outside camera. Making the fly-by camera current first lets
    // camera_cycle take its step from there, and that call also restores the focus, the layers and
    // the stabilize flag.
    set_current(CamView::FlyBy);
    camera_cycle();
}

// --- co-pilot, ATC, speed, manual ----------------------------------------------------------

void Scn_Scene::copilot_toggle() {
    keySound();
    GameManager* g = gm(this);
    if (!g) return;
    FS* plane = RealPlane.get();
    // The plane counts as airborne once timer_onAir has passed 1.0; a missing FS counts as being
    // on the ground.
    const bool airborne = plane && plane->timer_onAir > 1.0;
    if (g->CoPilot_Mode) {
        // The flag changes before the message is sent, because _callMSSGcopilot looks at
        // CoPilot_Mode and may call this method again for message 6.
        g->CoPilot_Mode = false;
        _callMSSGcopilot(airborne ? "pass_pilot" : "cant");
    } else {
        g->CoPilot_Mode = true;
        if (airborne) {
            _callMSSGcopilot("pass_copilot");
            if (CheckList* cl = check_list.get()) cl->set_param("APON");
        } else {
            _callMSSGcopilot("cant");
        }
        // Whatever the pilot was holding at the handover is let go, so neither action stays
        // pressed under the co-pilot.
        tree()->input().action_release("up");
        tree()->input().action_release("down");
    }
}

void Scn_Scene::atc_toggle() {
    keySound();
    auto* btn = dynamic_cast<orv::Button*>(top_node("atc_btn"));
    // The atc flag also gates _callMSSG: while it is off, waypoint instructions are still noted
    // but do not reach the message box.
    if (atc) {
        atc = false;
        set_shown(hud_node("MSSGPanel"), false);
        _callMSSGcopilot("atcOFF");
        apply_button_style(btn, kStyleAtcOff);
    } else {
        atc = true;
        set_shown(hud_node("MSSGPanel"), true);
        _callMSSGcopilot("atcON");
        apply_button_style(btn, kStyleAtcOn);
    }
}

void Scn_Scene::time2X() {
    // A training flight ignores the speed button and the "Time" action altogether.
    if (kind_ == FlightKind::Training || !tree()) return;
    auto* label = dynamic_cast<orv::Button*>(top_node("TIME_btn"));
    if (timeSwitch == 0) {
        tree()->set_time_scale(2.0);
        if (label) label->set_text("2X");
        timeSwitch = 1;
    } else {
        // Going back uses the saved time scale instead of a fixed 1.0, so a speed chosen elsewhere
        // survives a round trip through 2X.
        tree()->set_time_scale(saved_time_scale());
        if (label) label->set_text("1X");
        timeSwitch = 0;
    }
}

void Scn_Scene::manual_toggle_click() { manual_toggle(true); }

void Scn_Scene::manual_toggle(bool click) {
    if (click) keySound();
    orv::Node* manual = hud_node("Panel_Manual");
    if (!manual) return;
    // Taken before the panel changes, since it decides both the new visibility and where the focus
    // goes: to the close button on opening, back to info_btn on closing.
    const bool open = !is_shown(manual);
    set_shown(manual, open);
    focus_with_pad(open ? manual->find_node("btnClose") : top_node("info_btn"), true);
}

void Scn_Scene::sk_toggle() {
    keySound();
    // The flag is flipped, not tied to the panel's state, and it holds only until the next
    // set_stable call works it out again.
    if (FS* plane = RealPlane.get()) plane->stabilize = !plane->stabilize;
    orv::Node* pad = controls_node("Panel-SK");
    const bool training = kind_ == FlightKind::Training;
    if (is_shown(pad)) {
        set_shown(pad, false);
        focus_with_pad(controls_node("SK_btn"), true);
    } else {
        set_shown(pad, true);
        focus_with_pad(controls_node("flpUP"), true);
        if (training) set_shown(top_node("PauseLabel"), false);
    }
    // The tutorial's step counter moves on; the tutorial panel reads it.
    if (training) put_property(hud_node("TuTorialPanel"), "subCounter", 1);
}

void Scn_Scene::set_radio_compass(bool on) {
    keySound();
    if (GameManager* g = gm(this)) g->RadioCompassMode = on;
    if (UIControl* ui = ui_control_.get()) ui->canCheck = true;
    // The map is held as a plain node here, so the flag goes through put_property, which copes
    // with a class that does not know the name.
    put_property(mapa_.get(), "canCheck", true);
}
void Scn_Scene::radio_compass_on() { set_radio_compass(true); }
void Scn_Scene::radio_compass_off() { set_radio_compass(false); }

// --- exit ----------------------------------------------------------------------------------

void Scn_Scene::quit() {
    keySound();
    orv::Node3D* f = focus_plane();
    // The exit panel opens only while the player's own plane is in focus. With the orbit rig on an
    // AI plane, or with no player plane at all, the request ends here and the tree is not paused.
    if (!f || f != player_.get()) return;  // not in the traffic view
    tree()->set_paused(true);
    orv::Node* panel = top_node("EXITPanel");
    if (!panel) panel = find_node("EXITPanel");
    set_shown(panel, true);
    if (pad_connected())
        if (auto* c = dynamic_cast<orv::Control*>(panel ? panel->find_node("Exit_Cancel") : nullptr))
            c->grab_focus();
}

void Scn_Scene::exit_confirm() {
    keySound();
    if (GameManager* g = gm(this)) g->default_();
    // The pause belongs to the tree and not to this scene, so it is lifted before the change;
    // otherwise the menu would start paused. After a crash nothing was paused by quit() and the
    // call has no effect.
    tree()->set_paused(false);
    tree()->change_scene(scenes::kMainMenu);
}

void Scn_Scene::exit_cancel() {
    keySound();
    orv::Node* panel = top_node("EXITPanel");
    if (!panel) panel = find_node("EXITPanel");
    set_shown(panel, false);
    tree()->set_paused(false);
    focus_with_pad(top_node("cam_btn"), true);
}

void Scn_Scene::return_to_menu() {
    keySound();
    if (GameManager* g = gm(this)) g->default_();
    tree()->change_scene(scenes::kMainMenu);
}

// --- crash -----------------------------------------------------------------------------------

void Scn_Scene::call_destruct(bool hitwater) {
    // Later impacts of the same crash stop here, so the XP and the wear are charged once per
    // scene.
    if (destroyCalled) return;
    destroyCalled = true;
    // set_current clears the cockpit camera too, but it returns early when the outside camera is
    // missing; clearing it here covers that case.
    if (orv::Camera3D* c = cam1.get()) c->clear_current();
    set_current(CamView::Outside, kCrashFov);
    if (orv::Node3D* w = world.get()) {
        auto* effect = dynamic_cast<orv::Node3D*>(w->get_node(hitwater ? "source/Splash" : "source/BRND"));
        if (effect)
            effect->show();
        else
            orv::log_warn(std::string("flight scene: no crash effect ") +
                          (hitwater ? "source/Splash" : "source/BRND"));
    }
    set_shown(hud_node("OHNOPanel"), true);
    focus_with_pad(hud_node("CrashMenu"), false);
    GameManager* g = gm(this);
    // A fire-fighting crash shows the effect and the panel but costs neither condition nor XP.
    if (!g || kind_ == FlightKind::FireFight) return;
    // The flown plane's slot loses condition, the same slot the failures
    // were drawn from; a flight without one costs only the XP.
    const std::optional<int> slot =
        flown_slot(g->data, g->fleetList, g->playerinFleet, g->arrayIDX, g->plane_selected);
    // The slot is tested before it is dereferenced, so a flight without one goes straight to the
    // log line.
    if (!slot || !apply_crash_wear_to_slot(g->data, *slot))
        orv::log_info("flight scene: the flown aircraft " + std::to_string(g->plane_selected) +
                      " has no fleet slot with conditions; no condition lost");
    g->addXP(-10, true);
}

CheckListLink* Scn_Scene::check_list_link() { return check_list.get(); }

// --- messages ----------------------------------------------------------------------------------

void Scn_Scene::_callMSSG(bool norm_wp, double angle, double alt) {
    GameManager* g = gm(this);
    // The instruction is recorded before the ATC check, so with ATC off angulo and wp_mssg still
    // change, while course, the message box and the cockpit entries do not.
    angulo = angle;
    wp_mssg = true;
    if (g) g->usaTimer = false;
    if (!atc) return;
    if (MSSG* box = mssg_.get()) box->_call_mssg(angle, alt);
    // Only a normal waypoint moves the course; other messages leave the previous one in place.
    if (norm_wp) course = angle;
    if (cp_doing_NAV) {
        if (UIControl* ui = ui_control_.get()) {
            // The co-pilot's entry goes the way of a manual one: both texts are filled in first
            // and accept() then takes them together. An angle of 270 and an altitude of 3000 are
            // entered as whole-number text.
            ui->hdgString = whole_number_text(angle);
            ui->altString = whole_number_text(alt);
            ui->accept();
        }
    }
}

void Scn_Scene::_callMSSGcopilot(const std::string& type) {
    GameManager* g = gm(this);
    if (g) g->usaTimer = true;
    // Any co-pilot message ends the wait for a waypoint answer, even one whose type is unknown and
    // gets number 0.
    wp_mssg = false;
    const int n = copilot_message_number(type);
    if (n == 0) return;
    // Twenty kilometres out the pilot takes the plane back first.
    if (n == 6 && g && g->CoPilot_Mode) copilot_toggle();
    if (g) g->usaTimer = true;
    wp_mssg = false;
    if (MSSG* box = mssg_.get()) box->call_copilot(n);
}

}  // namespace orvanta
