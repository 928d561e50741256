/*
 * Casts one ray from the node's origin through the physics world and keeps the hit that comes
 * back. An update wipes the stored result first, then builds the query from the node's settings
 * and stores a new hit only if there is one, so a miss leaves nothing of the former cast behind.
 * The hit object, its shape and the exceptions are held as handles, which are looked up again at
 * each use.
 */
#include "orv/physics/ray_cast_3d.h"

#include "orv/physics/collision_object_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/physics_world.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"
#include "orv/value.h"

namespace orv {

void RayCast3D::set_enabled(bool on) {
    enabled_ = on;
    // The stored hit goes at once, so a ray switched off does not keep reporting it. Switching on
    // casts nothing by itself.
    if (!on) clear_hit();
}

void RayCast3D::set_collision_mask_bit(int layer, bool on) {
    if (on)
        mask_ |= layer_bit(layer);
    else
        mask_ &= ~layer_bit(layer);
}

void RayCast3D::add_exception(Node* object) {
    if (!object) return;
    for (const auto& h : exceptions_)
        if (h.get() == object) return;
    exceptions_.push_back(object->handle());
}

void RayCast3D::remove_exception(Node* object) {
    // Handles whose node is gone are swept out in the same pass.
    std::erase_if(exceptions_, [object](const Handle<Node>& h) { return !h.valid() || h.get() == object; });
}

void RayCast3D::clear_hit() {
    hit_ = false;
    collider_.reset();
    collider_shape_.reset();
    point_ = normal_ = glm::vec3(0.0f);
}

Node* RayCast3D::get_collider() const { return is_colliding() ? collider_.get() : nullptr; }

CollisionShape3D* RayCast3D::get_collider_shape() const {
    return is_colliding() ? dynamic_cast<CollisionShape3D*>(collider_shape_.get()) : nullptr;
}

void RayCast3D::force_raycast_update() {
    clear_hit();
    if (!enabled_) return;
    PhysicsWorld* world = PhysicsWorld::of(this);
    if (!world) return;
    const Transform3D g = global_transform();
    // The query is kept between casts, so its exclude list must be emptied or former entries would
    // pile up.
    RayQuery& q = query_;
    q.exclude.clear();
    q.from = g.origin;
    // The target is in the node's own space: unturned and unscaled at (0, 5, 0), a target of (0,
    // -2, 0) ends the ray at (0, 3, 0).
    q.to = g.xform(cast_to_);
    q.mask = mask_;
    q.bodies = with_bodies_;
    q.areas = with_areas_;
    for (const auto& h : exceptions_)
        if (h.valid()) q.exclude.push_back(h.get());
    if (exclude_parent_) {
        if (parent_found_.renew(tree())) {
            parent_object_ = nullptr;
            // The nearest collision object up the chain counts, not just the direct parent.
            for (Node* p = parent(); p && !parent_object_; p = p->parent())
                parent_object_ = dynamic_cast<CollisionObject3D*>(p);
        }
        if (parent_object_) q.exclude.push_back(parent_object_);
    }
    auto hit = world->intersect_ray(q);
    if (!hit) return;
    hit_ = true;
    collider_ = hit->object->handle();
    // Without a shape in the hit, the handle stays empty from clear_hit().
    if (hit->shape) collider_shape_ = hit->shape->handle();
    point_ = hit->point;
    normal_ = hit->normal;
}

void RayCast3D::_physics_process(double) {
    if (PhysicsWorld* w = PhysicsWorld::of(this)) w->request_step();
    if (enabled_) force_raycast_update();
}

const PropertyTable<Node>& RayCast3D::properties() const {
    using P = Props<RayCast3D>;
    // Built once and shared by every ray. "enabled" goes through its setter so that switching off
    // clears the hit; "cast_to" and "target_position" are two names for one field.
    static const PropertyTable<Node> table(
        &Base::properties(),
        {
            P::accessor(
                "enabled", [](const RayCast3D& r) { return r.enabled_; },
                [](RayCast3D& r, bool on) { r.set_enabled(on); }),
            P::field("cast_to", &RayCast3D::cast_to_),
            P::field("target_position", &RayCast3D::cast_to_),
            P::make(
                "collision_mask", [](const RayCast3D& r) { return r.mask_; },
                [](RayCast3D& r, const Value& v) { return value_to_layers(v, r.mask_); }),
            P::field("collide_with_bodies", &RayCast3D::with_bodies_),
            P::field("collide_with_areas", &RayCast3D::with_areas_),
            P::field("exclude_parent", &RayCast3D::exclude_parent_),
        });
    return table;
}

}  // namespace orv
