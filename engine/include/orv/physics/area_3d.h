#pragma once
// Area3D: a volume that reports what enters and leaves it. It never stops
// anything. An area DETECTS
//   - a body (StaticBody3D, KinematicBody3D) when the area is `monitoring`,
//     the body's collision_layer shares a bit with the area's collision_mask
//     and their enabled shapes overlap;
//   - another area when this one is `monitoring`, the other is `monitorable`,
//     the other's layer shares a bit with this one's mask and they overlap.
// Detection is one-sided: area A may detect area B while B does not detect A.
//
// Overlaps are worked out once per physics step, after the bodies moved;
// the signals fire then, in a stable order: areas in the order they joined
// the world; for each, body_exited, then area_exited, then body_entered, then
// area_entered, each sorted by the other objects' joining order. The overlap
// lists are already up to date when the signals fire.
// What counts is the state at the step: a change undone before the next step
// (monitoring or a shape switched off and on again in the same frame) fires
// nothing. Turning `monitoring` off empties the lists at the next step with
// exited signals; turning it on again reports what overlaps with entered
// signals. A disabled shape, a body leaving the tree or a body moving away
// all give exited signals; an object that was freed is dropped from the lists
// without a signal, and an area that leaves the tree forgets its lists
// without signals (it finds its overlaps afresh when it comes back).
// An area under a body (a plane's crash area) detects that body too when its
// mask takes the body's layer: keep them on different layers. Moving the whole world (every object by the
// same vector) fires nothing (see PhysicsWorld::shift_origin).
//
// Scene-file properties (besides those of CollisionObject3D):
//   "monitoring":  bool (default true)   this area detects others
//   "monitorable": bool (default true)   other areas can detect this one
#include <vector>

#include "orv/physics/collision_object_3d.h"
#include "orv/signal.h"

namespace orv {

class Area3D : public CollisionObject3D {
    ORV_CLASS(Area3D, CollisionObject3D)
public:
    Area3D() : CollisionObject3D(Kind::Area) {}

    bool is_monitoring() const { return monitoring_; }
    void set_monitoring(bool on) {
        if (on == monitoring_) return;
        monitoring_ = on;
        note_filter_change();
    }
    bool is_monitorable() const { return monitorable_; }
    void set_monitorable(bool on) {
        if (on == monitorable_) return;
        monitorable_ = on;
        note_filter_change();
    }

    // As of the last physics step (freed objects left out), in joining order.
    std::vector<Node*> get_overlapping_bodies() const;
    std::vector<Area3D*> get_overlapping_areas() const;
    bool overlaps_body(const Node* body) const;
    bool overlaps_area(const Node* area) const;

    Signal<Node*> body_entered;  // the body (a StaticBody3D or KinematicBody3D)
    Signal<Node*> body_exited;
    Signal<Area3D*> area_entered;
    Signal<Area3D*> area_exited;

    const PropertyTable<Node>& properties() const override;

private:
    friend class PhysicsWorld;
    bool monitoring_ = true;
    bool monitorable_ = true;
    // Kept by the world: the objects detected at the last step, by joining order.
    std::vector<Handle<CollisionObject3D>> bodies_;
    std::vector<Handle<CollisionObject3D>> areas_;
    // Set by the world when the lists above are the result of a full query
    // (not of leaving the world): an area with nothing moved near it keeps them.
    bool overlaps_queried_ = false;
};

}  // namespace orv
