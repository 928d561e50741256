#pragma once
// Scn_Scene: the script on the root of every flight scene. It sets the flight
// up (cockpit interface shaped for the flight mode, the player's plane placed
// at the start airport, waypoint triggers, cameras bound, the carried-in
// navigation committed), keeps the plane in focus near the world origin,
// answers the flight's input actions and the HUD's buttons, cycles the
// cameras and the traffic view, handles the crash and dispatches the ATC and
// co-pilot messages into the cockpit's message box.
//
// The set-up is in Scn_Scene.cpp, the run-time half in flight_scene_run.cpp;
// the rules without nodes are in flight_scene_rules.h.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/rng.h"
#include "game/gplay/scene/rules/flight_scene_rules.h"
#include "game/plane/model/flight_links.h"
#include "orv/handle.h"
#include "orv/signal.h"
#include "orv/ui/control.h"

namespace orv {
class Button;
class CanvasLayer;
class Camera3D;
class Node3D;
}  // namespace orv

namespace orvanta {

class CheckList;
class FS;
class GameManager;
class MSSG;
class UIControl;
class orbit;

class Scn_Scene : public orv::Control, public FlightSceneLink {
    ORV_CLASS(Scn_Scene, orv::Control)
public:
    Scn_Scene();
    ~Scn_Scene() override;

    // Nodes bound at set-up.
    orv::Handle<orv::Node3D> world;
    orv::Handle<FS> RealPlane, target;
    orv::Handle<orv::Camera3D> cam1, cam2, cam3;  // cockpit, outside orbit, fly-by
    orv::Handle<CheckList> check_list;

    double threshold = 2000.0;  // distance from the origin beyond which the world is shifted
    bool atc = true;
    std::vector<std::string> cycleCam;  // AI planes the traffic camera cycles through
    int cycleCount = 0;
    int timeSwitch = 0;
    bool wp_mssg = false;       // an ATC waypoint instruction waits for the pilot
    bool cp_doing_NAV = false;  // the co-pilot enters ATC instructions himself
    double angulo = 0.0, course = 0.0;
    bool destroyCalled = false;
    bool canCall2 = true;
    bool usingVStick = false;
    double adfCargo = 0.0;
    double distancia = 0.0;
    bool canfind = false;

    // The traffic view moved to the AI plane of that node name.
    orv::Signal<std::string> passaAI;

    // Operations other scripts call.
    void keySound();
    void time2X();
    void set_stable();
    void camera_cycle();            // camera button and the "cam" action
    void traffic_cycle() override;  // the "cycleCam" action and the AI pilot
    void traffic_button();          // traffic_btn: the cycle, only while cycleCam holds a plane
    void map_toggle();              // map button and the "Map" action
    void copilot_toggle();          // co-pilot button and the "CPilot" action

    // Set-up pieces (the set-up runs them in its order; tests call them too).
    void instancia();
    void instanciaCircuito(orv::Node3D* instancer);
    void waypoints();
    void setCargo();
    void set_safe_Area();
    void set_nav();
    void getTextures();
    // The in-flight map's route-length report.
    void _got_dist(double finalDist) { distancia = 1.5 * finalDist; }

    // Run-time pieces.
    void set_passBYCam();
    void quit();                     // Quit button and the "ui_cancel" action
    void exit_confirm();             // Exit_Confirm
    void exit_cancel();              // Exit_Cancel
    void return_to_menu();           // the top bar's return button
    void atc_toggle();               // atc_btn
    void manual_toggle(bool click);  // info_btn (with a click) and the "info" action
    void manual_toggle_click();
    void close_map_click();           // btn_closeMap
    void close_map();                 // btn_close
    void sk_toggle();                 // SK_btn
    void set_radio_compass(bool on);  // Radiocompass (on), Autonomous (off)
    void radio_compass_on();
    void radio_compass_off();
    void traffic_close();
    // The developer button (developer builds only): the flight counts as arrived.
    void dev_arrive();
    // Moves World back so that the plane in focus stands at the origin, when
    // it is farther than `threshold`. True when it shifted.
    bool floating_origin();

    // Which of the three cameras is current.
    CamView current_view() const;
    // The plane the outside camera follows (the orbit rig's `player`), else the player's plane.
    orv::Node3D* focus_plane() const;
    // The world root and the aircraft scene placed in it.
    orv::Node3D* world_node() const { return world.get(); }
    orv::Node3D* player_node() const { return player_.get(); }
    // The scene's own random stream (fly-by spots, the cargo draw).
    Rng& random() { return rng_; }

    // FlightSceneLink
    void call_destruct(bool hitwater) override;
    CheckListLink* check_list_link() override;
    bool using_vstick() const override { return usingVStick; }

    // Message dispatch.
    void _callMSSG(bool norm_wp, double angle, double alt);
    void _callMSSGcopilot(const std::string& type);

    // Scene-file properties: "threshold", "seed" (the scene's random stream).
    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _physics_process(double delta) override;
    void _input(orv::InputEvent& event) override;

private:
    orv::Node* hud_node(std::string_view name) const;       // under the HUD layer
    orv::Node* top_node(std::string_view name) const;       // under CanvasTop
    orv::Node* controls_node(std::string_view name) const;  // under ControlsUI
    void shape_for_mode(FlightKind kind);
    void bind_nodes();
    void connect_buttons();
    void connect(orv::Node* button, void (Scn_Scene::*handler)());
    void show_layers_for_player();
    void follow(orv::Node3D* plane);
    void set_current(CamView view, float fov = 0.0f);
    void place_map_icon();
    void change_music();
    void focus_with_pad(orv::Node* control, bool needs_using_ui);
    void water_button(bool down);
    void developer_button();
    void note_once(const std::string& what);
    bool pad_connected() const;
    double saved_time_scale() const;

    orv::Handle<orv::Node3D> player_;  // the aircraft scene's root, FS or not
    orv::Handle<orbit> orbit_;
    orv::Handle<orv::Node3D> orbit_rig_;
    orv::Handle<orv::Node> hud_, top_, traffic_, controls_;
    orv::Handle<UIControl> ui_control_;
    orv::Handle<MSSG> mssg_;
    orv::Handle<orv::Node> mapa_, plane_icon_;
    orv::Handle<orv::Node3D> lights_;
    orv::Handle<orv::Node> debug_label_;
    Rng rng_;
    bool seed_given_ = false;
    int64_t seed_ = 0;  // the seed last given by "seed"
    double icon_clock_ = 0.0;
    FlightKind kind_ = FlightKind::Free;
    std::vector<std::string> noted_;
};

}  // namespace orvanta
