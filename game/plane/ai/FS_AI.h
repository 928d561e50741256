#pragma once
// FS_AI: the flight model on the root of every AI plane scene
// ("Assets/Fabs/Airliners/<NAME>/AI_<NAME>"), a body moved by code. Its AI
// pilot (the child `AIComander`) writes the attitude and the throttle; this
// model turns them into speed, lift and the move (game/plane/ai/rules/ai_flight.h).
// A crash hands over to the pilot, which stops and hides the plane.
//
// Nodes of the AI scene it reaches (any missing one is skipped): CG,
// FX/AreaDestruc (the crash area), AnimManager (gear flag), RayCast (the
// ground ray), RayRef, PosGround, the direct collision shapes, AIComander;
// the world's SeaLevel as altitude datum.
//
// Scene-file properties: "planeID" (aircraft of the scene), "pushFactor"
// (base throttle of the pilot), "escala" (model scale; the plane is drawn at
// escala x 0.15, set once at set-up); the flight values "push", "speed",
// "currentFlap" and, read-only, "speedKPH", "stollSPD", "grounded",
// "timer_onAir", "destroyed", "plane_scale".
#include <string>

#include "game/plane/ai/rules/ai_flight.h"
#include "game/plane/model/flight_links.h"
#include "game/plane/parts/AreaDestruc.h"
#include "orv/handle.h"
#include "orv/physics/kinematic_body_3d.h"

namespace orv {
class Area3D;
class RayCast3D;
}  // namespace orv

namespace orvanta {

class AIComander;
class GameManager;

class FS_AI : public orv::KinematicBody3D, public PlaneCrashLink, public PlaneSpeedLink {
    ORV_CLASS(FS_AI, orv::KinematicBody3D)
public:
    FS_AI();
    ~FS_AI() override;

    int planeID = 0;
    double pushFactor = 0.38;
    double escala = 1.0;

    AiFlight& flight() { return f_; }
    const AiFlight& flight() const { return f_; }
    double plane_speed() const override { return f_.speed; }
    // The drawn scale, escala x 0.15.
    double plane_scale() const { return escala * 0.15; }

    // The crash, called by the crash area; the pilot stops and hides the plane.
    void calldestruct(bool hitw) override;
    // Around every shift of the world back to the origin.
    void desativaCollider();
    void ativaCollider();
    // The plane's flight is over (arrived or crashed): no updates, hidden, and
    // no collision shape or area of it takes part in the world any more,
    // also after the next origin shift.
    void stop_for_good();
    bool stopped() const { return stopped_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void apply_scale();
    void set_shapes_disabled(bool off);

    AiFlight f_;
    bool scaled_ = false;
    bool stopped_ = false;
    bool colliders_off_ = false;
    bool moved_ = false;
    bool crash_area_off_ = false;  // the crash area's shape as last set
    std::vector<AiContact> contacts_;
    orv::Handle<orv::Node3D> sea_level_, pos_ground_, ray_ref_;
    orv::Handle<orv::Area3D> area_destruc_;
    orv::Handle<orv::RayCast3D> ray_;
    orv::Handle<orv::Node> anim_;
    orv::Handle<AIComander> pilot_;
};

}  // namespace orvanta
