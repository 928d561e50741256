#pragma once
// Trail: a marker under an airport node that starts pulsing once the flight
// counts as arrived at that airport. Hidden at set-up; once a second it
// checks whether its airport is the destination and the flight has arrived,
// then shows itself and pulses its material's alpha (rising twice as fast as
// it fades) for the rest of the scene.
#include "game/plane/model/gauge_rules.h"
#include "orv/scene3d/visual_instance3d.h"

namespace orvanta {

class Trail : public orv::MeshInstance3D {
    ORV_CLASS(Trail, orv::MeshInstance3D)
public:
    Trail();
    ~Trail() override;

    bool live = false;
    bool canCheck = true;
    double timer = 0;
    gauges::TrailPulse pulse;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void check();
    void apply_alpha();
};

}  // namespace orvanta
