#pragma once
// RayCast3D: a ray from the node's origin to `cast_to` (in the node's own
// space, so the node's rotation and scale turn and stretch it). It is cast
// in every physics tick (in its own `_physics_process`, so after its parents
// moved) and on `force_raycast_update()`; the results hold until the next cast.
// A disabled ray reports no hit (at once: `is_colliding()` is false and the
// collider null as soon as it is disabled) and is not cast.
// The ray hits the nearest enabled shape of an object whose collision_layer
// shares a bit with the ray's mask: bodies when `collide_with_bodies`, areas
// when `collide_with_areas`. With `exclude_parent` the collision object it
// hangs under (its nearest CollisionObject3D ancestor) is never hit.
//
// Scene-file properties (besides those of Node3D):
//   "enabled":             bool (default true)
//   "cast_to":             [x, y, z] (default [0, -1, 0]); "target_position" is the same
//   "collision_mask":      layers (number or list of layer numbers; default 1)
//   "collide_with_bodies": bool (default true)
//   "collide_with_areas":  bool (default false)
//   "exclude_parent":      bool (default true)
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "orv/physics/collision_layers.h"
#include "orv/physics/physics_world.h"
#include "orv/scene3d/node3d.h"

namespace orv {

class CollisionObject3D;
class CollisionShape3D;

class RayCast3D : public Node3D {
    ORV_CLASS(RayCast3D, Node3D)
public:
    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on);
    glm::vec3 cast_to() const { return cast_to_; }
    void set_cast_to(glm::vec3 local_end) { cast_to_ = local_end; }
    uint32_t collision_mask() const { return mask_; }
    void set_collision_mask(uint32_t bits) { mask_ = bits; }
    bool get_collision_mask_bit(int layer) const { return (mask_ & layer_bit(layer)) != 0; }
    void set_collision_mask_bit(int layer, bool on);
    bool collide_with_bodies() const { return with_bodies_; }
    void set_collide_with_bodies(bool on) { with_bodies_ = on; }
    bool collide_with_areas() const { return with_areas_; }
    void set_collide_with_areas(bool on) { with_areas_ = on; }
    bool exclude_parent() const { return exclude_parent_; }
    void set_exclude_parent(bool on) { exclude_parent_ = on; }

    // Objects this ray never hits.
    void add_exception(Node* object);
    void remove_exception(Node* object);
    void clear_exceptions() { exceptions_.clear(); }

    // Casts now (outside the physics tick, e.g. right after moving the ray).
    void force_raycast_update();

    bool is_colliding() const { return enabled_ && hit_ && collider_.valid(); }
    // World space; zero when not colliding.
    glm::vec3 get_collision_point() const { return is_colliding() ? point_ : glm::vec3(0.0f); }
    glm::vec3 get_collision_normal() const { return is_colliding() ? normal_ : glm::vec3(0.0f); }
    // The object hit (a body or an area), nullptr when not colliding.
    Node* get_collider() const;
    CollisionShape3D* get_collider_shape() const;

    const PropertyTable<Node>& properties() const override;

protected:
    void _physics_process(double delta) override;

private:
    void clear_hit();
    bool enabled_ = true;
    glm::vec3 cast_to_{0.0f, -1.0f, 0.0f};
    uint32_t mask_ = 1;
    bool with_bodies_ = true;
    bool with_areas_ = false;
    bool exclude_parent_ = true;
    std::vector<Handle<Node>> exceptions_;
    bool hit_ = false;
    Handle<Node> collider_;
    Handle<Node> collider_shape_;
    glm::vec3 point_{0.0f};
    glm::vec3 normal_{0.0f};
    // The nearest CollisionObject3D above the ray, found again only when the
    // tree's structure changed.
    CollisionObject3D* parent_object_ = nullptr;
    TreeStamp parent_found_;
    // The query of the last cast, kept for the storage of its list of
    // objects never hit (a ray casts every tick).
    RayQuery query_;
};

}  // namespace orv
