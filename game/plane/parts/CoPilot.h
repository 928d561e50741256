#pragma once
// CoPilot: the autopilot of the player's plane, on the node `CoPilot` of the
// aircraft scene (`player/CoPilot`). While the player has handed over and the
// plane flies by radio compass, it holds the NAV keypad's heading and
// altitude by setting the plane's attitude itself, after the flight model's
// own update of the same step; every 12 s it re-aims the heading at the next
// route target. Its own height is taken as the plane's height.
#include "game/plane/model/copilot_rules.h"
#include "orv/handle.h"
#include "orv/scene3d/node3d.h"

namespace orvanta {

class FS;
class GameManager;

class CoPilot : public orv::Node3D, public CoPilotHold {
    ORV_CLASS(CoPilot, orv::Node3D)
public:
    CoPilot();
    ~CoPilot() override;

    double timer = 0;  // seconds since the last re-aim

    // Re-aims `setHDG` at `nextWP` in a route flight while the co-pilot
    // flies and the pilot has entered the current ATC instruction.
    virtual void adjustCourse();

    // The plane this co-pilot flies: its parent.
    orv::Node3D* plane() const;
    // The altitude in feet the hold compares with the set altitude.
    double altitude_ft() const;

protected:
    void _physics_process(double delta) override;

private:
    FS* flight_model() const;
    void hold(double dt);
};

}  // namespace orvanta
