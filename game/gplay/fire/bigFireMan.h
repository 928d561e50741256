#pragma once
// bigFireMan: the burning of one wild fire (`FireMan` under the fire's
// root). It burns until the first body enters its hit area `HitArea` (a
// falling water load): then the area goes off, the fire and its root stop
// burning (`ativo`; the radar hides the fire's dot), 30 XP are added to the
// flight's `ArrivingManager` with an XP icon, the meshes among the root's
// grandchildren are hidden at once and its emitters stop three frames later.
// Later hits change nothing.
#include "orv/scene3d/node3d.h"

namespace orvanta {

class bigFireMan : public orv::Node3D {
    ORV_CLASS(bigFireMan, orv::Node3D)
public:
    static constexpr const char* kXpIconScene = "Assets/Fabs/Fx/XPScreen";
    static constexpr int kParticlesAfter = 8;

    bool ativo = true;
    double xpToGain = 30;

    // Puts the fire out, as a hit does (once).
    void hit();
    bool was_hit() const { return hit_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    orv::Node3D* fire_root() const;
    bool hit_ = false;
    bool particles_off_ = false;
    int frames_ = 0;
};

}  // namespace orvanta
