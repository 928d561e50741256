#pragma once
// Circuit: the root of a training circuit scene, placed by the flight scene
// at the start airport of a follow-path flight. Its children are the rings
// "wp1", "wp2", ... (each a TotheGround area with a collision shape `Shape`,
// a mesh `Mesh`, a ground ray `RayCast` and a screen marker `MarkOn3D`),
// flown through in that order. Only the next ring's shape is on and its
// marker shown; passing it makes the following ring the next one, grants XP
// at the rings of `pontosDeXp`, sets the throttle at `cPush60` and
// `cPush20`; after the last ring, the plane standing on the ground below
// 60 km/h ends the flight in the achievement card. While the next ring is
// `cPush20` the circuit ticks "FLAP45" and "GEARDW" on the check list, and
// "LANDED" at the end.
//
// Scene-file properties: "pontosDeXp" (list of ring numbers, [3, 7, 12]),
// "xpToGain" (10), "cPush60" (9), "cPush20" (12), "heights" (list of
// heights above the ground in ring order). A ring past the end of `heights`
// keeps its own height (one log line). Read only: "active", "collected",
// "ended", "ring_count".
#include <vector>

#include "game/gplay/circuits/rules/circuit_rules.h"
#include "orv/handle.h"
#include "orv/scene3d/node3d.h"

namespace orvanta {

class FS;
class TotheGround;

class Circuit : public orv::Node3D {
    ORV_CLASS(Circuit, orv::Node3D)
public:
    static constexpr const char* kRingPrefix = "wp";
    static constexpr float kLift = 20.0f;  // a ring whose ray finds the ground at an update

    CircuitSettings settings;
    int active = 1;     // number of the next ring
    int collected = 0;  // rings passed
    bool ended = false;

    int ring_count() const { return static_cast<int>(rings_.size()); }
    // The ring numbered `number` (from 1), or null.
    TotheGround* ring(int number) const;

    void update_rings();
    // The per-frame watch: the end of the flight and the approach rows.
    void watch_plane();
    void ring_passed(TotheGround* ring, orv::Node* body);

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void set_up();
    FS* plane() const;
    orv::Node* screen() const;
    void tick(const char* step);
    void set_throttle(double t);
    void grant_xp();
    void play_ring_sound();
    void show_end();

    std::vector<orv::Handle<TotheGround>> rings_;
    bool set_up_ = false;
};

}  // namespace orvanta
