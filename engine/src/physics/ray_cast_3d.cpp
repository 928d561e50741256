#include "orv/physics/ray_cast_3d.h"

#include "orv/physics/collision_object_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/physics_world.h"
#include "orv/value.h"

namespace orv {

void RayCast3D::set_enabled(bool on) {
    enabled_ = on;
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
    RayQuery q;
    q.from = g.origin;
    q.to = g.xform(cast_to_);
    q.mask = mask_;
    q.bodies = with_bodies_;
    q.areas = with_areas_;
    for (const auto& h : exceptions_)
        if (h.valid()) q.exclude.push_back(h.get());
    if (exclude_parent_) {
        for (Node* p = parent(); p; p = p->parent()) {
            if (auto* o = dynamic_cast<CollisionObject3D*>(p)) {
                q.exclude.push_back(o);
                break;
            }
        }
    }
    auto hit = world->intersect_ray(q);
    if (!hit) return;
    hit_ = true;
    collider_ = hit->object->handle();
    if (hit->shape) collider_shape_ = hit->shape->handle();
    point_ = hit->point;
    normal_ = hit->normal;
}

void RayCast3D::_physics_process(double) {
    if (PhysicsWorld* w = PhysicsWorld::of(this)) w->request_step();
    if (enabled_) force_raycast_update();
}

bool RayCast3D::set_property(std::string_view name, const Value& value) {
    if (name == "enabled") {
        bool on;
        if (!value_to_bool(value, on)) return false;
        set_enabled(on);
        return true;
    }
    if (name == "cast_to" || name == "target_position") return value_to_vec3(value, cast_to_);
    if (name == "collision_mask") return value_to_layers(value, mask_);
    if (name == "collide_with_bodies") return value_to_bool(value, with_bodies_);
    if (name == "collide_with_areas") return value_to_bool(value, with_areas_);
    if (name == "exclude_parent") return value_to_bool(value, exclude_parent_);
    return Base::set_property(name, value);
}

Value RayCast3D::get_property(std::string_view name) const {
    if (name == "enabled") return enabled_;
    if (name == "cast_to" || name == "target_position") return vec3_value(cast_to_);
    if (name == "collision_mask") return mask_;
    if (name == "collide_with_bodies") return with_bodies_;
    if (name == "collide_with_areas") return with_areas_;
    if (name == "exclude_parent") return exclude_parent_;
    return Base::get_property(name);
}

}  // namespace orv
