#pragma once
// WP_Rwy: a runway approach point, one of the four triggers under an
// airport's `AI_RWY/landing` (WP3 farthest out, then WP2, WP1 and WP0 at the
// runway). On the final leg, the player's plane passing one makes the
// destination's next point the target of the co-pilot and the gauges; at WP3
// the co-pilot re-aims and the approach throttle is set. AI pilots read the
// point's speed factor.
//
// WP_RwyMESHINSTANCE is the marker variant, which does nothing.
#include "orv/physics/area_3d.h"

namespace orvanta {

class WP_Rwy : public orv::Area3D {
    ORV_CLASS(WP_Rwy, orv::Area3D)
public:
    WP_Rwy();
    ~WP_Rwy() override;

    int wpNumber = 0;          // 3 down to 0
    double escala = 120.0;     // radius of the trigger sphere
    double speedTarget = 1.1;  // speed factor of the leg that starts here

    // What the player's plane entering the point does; other bodies are ignored.
    void on_body_entered(orv::Node* body);

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
};

class WP_RwyMESHINSTANCE : public orv::Node3D {
    ORV_CLASS(WP_RwyMESHINSTANCE, orv::Node3D)
public:
    int wpNumber = 0;
    double escala = 20.0;
    const orv::PropertyTable<orv::Node>& properties() const override;
};

}  // namespace orvanta
