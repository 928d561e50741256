#pragma once
// The plane's moving parts, small scripts on meshes of the aircraft scenes
// (game/plane/model/cockpit_rules.h holds their rules). None of them acts
// on the flight; they move or colour their own node.
//   doorActor       the passenger door (three levels below the plane root):
//                   slides back by `distance` or swings by `angle` when the
//                   pilot opens it on the ground with the engines idle, in
//                   step with the animation manager's "Door" clip, which
//                   only times the door and never moves this node
//   throttle_knob   the throttle lever: z rotation = throttle x -80 degrees
//   yoke            the control column's base; `post` (column) and
//                   `post/Yoke` (wheel) follow the keys, the tilt or the thumb stick
//   weel            a wheel, or a propeller spinner (a name containing
//                   "cone"), turning about its own x axis with the speed
//   CollisionWheel  a collision shape kept on the node at `roda`
//   01MONITOR       a cockpit monitor flickering between two ambers; it
//                   works on its own copy of its material
#include <string>
#include <string_view>

#include "game/plane/model/cockpit_rules.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/handle.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/tree_stamp.h"

namespace orvanta {

class FS;
struct FlightState;
class GearFlagLink;
class PlaneSpeedLink;

class doorActor : public orv::MeshInstance3D {
    ORV_CLASS(doorActor, orv::MeshInstance3D)
public:
    bool is_slide = true;  // true slides along z, false swings about z
    double distance = 1;   // slide length
    double angle = 90;     // swing angle, degrees

    bool moving() const { return moving_; }
    double target() const { return target_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    orv::Node* plane() const;
    glm::vec3 rest_position_{0.0f};
    glm::vec3 rest_rotation_{0.0f};  // degrees
    bool moving_ = false;
    double target_ = 0;
};

class throttle_knob : public orv::MeshInstance3D {
    ORV_CLASS(throttle_knob, orv::MeshInstance3D)
protected:
    void _physics_process(double delta) override;

private:
    parts::PlayerPlaneLookup plane_;
    parts::AnglesSeen seen_;
};

class yoke : public orv::Node3D {
    ORV_CLASS(yoke, orv::Node3D)
public:
    double amplitude = kYokeAmplitude;  // wheel degrees at full roll input
    bool umobCTRL = false;              // copied from GameManager when it changes

    YokePose pose() const { return pose_; }

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _physics_process(double delta) override;

private:
    FS* plane_ = nullptr;
    orv::Handle<orv::Node> plane_handle_;
    bool found_ = false;
    orv::Handle<orv::Node> thumb_stick_;
    parts::StickActions stick_;
    YokeKeys keys_;
    YokePose pose_;
    parts::AnglesSeen post_seen_, wheel_seen_;
    // The column and the wheel it turns, found by path again only when the
    // tree's structure changed (they are turned every tick).
    void find_parts();
    orv::Handle<orv::Node3D> post_, wheel_;
    orv::TreeStamp parts_found_;
};

class weel : public orv::MeshInstance3D {
    ORV_CLASS(weel, orv::MeshInstance3D)
protected:
    void _physics_process(double delta) override;

private:
    orv::Node* plane() const;
    // The plane root and its animation manager, looked up again only when the
    // tree's structure changed (every wheel reads them every tick), with the
    // typed views of each where it has one.
    void find_plane();
    orv::Handle<orv::Node> plane_, anim_;
    const FlightState* state_ = nullptr;
    const PlaneSpeedLink* speed_link_ = nullptr;
    const GearFlagLink* gear_link_ = nullptr;
    orv::TreeStamp found_;
    bool spinner_ = false;
};

class CollisionWheel : public orv::CollisionShape3D {
    ORV_CLASS(CollisionWheel, orv::CollisionShape3D)
public:
    std::string roda;  // path of the node to follow

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _process(double delta) override;

private:
    bool warned_ = false;
};

// The cockpit monitor. Its scene name starts with a digit, so the class
// spells its registered name out instead of taking it from the C++ name.
class Monitor01 : public orv::MeshInstance3D {
public:
    using Base = orv::MeshInstance3D;
    static constexpr const char* kClassName = "01MONITOR";
    const char* class_name() const override { return kClassName; }
    bool is_class(std::string_view n) const override { return n == kClassName || Base::is_class(n); }

    double timer = 0;

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _process(double delta) override;
};

}  // namespace orvanta
