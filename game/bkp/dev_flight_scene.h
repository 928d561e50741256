#pragma once
// DevFlightScene: the root of the developer scenes that fly a superseded
// flight model. It stands in for the flight scene root: at its set-up it
// marks the run as flying (GameManager's currentSCN 2, restored when the
// scene closes), puts the aircraft scene `plane` under the scene's World as
// `player` with its root script replaced by `plane_script`, and follows it
// with the World's camera `ChaseCam`. It takes the plane's crash call (once)
// and check-list ticks and logs them.
//
// Scene-file properties: "plane_script" (a class derived from FS, e.g.
// "FSBKP2"), "plane" (aircraft folder name), "plane_id" (the plane ID the
// model reads its values by), "start" (position in the World), "heading"
// (yaw in degrees).
#include <string>
#include <vector>

#include "game/plane/model/flight_links.h"
#include "orv/handle.h"
#include "orv/scene3d/node3d.h"
#include "orv/ui/control.h"

namespace orvanta {

class DevFlightScene : public orv::Control, public FlightSceneLink, public CheckListLink {
    ORV_CLASS(DevFlightScene, orv::Control)
public:
    std::string plane_script = "FS";
    std::string plane = "A319";
    int plane_id = 8;
    glm::vec3 start{0.0f, 2.0f, 0.0f};
    double heading = 0.0;

    // What the plane reported (the crash acts once, as the flight scene's does).
    std::vector<bool> crashes;
    std::vector<std::string> ticks;
    orv::Node3D* plane_node() const { return plane_.get(); }

    void call_destruct(bool hitwater) override;
    CheckListLink* check_list_link() override { return this; }
    bool using_vstick() const override { return false; }
    void set_param(const std::string& step) override;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _exit_tree() override;
    void _process(double delta) override;

private:
    orv::Handle<orv::Node3D> plane_;
    bool set_scene_ = false;
    int previous_scn_ = 0;
};

}  // namespace orvanta
