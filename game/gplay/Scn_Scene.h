#pragma once
// Scn_Scene: the script on the root of every flight scene. It sets the flight
// up (cockpit interface shaped for the flight mode, the player's plane placed
// at the start airport, waypoint triggers, cameras bound, the carried-in
// navigation committed), keeps the plane in focus near the world origin,
// answers the flight's input actions and the HUD's buttons, cycles the
// cameras and the traffic view, handles the crash and dispatches the ATC and
// co-pilot messages into the cockpit's message box.
#include <string>
#include <vector>

#include "orv/handle.h"
#include "orv/signal.h"
#include "orv/ui/control.h"

#include "game/plane/flight_links.h"

namespace orv {
class Camera3D;
class Node3D;
}  // namespace orv

namespace orvanta {

class CheckList;
class FS;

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
    void camera_cycle();   // camera button and the "cam" action
    void traffic_cycle();  // traffic button, the "cycleCam" action and the AI pilot
    void map_toggle();     // map button and the "Map" action
    void copilot_toggle(); // co-pilot button and the "CPilot" action

    // FlightSceneLink
    void call_destruct(bool hitwater) override;
    CheckListLink* check_list_link() override;
    bool using_vstick() const override { return usingVStick; }

    // Message dispatch.
    void _callMSSG(bool norm_wp, double angle, double alt);
    void _callMSSGcopilot(const std::string& type);

    bool set_property(std::string_view name, const orv::Value& value) override;
    orv::Value get_property(std::string_view name) const override;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _physics_process(double delta) override;
};

}  // namespace orvanta
