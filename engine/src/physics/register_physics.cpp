#include "orv/class_db.h"
#include "orv/physics/area_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/kinematic_body_3d.h"
#include "orv/physics/ray_cast_3d.h"

namespace orv {

// Collision bodies, shapes, areas and rays, for scene files.
void register_physics_classes() {
    auto& db = ClassDB::get();
    // The two bases are not placed in scenes themselves; they are registered
    // so that scripts can name them in their class chain.
    db.register_factory(CollisionObject3D::kClassName, Node3D::kClassName, [] { return nullptr; });
    db.register_factory(PhysicsBody3D::kClassName, CollisionObject3D::kClassName, [] { return nullptr; });
    db.register_class<StaticBody3D>();
    db.register_class<KinematicBody3D>();
    db.register_class<Area3D>();
    db.register_class<CollisionShape3D>();
    db.register_class<RayCast3D>();
}

}  // namespace orv
