#pragma once
// PhysicsWorld: the collision world of one SceneTree, on Bullet's collision
// module (no dynamics: nothing moves unless code moves it). Created on first
// use and found from any node of the tree; it ends with the tree.
//
// Every CollisionObject3D in the tree is in it. Before each query and at
// each step the world reads the nodes' global transforms (`sync`), so the
// nodes are the truth and the collision objects follow them. A sync keeps
// what it read (each object's chain of 3D ancestors, their local transforms,
// its shape children) and places a Bullet object again only when one of
// those changed, so an unchanged world costs a few compares per object.
//
// A step runs once per physics tick, after all `_physics_process` calls and
// the deferred calls they queued: it syncs, works out the areas' overlaps and
// delivers their enter/exit signals (order: see area_3d.h).
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "orv/handle.h"
#include "orv/physics/collision_layers.h"
#include "orv/scene3d/transform3d.h"

namespace orv {

class Node;
class SceneTree;
class CollisionObject3D;
class CollisionShape3D;
namespace detail {
struct TimedScope;
}

struct RayHit {
    CollisionObject3D* object = nullptr;  // the body or area hit
    CollisionShape3D* shape = nullptr;    // which of its shapes
    glm::vec3 point{0.0f};                // world space
    glm::vec3 normal{0.0f};               // unit, facing the ray's start
    float fraction = 0.0f;                // 0 at `from`, 1 at `to`
};

struct RayQuery {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    uint32_t mask = kAllLayers;
    bool bodies = true;
    bool areas = false;
    std::vector<const Node*> exclude;  // collision objects never hit
};

class PhysicsWorld {
public:
    // The world of `node`'s tree, created on first use; nullptr outside a tree.
    static PhysicsWorld* of(const Node* node);
    static PhysicsWorld* of_tree(SceneTree* tree);
    static std::shared_ptr<PhysicsWorld> shared_of_tree(SceneTree* tree);

    explicit PhysicsWorld(SceneTree* tree);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    SceneTree* tree() const { return tree_; }

    // Reads every object's node transform and shapes (cheap when nothing changed).
    void sync();
    // The same for `moved` and the objects under it only: for a caller that
    // knows nothing else moved since the last sync (a body's next slide).
    void sync_subtree(const Node* moved);
    // The same for the objects a query can see (on a layer of `mask`, of a
    // kind it looks for, not excluded) and `also`: the others may lag until
    // the next full sync, which the query never notices.
    void sync_seen_by(uint32_t mask, bool bodies, bool areas, const CollisionObject3D* also,
                      const std::vector<const Node*>& exclude);

    // The whole world has been moved by `offset` (the caller moves the
    // nodes, before or after this call). The collision objects are moved with
    // them at once, so queries made before the next sync see the moved world,
    // and the overlaps stay as they were: no enter or exit signal comes of
    // the move. (A move of every node without this call fires nothing either,
    // as overlaps depend only on where objects are relative to each other;
    // this call also keeps contacts that only touch from flickering through
    // rounding far from the origin.)
    void shift_origin(glm::vec3 offset);

    // One step now: sync, overlaps, signals. The tree's physics ticks call
    // this through the objects (see collision_object_3d.h); tests and tools may call it directly.
    void step();
    // Asks for a step at the end of the current physics tick (once per tick).
    void request_step();
    uint64_t step_count() const { return steps_; }
    // A step normally queries again only the areas that something moved near
    // since the last step (the others keep their lists); with this on it
    // queries every area at every step. The results are the same either way:
    // for tests and diagnostics that compare the two.
    void set_query_every_area(bool on) { query_every_area_ = on; }
    bool query_every_area() const { return query_every_area_; }
    // How many times the steps so far queried an area's overlaps.
    uint64_t area_queries() const { return area_queries_; }
    // A step's area queries settle the overlaps that are certain with cheap
    // tests first (a box with a point of another box deep inside it, a
    // terrain triangle through a box's core) and pass over a terrain far below
    // a query by a short test; with this on every pair goes through the
    // general distance test, and a terrain through its long test. The results are the same either
    // way: for tests that compare the two.
    void set_general_overlap_tests(bool on);
    // How many pairs (or triangles) the cheap tests settled so far.
    uint64_t sure_overlaps() const;

    // A moved shape's box is handed to the broadphase by the world itself,
    // whose leaves reach further ahead of a steady mover than Bullet's own
    // update makes them (so they are made again less often); with this on,
    // every box goes through Bullet's update. The hits and overlaps are the
    // same either way: for tests that compare the two.
    void set_bullet_leaf_updates(bool on);
    // The sync passes over products with an identity (a shape without a turn
    // of its own, a parent left in place) where the product would give the
    // other factor back bit for bit, and over the products below the lowest
    // local of an object's chain that changed since its last sync (it keeps
    // them); with this on every product is made.
    // The placements are the same either way: for tests that compare the two.
    void set_full_transform_products(bool on);
    // A sync leaves alone, without a look at each object, the runs of
    // objects where no node (the objects, their shapes and their ancestors)
    // changed since it last found them all in sync; with this on every
    // object is looked at. The syncs are the same either way: for tests that
    // compare the two.
    void set_sync_every_object(bool on);
    // The moves, the short rays and the clear-box checks find their shapes
    // among the leaves an earlier walk of the broadphase met around them,
    // while its trees are unchanged; with this on every search walks the
    // trees. The shapes met, and their order, are the same either way: for
    // tests that compare the two.
    void set_fresh_walks(bool on);
    // Every shape in the broadphase, in the order of a walk over its tree:
    // the box the shape was last given, the box its leaf keeps around it and
    // the shape's placement.
    struct BroadphaseBox {
        const Node* shape = nullptr;
        glm::vec3 min{0.0f}, max{0.0f};
        glm::vec3 leaf_min{0.0f}, leaf_max{0.0f};
        Transform3D placement;  // where the shape was last placed in the world
    };
    std::vector<BroadphaseBox> broadphase_boxes() const;

    // Nearest hit along the segment, if any.
    std::optional<RayHit> intersect_ray(const RayQuery& query);
    // A ray finds the shapes along it by a walk over its box that meets them
    // in the order Bullet's own walk along the ray does, and pass over a
    // terrain far below them by a short test; with this on, rays take
    // Bullet's walk and a terrain's long test. The hits are the same either way: for tests that
    // compare the two.
    void set_general_ray_walk(bool on);
    // Objects whose enabled shapes contain the point (bodies and/or areas on the mask's layers), in joining
    // order.
    std::vector<CollisionObject3D*> intersect_point(glm::vec3 point, uint32_t mask = kAllLayers,
                                                    bool bodies = true, bool areas = true);

    // Objects in the world, in joining order.
    const std::vector<CollisionObject3D*>& objects() const { return objects_; }

    // Timing of the world's own work: syncs, ray and point queries, body
    // moves (move_and_collide, so every slide of move_and_slide), origin
    // shifts and steps, each counted once however they nest. For benchmarks
    // and profiling; off by default, when it costs one test per call.
    struct Timing {
        uint64_t queries = 0;  // outermost timed calls
        double seconds = 0;    // wall time spent in them
    };
    void set_timing(bool on) { timing_on_ = on; }
    bool timing_on() const { return timing_on_; }
    const Timing& timing() const { return timing_; }

    // --- used by the collision objects ---------------------------------------
    uint64_t add_object(CollisionObject3D* object);
    void remove_object(CollisionObject3D* object);
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    friend struct detail::TimedScope;
    void update_overlaps();
    SceneTree* tree_;
    std::unique_ptr<Impl> impl_;
    std::vector<CollisionObject3D*> objects_;
    // The bodies among objects_, in the same order (an object's kind never
    // changes): a sync for a query that meets bodies only walks these.
    std::vector<CollisionObject3D*> bodies_;
    uint64_t next_id_ = 1;
    uint64_t steps_ = 0;
    uint64_t area_queries_ = 0;
    uint64_t requested_tick_ = ~uint64_t{0};
    bool stepping_ = false;
    bool shift_grace_ = false;
    bool timing_on_ = false;
    bool query_every_area_ = false;
    int timing_depth_ = 0;
    Timing timing_;
};

}  // namespace orv
