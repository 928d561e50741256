#pragma once
// Chegada: the arrival gate area under every airport node of a flight
// scene. Only the destination's gate is live: its marker box blinks, and
// once the player's plane has rolled in, the plane's throttle is cut, the
// brake is held from 3 s on, and at 4 s the player gets 50 XP, the
// gate-arrival panel (`ResultPanel2` of the top layer) opens for this
// airport, the check list ticks "GATE" and the area removes itself. In
// training the area only takes the plane and goes away after 4 s.
//
// Only the player's own plane counts: AI traffic and other bodies that
// cross the area are ignored.
//
// Scene-file property "marker": the marker box, relative to this node
// ("Box" by default).
#include <string>

#include "game/plane/model/gauge_rules.h"
#include "orv/handle.h"
#include "orv/physics/area_3d.h"

namespace orv {
class Node3D;
}

namespace orvanta {

class Chegada : public orv::Area3D {
    ORV_CLASS(Chegada, orv::Area3D)
public:
    static constexpr const char* kPanel = "ResultPanel2";
    static constexpr int kGateXP = 50;

    Chegada();
    ~Chegada() override;

    std::string marker = "Box";
    gauges::GateClock clock;
    orv::Handle<orv::Node3D> player;  // the plane that entered

    bool counter() const { return clock.counter; }
    bool blink() const { return clock.blink; }
    // The gate is this flight's destination.
    bool live() const { return live_; }

    // What happens when a body enters; the physics signal calls it.
    void on_body_entered(orv::Node* body);

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void gate_event();
    bool is_player_plane(orv::Node* body) const;

    orv::Handle<orv::Node3D> box_;
    bool live_ = false;
};

}  // namespace orvanta
