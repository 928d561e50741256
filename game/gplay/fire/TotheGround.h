#pragma once
// TotheGround: the ground-seeking marker, root of every wild fire (and of a
// circuit's rings). A fire, told to go (`_canGo`), waits 5 s and then sinks
// at 200 units a second until a body enters its area `AreaPos`, where it
// stops and shows itself. A ring reads its ground ray `RayCast` once and
// sits `height` above the hit; a ring whose ray is off or finds no ground
// keeps its height, and tries again every 12 s, at most 8 more times. Both
// report themselves to the mini radar once the player's plane exists.
//
// Properties: "height", "canGo", "circuit", "ativo" (on the radar: a fire
// burns, the ring is next).
#include "orv/handle.h"
#include "orv/physics/area_3d.h"

namespace orvanta {

class TotheGround : public orv::Area3D {
    ORV_CLASS(TotheGround, orv::Area3D)
public:
    static constexpr double kSinkAfter = 5.0;
    static constexpr double kSinkSpeed = 200.0;  // units per second
    static constexpr double kRetryEvery = 12.0;
    static constexpr int kRetries = 8;

    double height = 5;
    bool canGo = false;
    bool circuit = false;
    bool ativo = false;

    void _canGo() { canGo = true; }
    bool on_radar() const { return on_radar_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void find_plane_and_radar();
    void read_ground();
    void sink(double delta);

    bool on_radar_ = false;
    int retries_ = 0;
    double clock_ = 0;
};

}  // namespace orvanta
