#pragma once
// CollisionObject3D: the common base of StaticBody3D, KinematicBody3D and
// Area3D (not placed in scenes by itself). While it is inside a tree it lives
// in that tree's PhysicsWorld; its geometry is the union of its enabled
// direct CollisionShape3D children, placed by the node's global transform.
// Node transforms drive the collision objects: the world reads them before
// every query and at every physics step, so code just moves nodes.
//
// Scene-file properties (besides those of Node3D):
//   "collision_layer": layers the object is on (default 1)      } a number or a list of
//   "collision_mask":  layers the object looks at (default 1)   } layer numbers, see
//                                                               } collision_layers.h
//
// Physics stepping: the world is stepped once per physics tick, after every
// node's `_physics_process` and the deferred calls queued during it. The step
// is asked for by each collision object's and ray's own `_physics_process`
// and by every move of a KinematicBody3D in the tick, so a script deriving
// from one of these classes that overrides `_physics_process` should call
// `Base::_physics_process(delta)` or move its body (if nothing in the world
// asks, its areas report nothing that tick).
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "orv/physics/collision_layers.h"
#include "orv/scene3d/node3d.h"

namespace orv {

class CollisionShape3D;
class PhysicsWorld;
namespace detail {
struct PhysicsObject;
}

class CollisionObject3D : public Node3D {
    ORV_CLASS(CollisionObject3D, Node3D)
public:
    enum class Kind { Static, Kinematic, Area };

    ~CollisionObject3D() override;
    Kind kind() const { return kind_; }
    bool is_body() const { return kind_ != Kind::Area; }

    uint32_t collision_layer() const { return layer_; }
    void set_collision_layer(uint32_t bits) {
        if (bits == layer_) return;
        layer_ = bits;
        note_filter_change();
    }
    uint32_t collision_mask() const { return mask_; }
    void set_collision_mask(uint32_t bits) {
        if (bits == mask_) return;
        mask_ = bits;
        note_filter_change();
    }
    // Layer numbers 1..32 (others are ignored / read false).
    bool get_collision_layer_bit(int layer) const { return (layer_ & layer_bit(layer)) != 0; }
    void set_collision_layer_bit(int layer, bool on);
    bool get_collision_mask_bit(int layer) const { return (mask_ & layer_bit(layer)) != 0; }
    void set_collision_mask_bit(int layer, bool on);

    // Direct CollisionShape3D children, in child order (enabled or not).
    std::vector<CollisionShape3D*> shapes() const;
    // True when at least one child shape is enabled and valid.
    bool has_active_shape() const;

    // The world of this object's tree (nullptr outside a tree).
    PhysicsWorld* world() const;
    // Order of registration in the world (stable; events are sorted by it).
    uint64_t physics_id() const { return id_; }

    // The engine's Bullet side of this object (not for game code).
    detail::PhysicsObject& physics_state() {
        if (!state_) make_physics_state();
        return *state_;
    }
    bool has_physics_state() const { return state_ != nullptr; }

    // Counts the changes of any collision object's layers or mask and of any
    // area's monitoring flags (in every tree; setting a value again unchanged
    // is no change): while it stays the same, the collision world's filters
    // are those of its last overlap pass.
    static uint64_t filter_changes() { return filter_changes_.load(std::memory_order_relaxed); }

    const PropertyTable<Node>& properties() const override;

protected:
    explicit CollisionObject3D(Kind kind);
    static void note_filter_change() { filter_changes_.fetch_add(1, std::memory_order_relaxed); }
    void _enter_tree() override;
    void _exit_tree() override;
    void _physics_process(double delta) override;
    // Tells the world to read the shape children again; a subclass that
    // overrides it must call this one.
    void _child_changed() override;

private:
    friend class PhysicsWorld;
    friend class CollisionShape3D;
    void make_physics_state();
    // Scenes are also built on loading threads.
    static inline std::atomic<uint64_t> filter_changes_{0};
    Kind kind_;
    uint32_t layer_ = 1;
    uint32_t mask_ = 1;
    uint64_t id_ = 0;
    std::shared_ptr<PhysicsWorld> world_;           // held while inside a tree
    std::unique_ptr<detail::PhysicsObject> state_;  // Bullet side, owned by the world's rules
};

// StaticBody3D and KinematicBody3D. Bodies are what areas' body signals
// report and what moving bodies stop at.
class PhysicsBody3D : public CollisionObject3D {
    ORV_CLASS(PhysicsBody3D, CollisionObject3D)
public:
    // A body never collides with its exceptions (and they never with it when moving).
    void add_collision_exception_with(Node* body);
    void remove_collision_exception_with(Node* body);
    bool has_collision_exception_with(const Node* body) const;
    // How many bodies hold a non-empty exception list (all trees): while none
    // does, a move skips looking for exceptions.
    static int exception_lists() { return exception_lists_; }

    ~PhysicsBody3D() override;

protected:
    explicit PhysicsBody3D(Kind kind) : CollisionObject3D(kind) {}

private:
    void set_exceptions_counted();
    std::vector<Handle<Node>> exceptions_;
    bool counted_ = false;
    static inline int exception_lists_ = 0;
};

// A body that does not move by itself (ground, runways, buildings, water).
// Moving its node moves it, nothing more.
class StaticBody3D : public PhysicsBody3D {
    ORV_CLASS(StaticBody3D, PhysicsBody3D)
public:
    StaticBody3D() : PhysicsBody3D(Kind::Static) {}
};

}  // namespace orv
