#pragma once
// Viewing a flight world without a flight: a plane parked at an airport's
// start position, as the flight scene places it, and an orbiting outside
// camera. Used by the developer tool's world mode and by the world tests.
#include <string>

#include "orv/node.h"
#include "orv/scene3d/node3d.h"

namespace orvanta {

// The flight scene's scale of a plane: 0.15 x the plane scene's `escala`.
inline constexpr float kFlightPlaneScale = 0.15f;

// Loads "Assets/Fabs/Airliners/<plane>/<plane>", names it "player", adds it
// under `world` and gives it the world transform of <airport>/INSTANCER with
// a uniform scale of 0.15 x its `escala`. Null (logged) when the plane scene
// or the airport's INSTANCER is missing.
orv::Node3D* park_plane(orv::Node* world, const std::string& plane, const std::string& airport);

// Turns the world's orbit rig (`orbit`, holding `gear/Camera`) round the
// node `target` of the world, `degrees_per_second`, in each physics tick,
// keeps the cloud layers over the target and centres the sky dome on the
// camera.
class WorldOrbitViewer : public orv::Node {
    ORV_CLASS(WorldOrbitViewer, orv::Node)
public:
    std::string target = "player";
    double degrees_per_second = 12.0;
    double distance = 14.0;  // camera distance from the target, world units
    double pitch = -14.0;    // degrees, nose of the camera down

    // Puts the rig at the target now, turned by `yaw` degrees.
    void place(double yaw);
    double yaw() const { return yaw_; }

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    double yaw_ = 30.0;
};

}  // namespace orvanta
