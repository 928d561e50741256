#pragma once
// AIManager: the traffic manager of a flight world (the node `AIManager`
// under `World`). Once the flight scene is set up it fills the sky: every
// airliner of the player's fleet other than the flown one flies its route of
// the day, and one to seven planes of other airlines fly random routes of
// the map (draws in gplay/traffic/rules/traffic_rules.h). It names each AI
// plane in the flight scene's traffic-camera cycle `cycleCam`, takes arrived
// planes out of it, keeps the in-flight map's AI icons and the traffic list
// current while the map is open, and fills the traffic view's info box when
// the camera moves to a plane. The AI planes fly by themselves.
//
// Read by the end-of-flight accounting: "fleetList" and "fleetRoutes" (the
// fleet entries flying as traffic), "my_aiPssgrs" (their passengers) and
// "playerDestino" (the flown route's END code). Scene-file property:
// "other_count" (see below).
#include <optional>
#include <string>
#include <vector>

#include "orv/handle.h"
#include "orv/node.h"

namespace orv {
class Node3D;
}

namespace orvanta {

class FS_AI;
class MAPA;
class GameManager;
class Scn_Scene;

class AIManager : public orv::Node {
    ORV_CLASS(AIManager, orv::Node)
public:
    AIManager();
    ~AIManager() override;

    std::vector<int> fleetList, fleetRoutes;
    std::vector<int> my_aiPssgrs, other_aiPssgrs;
    std::vector<int> otherRoutesArray, allNonPrivate;
    std::vector<int> otherList, otherRoutes, otherCpy;
    std::string playerDestino;
    // How many planes of other airlines fly: drawn (1..7) when negative, the
    // default; a scene or a benchmark may fix it (0..7).
    int other_count = -1;

    // The spawned planes, fleet first, then the other airlines; parallel to
    // the route of each (`ai_routes`).
    std::vector<orv::Handle<FS_AI>> aiPlanes;
    std::vector<int> ai_routes;
    std::vector<orv::Handle<orv::Node>> aiIcons;

    // Scene set-up (runs once, after the flight scene's own set-up).
    void set_up();
    // An AI plane's `arvd`: it leaves the traffic-camera cycle.
    void remove_ai(const std::string& node_name);
    // The traffic view moved to the plane of that node name.
    void set_aiDataBox(const std::string& node_name);
    // The distance texts of the list (every AI row) as the periodic refresh writes them.
    void refresh_list();
    void refresh_icons();
    // Kilometres from an AI plane to its destination's beacon; none without a beacon.
    std::optional<double> distance_km(size_t i) const;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void spawn(int model, int route, int airline, int passengers, bool other, int number);
    void build_icons();
    void build_list();
    orv::Node* map_panel() const;
    orv::Node* list() const;
    orv::Node* parts_screen() const;

    bool set_up_done_ = false;
    double icon_timer_ = 0.0, list_timer_ = 0.0;
    int player_airline_ = 0;
    orv::Handle<Scn_Scene> scene_;
    orv::Handle<orv::Node3D> world_;
    orv::Handle<orv::Node> panel_, typed_;  // the map panel and its typed destination box
    orv::Handle<MAPA> mapa_;
};

}  // namespace orvanta
