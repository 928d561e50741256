#pragma once
// CollisionShape3D: one shape of a collision object. It must be a DIRECT
// child of a StaticBody3D, KinematicBody3D or Area3D; the object collides
// with the union of its enabled child shapes. The shape follows the node's
// transform relative to its object, scale included (scale along the shape's
// own axes; keep it uniform for spheres and capsules).
//
// Scene-file properties (besides those of Node3D):
//   "shape":    the shape object described in shape3d.h, e.g. {"type": "box", "size": [2, 1, 4]}
//   "disabled": bool (default false): a disabled shape collides with nothing,
//               detects nothing and is not seen by rays.
// Changes take effect at the next query or physics step.
#include <cstdint>

#include "orv/physics/shape3d.h"
#include "orv/scene3d/node3d.h"

namespace orv {

class CollisionObject3D;

class CollisionShape3D : public Node3D {
    ORV_CLASS(CollisionShape3D, Node3D)
public:
    CollisionShape3D();
    ~CollisionShape3D() override;

    const Shape3D& shape() const { return shape_; }
    void set_shape(Shape3D shape);

    bool is_disabled() const { return disabled_; }
    void set_disabled(bool d);

    // The collision object this shape belongs to (its parent), or nullptr.
    CollisionObject3D* owner_object() const;

    // Bumped by every change of shape or disabled flag.
    uint64_t revision() const { return revision_; }

    const PropertyTable<Node>& properties() const override;

protected:
    void _enter_tree() override;
    void _exit_tree() override;

private:
    void touch();
    Shape3D shape_;
    bool disabled_ = false;
    uint64_t revision_ = 1;
};

}  // namespace orv
