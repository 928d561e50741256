/*
 * Connects scene nodes to the collision world of their tree. An object registers on entering the
 * tree and leaves the world on exit or destruction, while changes to its children only mark its
 * cached shapes as stale. Layer and mask edits pass through the setters, and PhysicsBody3D adds a
 * per-body list of nodes it does not collide with.
 */
#include "orv/physics/collision_object_3d.h"

#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/physics_world.h"
#include "orv/properties.h"
#include "orv/value.h"
#include "physics_internal.h"

namespace orv {

CollisionObject3D::CollisionObject3D(Kind kind) : kind_(kind) {}

CollisionObject3D::~CollisionObject3D() {
    // Covers an object destroyed while still registered; after _exit_tree() world_ is empty and
    // nothing is left to remove.
    if (world_) world_->remove_object(this);
}

void CollisionObject3D::set_collision_layer_bit(int layer, bool on) {
    set_collision_layer(on ? layer_ | layer_bit(layer) : layer_ & ~layer_bit(layer));
}

void CollisionObject3D::set_collision_mask_bit(int layer, bool on) {
    set_collision_mask(on ? mask_ | layer_bit(layer) : mask_ & ~layer_bit(layer));
}

std::vector<CollisionShape3D*> CollisionObject3D::shapes() const {
    std::vector<CollisionShape3D*> out;
    // Only direct children count; a shape nested deeper belongs to no list here.
    for (const auto& c : children())
        if (auto* s = dynamic_cast<CollisionShape3D*>(c.get())) out.push_back(s);
    return out;
}

bool CollisionObject3D::has_active_shape() const {
    // A disabled shape, or one whose resource is not valid, does not make the object active.
    for (const auto* s : shapes())
        if (!s->is_disabled() && s->shape().valid()) return true;
    return false;
}

void CollisionObject3D::make_physics_state() { state_ = std::make_unique<detail::PhysicsObject>(); }

PhysicsWorld* CollisionObject3D::world() const { return world_.get(); }

void CollisionObject3D::_enter_tree() {
    world_ = PhysicsWorld::shared_of_tree(tree());
    if (world_) id_ = world_->add_object(this);
}

void CollisionObject3D::_exit_tree() {
    // Removal has to come before the reset, which gives up the pointer needed for it.
    if (world_) world_->remove_object(this);
    world_.reset();
}

void CollisionObject3D::_child_changed() {
    Base::_child_changed();
    // Only sets a flag, so several child changes in a row cost no more than one. Before
    // make_physics_state() there is no state to mark.
    if (state_) state_->shapes_valid = false;
}

void CollisionObject3D::_physics_process(double) {
    if (world_) world_->request_step();
}

const PropertyTable<Node>& CollisionObject3D::properties() const {
    using P = Props<CollisionObject3D>;
    // Read as layer numbers or bits, then set through the setters (which
    // count a change for the collision world).
    auto layers = [](void (CollisionObject3D::*set)(uint32_t)) {
        // The setter pointer is captured by value because the static table outlives this call. A
        // value that cannot be read returns false before the setter runs, leaving the old bits.
        return [set](CollisionObject3D& o, const Value& v) {
            uint32_t bits = 0;
            if (!value_to_layers(v, bits)) return false;
            (o.*set)(bits);
            return true;
        };
    };
    static const PropertyTable<Node> table(
        &Base::properties(), {
                                 P::make(
                                     "collision_layer", [](const CollisionObject3D& o) { return o.layer_; },
                                     layers(&CollisionObject3D::set_collision_layer)),
                                 P::make(
                                     "collision_mask", [](const CollisionObject3D& o) { return o.mask_; },
                                     layers(&CollisionObject3D::set_collision_mask)),
                             });
    return table;
}

// --- PhysicsBody3D --------------------------------------------------------------

PhysicsBody3D::~PhysicsBody3D() {
    // The list is emptied first so that the next call sees the change and takes this body out of
    // exception_lists_.
    exceptions_.clear();
    set_exceptions_counted();
}

// exception_lists_ counts bodies with a non-empty list, not single exceptions. Adding two
// exceptions raises it once, and removing both lowers it once; counted_ remembers whether this
// body is included.
void PhysicsBody3D::set_exceptions_counted() {
    const bool has = !exceptions_.empty();
    if (has == counted_) return;
    counted_ = has;
    exception_lists_ += has ? 1 : -1;
}

void PhysicsBody3D::add_collision_exception_with(Node* body) {
    // Null and duplicates are ignored. The entry is made on this body only, not on the other one.
    if (!body || has_collision_exception_with(body)) return;
    exceptions_.push_back(body->handle());
    set_exceptions_counted();
}

void PhysicsBody3D::remove_collision_exception_with(Node* body) {
    // Handles of nodes that no longer exist are swept out too, so the list can become empty even
    // if the given body was not in it.
    std::erase_if(exceptions_, [body](const Handle<Node>& h) { return !h.valid() || h.get() == body; });
    set_exceptions_counted();
}

bool PhysicsBody3D::has_collision_exception_with(const Node* body) const {
    for (const auto& h : exceptions_)
        if (h.valid() && h.get() == body) return true;
    return false;
}

}  // namespace orv
