#pragma once
// The Bullet side of the collision objects. Each enabled CollisionShape3D is
// one btCollisionObject of its own (no compound shapes), so every hit names
// its shape directly: the object's user pointer is its ShapeSlot.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <chrono>
#include <cstring>
#include <functional>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "orv/physics/collision_object_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/physics_world.h"

namespace orv {

inline btVector3 to_bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 to_glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btMatrix3x3 to_bt(const glm::mat3& m);
glm::mat3 to_glm(const btMatrix3x3& m);

namespace detail {

// The geometry built for one shape description, kept while the shape's
// revision is unchanged (a terrain's tree of triangles is costly to build).
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;  // concave: the triangles the shape reads
    std::vector<float> heights;            // heightmap: the samples the shape reads
    glm::vec3 pivot{0.0f};                 // where the shape's origin sits in the node's space
    glm::vec3 base_scale{1.0f};            // grid spacing of a heightmap
    bool convex = false;
    // Heightmap: the grid, its height range, and the highest sample of each
    // block of kBlock x kBlock cells, so a query can tell at once that the
    // ground under it lies lower than anything it looks for (the game's
    // terrains have cells of a hundred units and more: one cell a block).
    static constexpr int kBlock = 1;
    int grid_width = 0, grid_depth = 0;
    float height_lo = 0, height_hi = 0;
    int blocks_x = 0, blocks_z = 0;
    std::vector<float> block_max;
};
// nullptr shape when the description is empty or bad.
BuiltShape build_shape(const Shape3D& shape);

struct ShapeSlot {
    CollisionObject3D* owner = nullptr;
    Handle<Node> node;  // the CollisionShape3D
    CollisionShape3D* shape_node = nullptr;
    uint64_t revision = 0;
    BuiltShape built;
    btCollisionObject object;
    glm::vec3 applied_scale{0.0f};
    bool in_world = false;
    // The node-side world transform the Bullet object was last placed from.
    // While it is the same and nothing else moved the Bullet object (shift_origin,
    // a body's recovery moves: they clear `placed`), a sync has nothing to do.
    Transform3D placed_from;
    Transform3D placed_local;  // the shape node's own transform then
    bool placed = false;
    // Set by each sync: a slot not seen again is removed.
    uint64_t seen = 0;
    // Where the Bullet object was at the last overlap pass: a pass only
    // queries again the areas near something that moved since.
    bool pass_in_world = false;
    btTransform pass_transform;
    btVector3 pass_scaling;
    btVector3 pass_min, pass_max;  // its broadphase box then
    // An area's broadphase box waits for the next query that looks at areas
    // (queries of bodies alone pass areas over whatever their box).
    bool box_stale = false;
    // An area's slot: a world box that held nothing its area detects at the
    // overlap pass numbered `clear_pass` (a plane's crash area in open sky).
    // While the slot's query stays inside it and nothing the area detects
    // moves into it, the next pass knows the answer without a search.
    uint64_t clear_pass = 0;
    btVector3 clear_min{0, 0, 0}, clear_max{0, 0, 0};
    btVector3 clear_origin{0, 0, 0};  // where the slot was at that pass
    uint64_t clear_retry = 0;         // after a box that was not clear: the pass to look again
    // An area's slot: its box, widened, as worked out at the overlap pass
    // `near_pass` to see whether anything moved near it (the same until a
    // full sync of its object may have moved it: `PhysicsObject::listed_pass`).
    uint64_t near_pass = 0;
    btVector3 near_min{0, 0, 0}, near_max{0, 0, 0};

    // An area's slot: the slots the broadphase had within a box around it at
    // the overlap pass `pass` (see PhysicsWorld::Impl::candidate_epoch). A
    // later query inside that box finds its candidates among them and the
    // slots of the objects that moved since, without a broadphase walk.
    struct KeptCandidates {
        bool valid = false;
        uint64_t epoch = 0;
        uint64_t pass = 0;
        btVector3 min{0, 0, 0}, max{0, 0, 0};
        btVector3 origin{0, 0, 0};  // where the area's slot was then
        // Only the slots whose object's layer and kind the query's filter
        // takes, as of the count of filter changes `filter_changes` (the
        // filter's own flags are kept to tell it is the same filter).
        uint64_t filter_changes = 0;
        const CollisionObject3D* self = nullptr;
        uint32_t mask = 0;
        bool bodies = false, areas = false, monitorable = false;
        std::vector<ShapeSlot*> slots;
    };
    std::unique_ptr<KeptCandidates> kept;  // made by the first query that keeps one

    // A heightmap slot: the inverse of its world transform, worked out again
    // only when the slot is placed somewhere else (terrains never move, but
    // every query near one asks where a box lies in the field's own space).
    struct TerrainFrame {
        btTransform placed;  // the world transform the inverse is of
        btTransform inverse;
        bool level = false;  // the inverse's basis is exactly the identity
    };
    mutable std::unique_ptr<TerrainFrame> terrain_frame;  // made by the first query that needs it

    CollisionShape3D* shape() const { return node.valid() ? shape_node : nullptr; }
};

struct PhysicsObject {
    std::vector<std::unique_ptr<ShapeSlot>> slots;  // in child order

    // What a sync reads from the node tree, cached because it is the same in
    // nearly every sync. Both are cleared when the object leaves the world.
    // The ancestors stay the same while the object is in the tree (moving a
    // node elsewhere takes it out of the tree and back); the check against
    // the parent pointers is only a guard.
    std::vector<const Node*> ancestors;  // every ancestor, nearest first
    std::vector<const Node3D*> chain;    // the Node3D ones, nearest first
    bool chain_valid = false;
    uint64_t chain_version = 0;  // the tree's structure version when last checked
    // The object's and the chain's local transforms at the last sync, and the
    // global transform they gave: while they are all the same, so is it.
    std::vector<Transform3D> chain_locals;  // the object's own first
    // The product after each level of the chain but the last (partials[i]
    // after chain[i - 1]; the first is unused), while the locals are those.
    std::vector<Transform3D> partials;
    Transform3D global;
    bool global_valid = false;
    // The direct CollisionShape3D children in child order; cleared when the
    // child list changes (CollisionObject3D::_child_changed).
    std::vector<CollisionShape3D*> shape_children;
    std::vector<ShapeSlot*> shape_slots;  // the slot of each (null: not looked up yet)
    size_t child_count = 0;
    bool shapes_valid = false;
    // The largest transform serial of the object, its Node3D ancestors and its
    // shapes at the last full sync, with the tree's structure then. While they
    // are the same and no query moved a slot by itself (`clean`), a sync
    // would change nothing.
    uint64_t stamp = 0;
    uint64_t stamp_version = 0;
    bool stamp_valid = false;
    // Node3D::last_transform_serial() when the stamp was last found current
    // (read before the nodes were): while it is still the same, no node has
    // been given a serial since, so the stamp is current without reading them.
    uint64_t stamp_checked = 0;
    bool clean = false;
    // The stamp at the last overlap pass: the same stamp, clean since, means
    // no slot of the object moved for the pass to see.
    uint64_t pass_stamp = 0;
    bool pass_stamp_valid = false;
    // The number of the world's list of objects synced in full since the
    // last pass that holds this object (PhysicsWorld::Impl::synced_objects).
    uint64_t synced_list = 0;
    // The last overlap pass that found this object in that list.
    uint64_t listed_pass = 0;
    // The last overlap pass that found a slot of this object moved, joined
    // or left (see PhysicsWorld::Impl::movers).
    uint64_t moved_pass = 0;
    bool in_movers = false;
    // The union of its slots' boxes at that pass (where they still are
    // while it does not move again).
    btVector3 moved_min{0, 0, 0}, moved_max{0, 0, 0};
    // An area: the join of its slots' boxes as the overlap pass's look at
    // what moved near it last worked them out (ShapeSlot::near_min/near_max),
    // made at pass `near_join_pass` (0: none), and the same while those are
    // (until a full sync of the area: `listed_pass`).
    uint64_t near_join_pass = 0;
    btVector3 near_join_min{0, 0, 0}, near_join_max{0, 0, 0};

    void forget_tree() {
        ancestors.clear();
        chain.clear();
        chain_valid = false;
        chain_locals.clear();
        partials.clear();
        global_valid = false;
        shape_children.clear();
        shape_slots.clear();
        shapes_valid = false;
        stamp_valid = false;
        clean = false;
        pass_stamp_valid = false;
        synced_list = 0;  // out of the world's list too
        near_join_pass = 0;
    }
};

inline ShapeSlot* slot_of(const btCollisionObject* o) {
    return o ? static_cast<ShapeSlot*>(o->getUserPointer()) : nullptr;
}

// Bullet's own box and placement steps, four coordinates at once where the
// machine has the lanes, with the very answers of its per-coordinate tests:
// a coordinate of b takes a's place only when it is smaller (set_min) or
// larger (set_max), so ties, a -0 against a 0 and NaNs keep a's, as
// btVector3::setMin / setMax do (all four coordinates); two vectors or two
// placements are equal when every coordinate compares equal, as btVector3's
// == says (a -0 equals a 0, a NaN equals nothing).
namespace lanes {
#if defined(__SSE2__) && !defined(BT_USE_DOUBLE_PRECISION)
inline __m128 load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }
// MINPS and MAXPS give their second operand unless the first is smaller
// (larger): b first, so b only when it beats a.
inline void set_min(btVector3& a, const btVector3& b) {
    _mm_storeu_ps(a.m_floats, _mm_min_ps(load(b), load(a)));
}
inline void set_max(btVector3& a, const btVector3& b) {
    _mm_storeu_ps(a.m_floats, _mm_max_ps(load(b), load(a)));
}
inline bool equal(const btVector3& a, const btVector3& b) {
    return _mm_movemask_ps(_mm_cmpeq_ps(load(a), load(b))) == 0xf;
}
// TestAabbAgainstAabb2: apart along no axis (touching boxes meet).
inline bool boxes_meet(const btVector3& amin, const btVector3& amax, const btVector3& bmin,
                       const btVector3& bmax) {
    const __m128 apart =
        _mm_or_ps(_mm_cmpgt_ps(load(amin), load(bmax)), _mm_cmplt_ps(load(amax), load(bmin)));
    return (_mm_movemask_ps(apart) & 7) == 0;  // x, y and z
}
// Whether box a holds box b (touching its sides counts; a NaN anywhere in
// b, or in a's sides, holds nothing).
inline bool contains(const btVector3& amin, const btVector3& amax, const btVector3& bmin,
                     const btVector3& bmax) {
    const __m128 inside =
        _mm_and_ps(_mm_cmple_ps(load(amin), load(bmin)), _mm_cmpge_ps(load(amax), load(bmax)));
    return (_mm_movemask_ps(inside) & 7) == 7;
}
// The same with the first box grown by `pad` on every side (by the sums
// `amin - pad` and `amax + pad` make).
inline bool boxes_meet(const btVector3& amin, const btVector3& amax, btScalar pad, const btVector3& bmin,
                       const btVector3& bmax) {
    const __m128 p = _mm_set1_ps(pad);
    const __m128 apart = _mm_or_ps(_mm_cmpgt_ps(_mm_sub_ps(load(amin), p), load(bmax)),
                                   _mm_cmplt_ps(_mm_add_ps(load(amax), p), load(bmin)));
    return (_mm_movemask_ps(apart) & 7) == 0;
}
// Bit k set where coordinate k (x, y, z, then the fourth) agrees in all three
// rows of the bases and in the origins, as floats compare (-0 is 0, NaN is
// nothing).
inline int equal_lanes(const btTransform& a, const btTransform& b) {
    const btMatrix3x3& ma = a.getBasis();
    const btMatrix3x3& mb = b.getBasis();
    const __m128 rows =
        _mm_and_ps(_mm_and_ps(_mm_cmpeq_ps(load(ma[0]), load(mb[0])), _mm_cmpeq_ps(load(ma[1]), load(mb[1]))),
                   _mm_and_ps(_mm_cmpeq_ps(load(ma[2]), load(mb[2])),
                              _mm_cmpeq_ps(load(a.getOrigin()), load(b.getOrigin()))));
    return _mm_movemask_ps(rows);
}
inline bool equal(const btTransform& a, const btTransform& b) { return equal_lanes(a, b) == 0xf; }
// The same of the basis and the origin without their fourth coordinates.
inline bool equal_xyz(const btTransform& a, const btTransform& b) { return (equal_lanes(a, b) & 7) == 7; }
#else
inline void set_min(btVector3& a, const btVector3& b) { a.setMin(b); }
inline void set_max(btVector3& a, const btVector3& b) { a.setMax(b); }
inline bool equal(const btVector3& a, const btVector3& b) { return a == b; }
inline bool equal_xyz(const btTransform& a, const btTransform& b) {
    const btMatrix3x3& ma = a.getBasis();
    const btMatrix3x3& mb = b.getBasis();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (ma[i][j] != mb[i][j]) return false;
    return a.getOrigin().x() == b.getOrigin().x() && a.getOrigin().y() == b.getOrigin().y() &&
           a.getOrigin().z() == b.getOrigin().z();
}
inline bool boxes_meet(const btVector3& amin, const btVector3& amax, const btVector3& bmin,
                       const btVector3& bmax) {
    return TestAabbAgainstAabb2(amin, amax, bmin, bmax);
}
inline bool contains(const btVector3& amin, const btVector3& amax, const btVector3& bmin,
                     const btVector3& bmax) {
    return amin.x() <= bmin.x() && amin.y() <= bmin.y() && amin.z() <= bmin.z() && amax.x() >= bmax.x() &&
           amax.y() >= bmax.y() && amax.z() >= bmax.z();
}
inline bool boxes_meet(const btVector3& amin, const btVector3& amax, btScalar pad, const btVector3& bmin,
                       const btVector3& bmax) {
    const btVector3 p(pad, pad, pad);
    return TestAabbAgainstAabb2(amin - p, amax + p, bmin, bmax);
}
inline bool equal(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
           a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
}
#endif
}  // namespace lanes

// btBoxShape::getHalfExtentsWithMargin by its very sums, in the callers'
// own code (the overlap and ray tests read it for every box they meet).
inline btVector3 half_extents_with_margin(const btBoxShape& box) {
    btVector3 half = box.getHalfExtentsWithoutMargin();
    const btScalar m = box.getMargin();
    half += btVector3(m, m, m);
    return half;
}

// Which objects a query may touch.
struct QueryFilter {
    const CollisionObject3D* self = nullptr;  // never hit (the mover, the ray's parent)
    uint32_t mask = kAllLayers;
    bool bodies = true;
    bool areas = false;
    bool areas_must_be_monitorable = false;
    std::vector<const Node*> exclude;
    const std::vector<const Node*>* also_exclude = nullptr;  // a caller's list, not copied
    // The world box the query can reach, when known: a terrain whose ground
    // under the box lies below it is passed over.
    bool has_reach = false;
    btVector3 reach_min{0, 0, 0}, reach_max{0, 0, 0};
    // Whether the terrain test takes its short way (see terrain_may_reach).
    bool quick_reach = true;
    void set_reach(const btVector3& lo, const btVector3& hi, btScalar pad);
    bool accepts(const ShapeSlot* s) const;
    // The rest of accepts (the exclude lists, a terrain's reach) for a slot
    // whose owner's layer and kind the filter is known to take.
    bool accepts_of_kind(const ShapeSlot* s) const;
};

// Added to a query's box for the margins of the shapes it meets.
constexpr btScalar kReachPad = 0.2f;

// Whether a heightmap slot has ground within a world box (false only when
// it surely has none). The quick way keeps the inverse of the slot's
// transform and turns only the box's corners that bound it along each axis;
// the other turns all eight corners with an inverse made for the call. Both
// give the same answer.
bool terrain_may_reach(const ShapeSlot& s, const btVector3& lo, const btVector3& hi, bool quick = true);
// A bound from above of a level heightmap slot's ground over the world
// box's ground plan (lo.y is read, hi.y not); false when none is known (a
// turned field, a box over many cells). -BT_LARGE_FLOAT beside the field.
// The quick way reads the slot's kept inverse and, for a field that is not
// turned, only the box's lowest and highest corners (the same answer).
bool terrain_top_over(const ShapeSlot& s, const btVector3& lo, const btVector3& hi, btScalar& top,
                      bool quick = true);

// The world box a body's shape sweeps through when it moves by `motion`
// (the boxes of its placement before and after the move, joined).
void swept_box(const btCollisionObject& o, const btVector3& motion, btVector3& lo, btVector3& hi);

// Adds the time until the end of the scope to the world's timing, when the
// world times its work and no outer scope already does.
struct TimedScope {
    PhysicsWorld* world = nullptr;  // null when this scope times nothing
    bool outer = false;
    std::chrono::steady_clock::time_point start;
    explicit TimedScope(PhysicsWorld* w) {
        if (!w || !w->timing_on_) return;
        world = w;
        if (world->timing_depth_++ == 0) {
            outer = true;
            start = std::chrono::steady_clock::now();
        }
    }
    ~TimedScope() {
        if (!world) return;
        --world->timing_depth_;
        if (!outer) return;
        world->timing_.seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++world->timing_.queries;
    }
    TimedScope(const TimedScope&) = delete;
    TimedScope& operator=(const TimedScope&) = delete;
};

}  // namespace detail

// The collision configuration with small pools: this world only answers
// queries (rays, sweeps, overlap tests), so few contact manifolds and pair
// algorithms live at once, and Bullet's defaults (4096 of each, every one
// touched when the pool is made) would keep megabytes resident per world. A
// pool that runs out hands out heap memory instead, so nothing is lost.
inline btDefaultCollisionConstructionInfo small_collision_pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{small_collision_pools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    // Every query finds its own candidates: the broadphase never needs to
    // look for touching pairs when a box moves.
    // A moving box is kept in the tree a little larger along its motion, so
    // the next few moves of a plane or a wheel stay inside it and cost no
    // re-insertion.
    Impl() {
        broadphase.m_deferedcollide = true;
        broadphase.m_prediction = 2;
    }
    uint64_t sync_serial = 0;
    // A sync pass over a kept list of objects goes by runs: consecutive
    // objects that are not kinematic bodies (grouped as build_plan tells). A
    // run whose objects were all in sync keeps the largest transform serial
    // over their chains of 3D ancestors, the objects and their shapes (the
    // objects' children serials) then. Serials only grow and are never given
    // twice, so while a fresh look at those nodes finds the same largest
    // serial, none of them changed, and every object of the run is still in
    // sync (its own stamp is unchanged): the pass leaves the run alone
    // without looking at the objects one by one. Otherwise each object is
    // looked at as before, in the list's order.
    // The other ways an object leaves its sync (`in_sync`) are covered by the
    // plan's key: the tree's structure version, the world's object list, and
    // origin shifts, which mark every object unclean. A kinematic body also
    // marks itself unclean when it moves its slots, so it never joins a run
    // (it is a run of its own, always looked at).
    struct SyncRun {
        uint32_t first = 0, count = 0;       // the objects list[first, first + count)
        uint32_t nodes = 0, node_count = 0;  // its chains' nodes, each once, in SyncPlan::chain_nodes
        bool skippable = false;              // may be left alone as a whole
        bool current = false;                // `stamp` was found, with every object in sync
        uint64_t stamp = 0;
        uint64_t checked = 0;  // Node3D::last_transform_serial() when last found current
    };
    struct SyncPlan {
        bool built = false;
        bool keyed = false;  // the key below is that of the last pass
        uint64_t version = 0, objects_changes = 0, origin_shifts = 0;
        std::vector<SyncRun> runs;
        std::vector<const Node3D*> chain_nodes;
    };
    // The plan of full syncs over every object, and the origin shifts so far.
    SyncPlan world_plan;
    uint64_t origin_shifts = 0;
    // Off: every pass looks at every object (for tests that compare the two).
    bool sync_by_runs = true;
    // The bodies a sync for a bodies-only query looks at: those on a layer of
    // its mask, and the extra object (a mover), in the world's order. Kept
    // for the last few (mask, extra object) pairs while no layer or mask of
    // any object changed and no object joined or left the world, each with
    // the plan of its passes.
    struct SeenBodies {
        bool valid = false;
        uint32_t mask = 0;
        const CollisionObject3D* also = nullptr;
        uint64_t filter_changes = 0, objects_changes = 0;
        std::vector<CollisionObject3D*> list;
        SyncPlan plan;
    };
    static constexpr size_t kSeenBodiesKept = 32;
    SeenBodies seen_bodies[kSeenBodiesKept];
    size_t seen_bodies_next = 0;
    SeenBodies& seen_bodies_of(const std::vector<CollisionObject3D*>& bodies, uint32_t mask,
                               const CollisionObject3D* also);
    // The scale and the rotation of the basis a slot was last placed with:
    // shapes of one object without a turn of their own (a plane's wheels, the
    // areas under its effects node) share their object's basis, so the next
    // slot placed usually needs the same two again.
    struct BasisParts {
        glm::mat3 basis{0.0f};
        glm::vec3 scale{0.0f};
        btMatrix3x3 rotation;
    };
    BasisParts last_parts;
    bool last_parts_valid = false;
    const BasisParts& parts_of(const glm::mat3& basis) {
        static_assert(sizeof(glm::mat3) == 9 * sizeof(float), "glm::mat3 is packed floats");
        if (!last_parts_valid || std::memcmp(&basis, &last_parts.basis, sizeof(glm::mat3)) != 0) {
            last_parts.basis = basis;
            last_parts.scale = basis_scale(basis);
            last_parts.rotation = to_bt(orthonormalized(basis));
            last_parts_valid = true;
        }
        return last_parts;
    }
    // Boxes, as of the last overlap pass, of the slots taken out of the world
    // since then.
    struct MovedBox {
        btVector3 min, max;
        const CollisionObject3D* owner;  // followed only when `live`
        bool live = false;               // the owner is still in the world (not a slot that left)
    };
    std::vector<MovedBox> gone_boxes;
    // The objects synced in full since the last overlap pass, each once (its
    // `synced_list` is `synced_lists`). Only they can have moved a slot
    // since: an object that no full sync looked at kept its stamp and its
    // clean mark, and the slots the pass saw.
    std::vector<CollisionObject3D*> synced_objects;
    uint64_t synced_lists = 1;
    void note_synced(CollisionObject3D* o, detail::PhysicsObject& st) {
        if (st.synced_list == synced_lists) return;
        st.synced_list = synced_lists;
        synced_objects.push_back(o);
    }
    // The objects the overlap passes found moved at least once (each once,
    // `in_movers`), and a count that grows whenever a slot leaves the
    // broadphase or every slot moves at once (an origin shift). Between two
    // changes of the count, a slot whose broadphase box changed since a pass
    // belongs to a mover whose `moved_pass` is later than that pass: a box
    // changes only in a sync that places its slot anew, and the next pass
    // compares every slot synced in full with where it was at the last one.
    std::vector<CollisionObject3D*> movers;
    uint64_t candidate_epoch = 1;
    // The overlap pass's working lists, kept for their storage: the boxes
    // that moved since the last pass, the objects it looks at, and one
    // area's nearest objects and its lists.
    std::vector<MovedBox> moved_boxes;
    std::vector<CollisionObject3D*> pass_objects;  // the areas, as of `pass_objects_of`
    uint64_t pass_objects_of = 0;
    bool pass_objects_valid = false;
    std::vector<CollisionObject3D*> pass_synced;
    std::vector<std::pair<CollisionObject3D*, float>> near;
    std::vector<CollisionObject3D*> now_bodies, now_areas;
    // The candidate list of the last nearest-shape search, kept for its
    // storage (a search borrows it while it runs).
    std::vector<btCollisionObject*> candidate_pool;
    // The filter changes (CollisionObject3D::filter_changes) and the changes
    // of the object list (`objects_changes`) as of the last pass, and whether
    // that pass could be the base of a skip (not the first, not one right
    // after an origin shift).
    uint64_t objects_changes = 0;
    uint64_t pass_filter_changes = 0, pass_objects_changes = 0;
    bool pass_valid = false;
    uint64_t pass_serial = 0;  // overlap passes so far

    void add_slot(detail::ShapeSlot& s);
    void remove_slot(detail::ShapeSlot& s);
    // Hands a slot's box, worked out again from its placement, to the
    // broadphase. A box that still lies inside its leaf only updates the
    // proxy; otherwise the leaf moves as Bullet moves it. Off: every box
    // goes through btCollisionWorld::updateSingleAabb.
    void update_leaf(detail::ShapeSlot& s);
    bool own_leaf_updates = true;
    // Products with an identity that would give the other factor's very bits
    // back are not made (the sync's transforms). Off: every product is made.
    bool exact_skips = true;
    // Areas' slots moved since their boxes were last put in the broadphase.
    std::vector<detail::ShapeSlot*> stale_boxes;
    void refresh_area_boxes();
    // Contacts of one slot's object with everything the filter accepts:
    // calls fn(other slot, distance, normal pointing from the other towards this slot, point on this slot).
    template <class Fn>
    void contacts(detail::ShapeSlot& s, const detail::QueryFilter& f, float threshold, Fn&& fn);
    // The nearest distance (up to `threshold`) from one slot's object to each
    // object the filter accepts: calls fn(other slot, distance) once per
    // other. Against a triangle surface (terrain, meshes) the search stops
    // as soon as a distance of at most `enough` is found, which is all an
    // overlap test needs.
    // Certain overlaps found without the general test (a box inside another,
    // a terrain triangle through a box), and whether those tests are on.
    uint64_t sure_overlaps = 0;
    bool sure_tests = true;
    // Rays find their leaves by a walk over their box (see intersect_ray).
    bool ray_over_box = true;
    void nearest(detail::ShapeSlot& s, const detail::QueryFilter& f, float threshold, float enough,
                 const std::function<void(detail::ShapeSlot*, float)>& fn);

    // The leaves the broadphase's trees changed at, through this world: a
    // slot that joined or left, a leaf made again (its box before and
    // after), a box handed to Bullet's own update. Bullet changes its trees
    // in no other way here (its pair pass, which rebalances them, never
    // runs). Each change is the box of the leaf it moved; `leaf_edits_base`
    // counts the changes dropped from the front of the list.
    struct LeafEdit {
        btVector3 lo, hi;
    };
    std::vector<LeafEdit> leaf_edits;
    uint64_t leaf_edits_base = 0;
    static constexpr size_t kLeafEditsKept = 256;
    void note_leaf(const btBroadphaseProxy* proxy) {
        const auto* p = static_cast<const btDbvtProxy*>(proxy);
        if (!p || !p->leaf) return;
        if (leaf_edits.size() >= kLeafEditsKept) {
            leaf_edits_base += leaf_edits.size();
            leaf_edits.clear();
        }
        leaf_edits.push_back({p->leaf->volume.Mins(), p->leaf->volume.Maxs()});
    }
    // Every kept walk made before this is stale (all boxes moved at once).
    void forget_walks() {
        leaf_edits_base += leaf_edits.size() + 1;
        leaf_edits.clear();
    }
    // btCollisionWorld::updateSingleAabb, with the leaf's change noted.
    void update_single_aabb(btCollisionObject& o) {
        note_leaf(o.getBroadphaseHandle());
        world.updateSingleAabb(&o);
        note_leaf(o.getBroadphaseHandle());
    }
    // The leaves a walk over a box met, in its order, kept for the walks of
    // later queries inside that box while none of the trees' changes since
    // came near it (see walk_kept). Kept per kind of query, a few boxes each.
    struct KeptWalk {
        bool valid = false;
        uint64_t edits = 0;  // the changes noted when it was last found current
        unsigned opath0 = 0;
        int leaves0 = 0;
        const btDbvtNode* root0 = nullptr;
        btVector3 lo{0, 0, 0}, hi{0, 0, 0};
        std::vector<const btDbvtNode*> leaves;
    };
    struct KeptWalks {
        static constexpr size_t kBoxes = 3;
        KeptWalk kept[kBoxes];
        size_t next = 0;
    };
    KeptWalks ray_walks, move_walks, clear_walks;
    // Off: every walk goes through the trees (the kept leaves are compared with it).
    bool kept_walks = true;
    uint64_t kept_walk_uses = 0;  // walks answered from kept leaves
    // detail::walk_box(broadphase, lo, hi, fn), answered from the leaves of
    // an earlier walk of `walks` over a box that holds this one when the
    // trees are unchanged since.
    template <class Fn>
    void walk_kept(KeptWalks& walks, const btVector3& lo, const btVector3& hi, Fn&& fn);
    // Whether anything the filter accepts has its box within a world box (grown by pad).
    bool any_candidate(const btVector3& lo, const btVector3& hi, btScalar pad, const detail::QueryFilter& f);
};

// --- contact queries -------------------------------------------------------------

namespace detail {

struct ContactCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self_obj;
    const QueryFilter* filter;
    std::function<void(ShapeSlot*, float, glm::vec3, glm::vec3)> fn;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self_obj) return false;
        return filter->accepts(slot_of(o));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const bool self_is_a = w0->getCollisionObject() == self_obj;
        const btCollisionObject* other = self_is_a ? w1->getCollisionObject() : w0->getCollisionObject();
        // m_normalWorldOnB points from B towards A.
        glm::vec3 n = to_glm(cp.m_normalWorldOnB);
        if (!self_is_a) n = -n;
        const glm::vec3 p = to_glm(self_is_a ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB());
        fn(slot_of(other), cp.getDistance(), n, p);
        return 0;
    }
};

}  // namespace detail

template <class Fn>
void PhysicsWorld::Impl::contacts(detail::ShapeSlot& s, const detail::QueryFilter& f, float threshold,
                                  Fn&& fn) {
    if (!s.in_world) return;
    if (f.areas) refresh_area_boxes();
    // Only what can reach the shape's box (a terrain far below cannot).
    detail::QueryFilter near = f;
    btVector3 lo, hi;
    s.object.getCollisionShape()->getAabb(s.object.getWorldTransform(), lo, hi);
    near.set_reach(lo, hi, threshold + detail::kReachPad);
    detail::ContactCollector cb;
    cb.self_obj = &s.object;
    cb.filter = &near;
    cb.fn = std::forward<Fn>(fn);
    cb.m_closestDistanceThreshold = threshold;
    world.contactTest(&s.object, cb);
}

// --- broadphase walks ------------------------------------------------------------------

namespace detail {

// Whether two tree volumes meet (touching counts), as Bullet's own test
// decides it; four lanes at once where the machine has them.
inline bool volumes_meet(const btDbvtVolume& a, const btDbvtVolume& b) {
#if defined(__SSE2__) && !defined(BT_USE_DOUBLE_PRECISION)
    const __m128 low_below = _mm_cmple_ps(_mm_loadu_ps(a.Mins()), _mm_loadu_ps(b.Maxs()));
    const __m128 high_above = _mm_cmpge_ps(_mm_loadu_ps(a.Maxs()), _mm_loadu_ps(b.Mins()));
    return (_mm_movemask_ps(_mm_and_ps(low_below, high_above)) & 7) == 7;  // x, y and z
#else
    return Intersect(a, b);
#endif
}

// Calls fn(proxy) for each broadphase leaf whose box meets the world box
// [lo, hi], in the order btDbvtBroadphase::aabbTest meets them (its trees in
// turn, each depth first, a node's second child before its first), until fn
// returns false. The same leaves in the same order as aabbTest, without its
// two virtual calls per leaf, and a walk that can end early.
template <class Fn>
void walk_box(const btDbvtBroadphase& broadphase, const btVector3& lo, const btVector3& hi, Fn&& fn) {
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    constexpr int kStack = 64;  // deeper trees than this spill to the heap
    const btDbvtNode* local[kStack];
    std::vector<const btDbvtNode*> spill;
    for (const btDbvt& set : broadphase.m_sets) {
        if (!set.m_root) continue;
        if (!volumes_meet(set.m_root->volume, box)) continue;
        const btDbvtNode** stack = local;
        int capacity = kStack, size = 0;
        // Children are tested as their parent is reached: the second goes
        // on at once, the first waits on the stack (the order of a walk that
        // stacks both and tests each as it comes off).
        const btDbvtNode* n = set.m_root;
        for (;;) {
            if (n->isinternal()) {
                const btDbvtNode* first = n->childs[0];
                const btDbvtNode* second = n->childs[1];
                if (volumes_meet(first->volume, box)) {
                    if (size == capacity) {
                        if (stack == local) spill.assign(local, local + size);
                        capacity *= 2;
                        spill.resize(static_cast<size_t>(capacity));
                        stack = spill.data();
                    }
                    stack[size++] = first;
                }
                if (volumes_meet(second->volume, box)) {
                    n = second;
                    continue;
                }
            } else if (!fn(static_cast<btBroadphaseProxy*>(n->data))) {
                return;
            }
            if (size == 0) break;
            n = stack[--size];
        }
    }
}

}  // namespace detail

// How far around a query's box a kept walk reaches: a few ticks of a fast
// plane's motion, so that the next queries of a moving body or its rays fall
// inside it. Larger queries walk the trees each time.
constexpr btScalar kKeptWalkReach = 4.0f;
constexpr btScalar kKeptWalkLargest = 64.0f;

// Why the kept leaves are the walk's own: the walk meets a leaf when its
// box and every one of its ancestors' meet the query's box, and an
// ancestor's box holds its children's (Bullet keeps it so in every change of
// a tree). So inside a box B, the walk over a smaller box A meets exactly
// the leaves of B's walk whose boxes meet A, in the same order (both go
// through the same tree the same way), and stops at the same one. A NaN in
// a node's box keeps both walks out of it alike.
template <class Fn>
void PhysicsWorld::Impl::walk_kept(KeptWalks& walks, const btVector3& lo, const btVector3& hi, Fn&& fn) {
    const btDbvt& set0 = broadphase.m_sets[0];
    const uint64_t edits = leaf_edits_base + leaf_edits.size();
    // A kept walk stays the walk over its box while no change since was a
    // leaf whose box (before or after) meets it: the other leaves keep their
    // boxes, and a leaf taken out and put back in elsewhere leaves the order
    // of the others as it was. The second tree stays empty (it only fills
    // in Bullet's pair pass), and the first is never rebalanced (its
    // rebalancing moves `m_opath`).
    auto current = [&](KeptWalk& k) {
        if (!k.valid) return false;
        if (k.edits < leaf_edits_base || k.root0 != set0.m_root || k.leaves0 != set0.m_leaves ||
            k.opath0 != set0.m_opath) {
            k.valid = false;
            return false;
        }
        for (size_t i = static_cast<size_t>(k.edits - leaf_edits_base); i < leaf_edits.size(); ++i)
            if (detail::lanes::boxes_meet(leaf_edits[i].lo, leaf_edits[i].hi, k.lo, k.hi)) {
                k.valid = false;
                return false;
            }
        k.edits = edits;
        return true;
    };
    KeptWalk* use = nullptr;
    const bool keep = kept_walks && !broadphase.m_sets[1].m_root;
    if (keep)
        for (KeptWalk& k : walks.kept)
            if (k.valid && detail::lanes::contains(k.lo, k.hi, lo, hi) && current(k)) {
                use = &k;
                ++kept_walk_uses;
                break;
            }
    if (!use) {
        const btVector3 size = hi - lo;
        if (!keep ||
            !(size.x() <= kKeptWalkLargest && size.y() <= kKeptWalkLargest && size.z() <= kKeptWalkLargest)) {
            detail::walk_box(broadphase, lo, hi, std::forward<Fn>(fn));
            return;
        }
        use = &walks.kept[walks.next];
        walks.next = (walks.next + 1) % KeptWalks::kBoxes;
        const btVector3 reach(kKeptWalkReach, kKeptWalkReach, kKeptWalkReach);
        use->lo = lo - reach;
        use->hi = hi + reach;
        use->leaves.clear();
        detail::walk_box(broadphase, use->lo, use->hi, [&](const btBroadphaseProxy* proxy) {
            use->leaves.push_back(static_cast<const btDbvtProxy*>(proxy)->leaf);
            return true;
        });
        use->valid = true;
        use->edits = edits;
        use->root0 = set0.m_root;
        use->leaves0 = set0.m_leaves;
        use->opath0 = set0.m_opath;
    }
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    for (const btDbvtNode* leaf : use->leaves)
        if (detail::volumes_meet(leaf->volume, box) && !fn(static_cast<btBroadphaseProxy*>(leaf->data)))
            return;
}

}  // namespace orv
