#pragma once
// TotheGround: the ground-seeking marker. Every ring of a training circuit
// carries it on its root (an area), and so does every wild fire of the
// fire-fighting mission. A ring finds the ground below it with its ground
// ray and sits `height` above it, trying again every 12 s (at most 8 more
// times) while it finds nothing; a fire sinks to the ground 5 s after it is
// told to. Both report themselves to the mini radar once the player's plane
// exists.
//
// Nodes it reaches (any missing one is skipped): the ground ray `RayCast`
// and the area `AreaPos` among its children; the world's `player`; the
// radar `Radar` in `rdr` of the flight scene's HUD layer.
//
// Heights are taken in the coordinates of the flight world `World`, so a
// shift of the world back to the origin never moves a ring up or down.
//
// Scene-file properties: "height" (5), "canGo" (false), "circuit" (false),
// "ativo" (false).
#include "orv/handle.h"
#include "orv/physics/area_3d.h"

namespace orv {
class RayCast3D;
}  // namespace orv

namespace orvanta {

class TotheGround : public orv::Area3D {
    ORV_CLASS(TotheGround, orv::Area3D)
public:
    static constexpr double kRetryEvery = 12.0;  // seconds between ground readings of a ring
    static constexpr int kRetries = 8;           // readings after the first
    static constexpr double kSinkDelay = 5.0;    // seconds before a fire sinks
    static constexpr double kSinkRate = 200.0;   // units per second

    double height = 5.0;  // above the ground
    bool canGo = false;   // a ground reading (ring) or the sinking (fire) may start
    bool circuit = false;
    bool ativo = false;  // shown on the radar

    // The ground ray, or null.
    orv::RayCast3D* ground_ray() const;
    // The marker's height in the world's coordinates.
    double world_height() const;
    // Puts the marker at a height in the world's coordinates, keeping x and z.
    void set_world_height(double y);
    int retries() const { return retry_; }
    bool on_radar() const { return on_radar_; }

    // The sinking or ground reading may start (the circuit and the fire mission call it).
    void _canGo();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    orv::Node3D* world_frame() const;
    void find_radar();
    void read_ground(double delta);
    void sink(double delta);
    void _on_AreaPos_body_entered(orv::Node* body);

    int retry_ = 0;
    double clock_ = 0.0;
    bool on_radar_ = false;
};

}  // namespace orvanta
