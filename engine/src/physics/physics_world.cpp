#include "orv/physics/physics_world.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "orv/log.h"
#include "orv/physics/area_3d.h"
#include "orv/scene3d/exact_products.h"
#include "orv/scene_tree.h"
#include "physics_internal.h"

namespace orv {

namespace {

// Overlap hysteresis: a pair starts overlapping when its shapes touch or
// interpenetrate (distance <= 0) and stops when they are apart by more than
// this. Rounding far from the origin (a world shift) moves contacts by far
// less, so resting contacts do not flicker.
constexpr float kKeepDistance = 0.005f;
// After shift_origin, the next step also wants this much penetration before
// a new overlap counts (it counts one step later if it is real).
constexpr float kShiftGrace = 0.01f;
// A moved box's leaf in the broadphase reaches this many times the box's
// last motion ahead of it (at most kLeafLeadMax along each axis), so that a
// steady mover stays inside it for several updates. A motion longer than
// kLeafJump along an axis is a jump: the leaf is then the box alone.
constexpr btScalar kLeafLead = 8;
constexpr btScalar kLeafLeadMax = 32;
constexpr btScalar kLeafJump = 16;

std::map<SceneTree*, std::shared_ptr<PhysicsWorld>>& registry() {
    static std::map<SceneTree*, std::shared_ptr<PhysicsWorld>> worlds;
    return worlds;
}

PhysicsWorld* existing_world(SceneTree* tree) {
    auto& reg = registry();
    auto it = reg.find(tree);
    return it == reg.end() ? nullptr : it->second.get();
}

// Bit for bit the same (exact_products::same_bits): the same inputs then give
// the same placement (a plain == would also take -0 for 0, and never NaN for
// NaN).
using exact_products::same_bits;

// a == b, coordinate by coordinate as floats compare (-0 is 0, NaN is
// nothing), four at a time where the machine can.
bool same_values(const Transform3D& a, const Transform3D& b) {
#if defined(__SSE2__)
    const float* u = &a.basis[0][0];
    const float* v = &b.basis[0][0];
    const __m128 same = _mm_and_ps(_mm_and_ps(_mm_cmpeq_ps(_mm_loadu_ps(u), _mm_loadu_ps(v)),
                                              _mm_cmpeq_ps(_mm_loadu_ps(u + 4), _mm_loadu_ps(v + 4))),
                                   _mm_cmpeq_ps(_mm_loadu_ps(u + 8), _mm_loadu_ps(v + 8)));
    return _mm_movemask_ps(same) == 0xf;
#else
    return a == b;
#endif
}

// The largest size of a vector's coordinates (btVector3::maxAxis names the
// axis, not its size).
btScalar largest_of(const btVector3& v) { return std::max({btFabs(v.x()), btFabs(v.y()), btFabs(v.z())}); }

// Products with an identity that would give the other factor's very bits
// back are left out (see orv/scene3d/exact_products.h).
using exact_products::identity_basis;
using exact_products::identity_transform;
using exact_products::plain_basis;
using exact_products::plain_transform;

bool same_transform(const btTransform& a, const btTransform& b) { return detail::lanes::equal(a, b); }

}  // namespace

// --- finding the world ---------------------------------------------------------------

std::shared_ptr<PhysicsWorld> PhysicsWorld::shared_of_tree(SceneTree* tree) {
    if (!tree) return nullptr;
    auto& reg = registry();
    auto it = reg.find(tree);
    if (it != reg.end()) return it->second;
    auto world = std::make_shared<PhysicsWorld>(tree);
    reg[tree] = world;
    // The tree's root leaves last when the tree ends: the world goes with it
    // (objects still holding it keep it alive until they leave too).
    tree->root()->tree_exiting.connect([tree] { registry().erase(tree); }, true);
    return world;
}

PhysicsWorld* PhysicsWorld::of_tree(SceneTree* tree) { return shared_of_tree(tree).get(); }

PhysicsWorld* PhysicsWorld::of(const Node* node) {
    if (!node || !node->tree()) return nullptr;
    return of_tree(node->tree());
}

PhysicsWorld::PhysicsWorld(SceneTree* tree) : tree_(tree), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (CollisionObject3D* o : objects_) {
        if (!o->has_physics_state()) continue;
        for (auto& s : o->physics_state().slots) impl_->remove_slot(*s);
    }
}

// --- objects ---------------------------------------------------------------------------

void PhysicsWorld::Impl::add_slot(detail::ShapeSlot& s) {
    if (s.in_world || !s.object.getCollisionShape()) return;
    // Mask 0 keeps the broadphase from pairing objects up: we never run
    // Bullet's pair pass, every query filters with its own callback.
    world.addCollisionObject(&s.object, 1, 0);
    note_leaf(s.object.getBroadphaseHandle());
    s.in_world = true;
}

void PhysicsWorld::Impl::update_leaf(detail::ShapeSlot& s) {
    auto* proxy = static_cast<btDbvtProxy*>(s.object.getBroadphaseHandle());
    // A proxy outside the moving set (only Bullet's pair pass, which this
    // world never runs, puts one there) goes Bullet's way.
    if (!own_leaf_updates || !proxy || !proxy->leaf || proxy->stage != broadphase.m_stageCurrent) {
        update_single_aabb(s.object);
        return;
    }
    // The same box as btCollisionWorld::updateSingleAabb: the shape's, grown
    // by the contact threshold.
    btVector3 lo, hi;
    s.object.getCollisionShape()->getAabb(s.object.getWorldTransform(), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    // Bullet takes a huge moving box out of the simulation (and says so).
    if (!s.object.isStaticObject() && !((hi - lo).length2() < btScalar(1e12))) {
        update_single_aabb(s.object);
        return;
    }
    btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    ++broadphase.m_updates_call;
    if (!proxy->leaf->volume.Contain(box)) {
        // Out of its leaf: the leaf is made again, reaching ahead along the
        // motion since the box's last update by kLeafLead times that motion
        // (a plane's wheel moves several times its size a tick, so a lead of
        // its own size, the broadphase's prediction, is left at once), and at
        // least by that prediction. After a jump (a reset, a teleport) the
        // leaf is the box itself.
        const btVector3 delta = lo - proxy->m_aabbMin;
        if (largest_of(delta) > kLeafJump) {
            broadphase.m_sets[0].update(proxy->leaf, box);
        } else {
            btVector3 lead = ((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * broadphase.m_prediction;
            for (int i = 0; i < 3; ++i) {
                lead[i] = std::max(lead[i], std::min(btFabs(delta[i]) * kLeafLead, kLeafLeadMax));
                if (delta[i] < 0) lead[i] = -lead[i];
            }
            box.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
            box.SignedExpand(lead);
            broadphase.m_sets[0].update(proxy->leaf, box);
        }
        ++broadphase.m_updates_done;
        // Only the leaf's new box: while its old box met a kept walk's and
        // the new one does not, the kept leaf is passed over by its box.
        note_leaf(proxy);
        broadphase.m_needcleanup = true;
    }
    proxy->m_aabbMin = lo;
    proxy->m_aabbMax = hi;
}

void PhysicsWorld::Impl::refresh_area_boxes() {
    for (detail::ShapeSlot* s : stale_boxes) {
        if (!s->box_stale) continue;
        s->box_stale = false;
        if (s->in_world) update_leaf(*s);
    }
    stale_boxes.clear();
}

void PhysicsWorld::Impl::remove_slot(detail::ShapeSlot& s) {
    if (s.box_stale) {
        // Not followed again: the slot may go with its object.
        s.box_stale = false;
        std::erase(stale_boxes, &s);
    }
    if (s.pass_in_world) {
        gone_boxes.push_back({s.pass_min, s.pass_max, s.owner});
        s.pass_in_world = false;
    }
    if (!s.in_world) return;
    note_leaf(s.object.getBroadphaseHandle());
    world.removeCollisionObject(&s.object);
    s.in_world = false;
    ++candidate_epoch;  // kept candidate lists may hold it
}

uint64_t PhysicsWorld::add_object(CollisionObject3D* object) {
    objects_.push_back(object);
    if (object->is_body()) bodies_.push_back(object);
    ++impl_->objects_changes;
    return next_id_++;
}

void PhysicsWorld::remove_object(CollisionObject3D* object) {
    if (object->has_physics_state()) {
        for (auto& s : object->physics_state().slots) impl_->remove_slot(*s);
        object->physics_state().slots.clear();
        object->physics_state().forget_tree();
    }
    std::erase(objects_, object);
    std::erase(bodies_, object);
    ++impl_->objects_changes;
    std::erase(impl_->synced_objects, object);
    if (object->has_physics_state() && object->physics_state().in_movers) {
        std::erase(impl_->movers, object);
        object->physics_state().in_movers = false;
    }
    if (auto* area = dynamic_cast<Area3D*>(object)) {
        area->bodies_.clear();
        area->areas_.clear();
        area->overlaps_queried_ = false;
    }
}

// --- sync --------------------------------------------------------------------------------

namespace {

// The object's global transform, as Node3D::global_transform works it out
// (the same products in the same order), from the cached chain of its Node3D
// ancestors instead of a search for each of them; and not worked out again
// while none of the local transforms in the chain changed (`same` then).
// A parent with the identity transform leaves a plain product (see the
// note above plain_basis) as it is, so that product is not made (unless `exact_skips`
// is off).
Transform3D global_of(const CollisionObject3D* obj, detail::PhysicsObject& st, bool& same, bool exact_skips) {
    same = false;
    // The tree's structure version says when the walk below can find nothing.
    const SceneTree* tree = obj->tree();
    const uint64_t version = tree ? tree->structure_version() : 0;
    if (st.chain_valid && !(tree && st.chain_version == version)) {
        size_t i = 0;
        for (const Node* p = obj->parent(); p; p = p->parent(), ++i)
            if (i >= st.ancestors.size() || st.ancestors[i] != p) {
                st.chain_valid = false;
                break;
            }
        if (i != st.ancestors.size()) st.chain_valid = false;
    }
    if (!st.chain_valid) {
        st.ancestors.clear();
        st.chain.clear();
        for (const Node* p = obj->parent(); p; p = p->parent()) {
            st.ancestors.push_back(p);
            if (auto* n3 = dynamic_cast<const Node3D*>(p)) st.chain.push_back(n3);
        }
        st.chain_valid = true;
        st.global_valid = false;
    }
    st.chain_version = version;
    // The products below the first local that changed are the ones made
    // last time (the same factors in the same order): the fold goes on from
    // the one kept there (unless every product is to be made). Level 0 is the
    // object's own local, level i + 1 the chain's i-th.
    const size_t levels = st.chain.size();
    size_t from = 0;
    if (st.global_valid && same_bits(obj->transform(), st.chain_locals[0])) {
        from = 1;
        while (from <= levels && same_bits(st.chain[from - 1]->transform(), st.chain_locals[from])) ++from;
        if (from > levels) {
            same = true;
            return st.global;
        }
        if (!exact_skips) from = 0;
    }
    st.chain_locals.resize(levels + 1);
    st.partials.resize(levels + 1);
    Transform3D t;
    if (from == 0) {
        t = obj->transform();
        st.chain_locals[0] = t;
        from = 1;
    } else {
        t = from == 1 ? st.chain_locals[0] : st.partials[from - 1];
    }
    int t_plain = -1;  // not looked at yet
    for (size_t level = from; level <= levels; ++level) {
        const Transform3D& parent = st.chain[level - 1]->transform();
        st.chain_locals[level] = parent;
        bool skip = false;
        if (exact_skips && identity_transform(parent)) {
            if (t_plain < 0) t_plain = plain_transform(t) ? 1 : 0;
            skip = t_plain != 0;
        }
        if (!skip) {
            t = parent * t;
            t_plain = -1;
        }
        if (level < levels) st.partials[level] = t;
    }
    st.global = t;
    st.global_valid = true;
    return t;
}

const std::vector<CollisionShape3D*>& shape_children_of(const CollisionObject3D* obj,
                                                        detail::PhysicsObject& st) {
    if (!st.shapes_valid || st.child_count != obj->children().size()) {
        st.shape_children.clear();
        for (const auto& child : obj->children())
            if (auto* cs = dynamic_cast<CollisionShape3D*>(child.get())) st.shape_children.push_back(cs);
        st.shape_slots.assign(st.shape_children.size(), nullptr);
        st.child_count = obj->children().size();
        st.shapes_valid = true;
    }
    return st.shape_children;
}

// The largest transform serial of the object, its Node3D ancestors (from the
// chain the last full sync left) and its shapes. Every new serial of a shape
// is also its object's children_serial() (a shape reports its changes to its
// parent), and a serial is never given twice, so any change of a shape
// changes the stamp without a look at the shapes.
uint64_t stamp_of(const CollisionObject3D* obj, const detail::PhysicsObject& st) {
    uint64_t stamp = std::max(obj->transform_serial(), obj->children_serial());
    for (const Node3D* n : st.chain) stamp = std::max(stamp, n->transform_serial());
    return stamp;
}

// Nothing in the object's chain or its shapes moved or changed since its last
// full sync, and no query moved a slot by itself: its slots are where they
// belong, and a sync of it would change nothing. (Its slots keep their marks:
// only a full sync of this object, which marks every slot it keeps, looks at
// them.) Checked before the call of sync_object: most objects pass it in
// nearly every sync.
// `now` is Node3D::last_transform_serial() read at the start of the sync
// pass, before any node of it.
inline bool in_sync(CollisionObject3D* obj, uint64_t now) {
    const SceneTree* tree = obj->tree();
    if (!tree || !obj->has_physics_state()) return false;
    detail::PhysicsObject& st = obj->physics_state();
    if (!st.clean || !st.stamp_valid || st.stamp_version != tree->structure_version()) return false;
    if (st.stamp_checked == now) return true;  // no node anywhere got a serial since
    if (stamp_of(obj, st) != st.stamp) return false;
    st.stamp_checked = now;
    return true;
}

void sync_object(PhysicsWorld::Impl& impl, CollisionObject3D* obj, uint64_t serial, uint64_t now) {
    detail::PhysicsObject& st = obj->physics_state();
    impl.note_synced(obj, st);
    auto& slots = st.slots;
    const SceneTree* tree = obj->tree();
    const uint64_t version = tree ? tree->structure_version() : 0;
    bool same_global = false;
    const Transform3D g = global_of(obj, st, same_global, impl.exact_skips);
    int g_plain = -1;  // whether g's basis is plain (see plain_basis); not looked at yet
    const std::vector<CollisionShape3D*>& shapes = shape_children_of(obj, st);
    size_t seen_slots = 0;  // slots marked seen by this sync
    for (size_t i = 0; i < shapes.size(); ++i) {
        CollisionShape3D* cs = shapes[i];
        // A child's slot stays its slot while the child list is unchanged.
        detail::ShapeSlot* slot = st.shape_slots[i];
        if (!slot)
            for (auto& s : slots)
                if (s->shape() == cs) slot = s.get();
        if (!slot) {
            auto fresh = std::make_unique<detail::ShapeSlot>();
            fresh->owner = obj;
            fresh->node = cs->handle();
            fresh->shape_node = cs;
            fresh->object.setUserPointer(fresh.get());
            slot = fresh.get();
            slots.push_back(std::move(fresh));
        }
        st.shape_slots[i] = slot;
        if (slot->seen != serial) {
            slot->seen = serial;
            ++seen_slots;
        }
        // A shape built at this revision was valid then, and a shape only
        // changes with its revision.
        if (cs->is_disabled() || (slot->revision != cs->revision() && !cs->shape().valid())) {
            impl.remove_slot(*slot);
            continue;
        }
        if (slot->revision != cs->revision()) {
            impl.remove_slot(*slot);
            slot->object.setCollisionShape(nullptr);
            slot->built = detail::build_shape(cs->shape());
            slot->revision = cs->revision();
            slot->applied_scale = glm::vec3(0.0f);
            slot->placed = false;
            if (!slot->built.shape) continue;
            slot->object.setCollisionShape(slot->built.shape.get());
        }
        if (!slot->built.shape) continue;

        // Placed from this very transform and not moved since: what follows
        // would compute the same scale and placement and change nothing.
        const bool placed = slot->in_world && slot->placed;
        if (placed && same_global && same_bits(slot->placed_local, cs->transform())) continue;
        const Transform3D& local = cs->transform();
        Transform3D w;
        // A shape without a turn of its own (most of them) takes the object's
        // basis as it is, when the product would give its very bits.
        const bool turnless = impl.exact_skips && identity_basis(local.basis);
        if (turnless && g_plain < 0) g_plain = plain_basis(g.basis) ? 1 : 0;
        if (turnless && g_plain > 0) {
            w.basis = g.basis;
            w.origin = g.basis * local.origin + g.origin;
        } else {
            w = g * local;
        }
        slot->placed_local = local;
        if (placed && same_values(slot->placed_from, w)) continue;
        const PhysicsWorld::Impl::BasisParts& parts = impl.parts_of(w.basis);
        const glm::vec3 scale = parts.scale * slot->built.base_scale;
        bool changed = false;
        if (scale != slot->applied_scale) {
            slot->built.shape->setLocalScaling(to_bt(scale));
            slot->applied_scale = scale;
            changed = true;
        }
        const btTransform bt(parts.rotation, to_bt(w.xform(slot->built.pivot)));
        if (!same_transform(bt, slot->object.getWorldTransform())) {
            slot->object.setWorldTransform(bt);
            changed = true;
        }
        if (!slot->in_world) {
            impl.add_slot(*slot);
        } else if (changed && obj->kind() == CollisionObject3D::Kind::Area) {
            if (!slot->box_stale) {
                slot->box_stale = true;
                impl.stale_boxes.push_back(slot);
            }
        } else if (changed) {
            impl.update_leaf(*slot);
        }
        slot->placed_from = w;
        slot->placed = true;
    }
    // Shapes that left the object (or were freed) go.
    if (seen_slots != slots.size()) {
        for (auto& s : slots)
            if (s->seen != serial) impl.remove_slot(*s);
        std::erase_if(slots, [serial](const auto& s) { return s->seen != serial; });
    }
    st.stamp = stamp_of(obj, st);
    st.stamp_checked = now;
    st.stamp_version = version;
    st.stamp_valid = tree != nullptr && st.chain_valid && st.shapes_valid;
    st.clean = true;
}

// Whether an object may join a run of a sync plan (see SyncRun): in sync as of
// a pass just made, under the structure `version`, and no kinematic body.
bool may_run(CollisionObject3D* o, uint64_t version) {
    if (o->kind() == CollisionObject3D::Kind::Kinematic || !o->has_physics_state()) return false;
    const detail::PhysicsObject& st = o->physics_state();
    return st.clean && st.stamp_valid && st.stamp_version == version;
}

// After a pass over the run's objects: the run is current when every one of
// them is in sync, with the largest of their stamps.
void settle_run(PhysicsWorld::Impl::SyncRun& r, CollisionObject3D* const* objs, uint64_t now) {
    uint64_t stamp = 0;
    for (uint32_t k = 0; k < r.count; ++k) {
        if (!in_sync(objs[k], now)) {
            r.current = false;
            return;
        }
        stamp = std::max(stamp, objs[k]->physics_state().stamp);
    }
    r.stamp = stamp;
    r.checked = now;
    r.current = true;
}

// Whether a chain holds a kinematic body: objects under one move with it.
bool under_mover(const std::vector<const Node3D*>& chain) {
    for (const Node3D* n : chain)
        if (auto* co = dynamic_cast<const CollisionObject3D*>(n);
            co && co->kind() == CollisionObject3D::Kind::Kinematic)
            return true;
    return false;
}

// Groups the list into runs, from the objects' state after a pass over all of
// them. Objects under a moving body go by their chain (they move together,
// and a run that moved costs a look at each of its objects); the others,
// which mostly stand still, join one run until the next object that cannot,
// with each node of their chains once.
void build_plan(PhysicsWorld::Impl::SyncPlan& plan, const std::vector<CollisionObject3D*>& list,
                uint64_t version, uint64_t objects_changes, uint64_t origin_shifts, uint64_t now) {
    plan.runs.clear();
    plan.chain_nodes.clear();
    const std::vector<const Node3D*>* last_chain = nullptr;  // of the last run's objects, when under a mover
    bool last_free = false;  // the last run takes any object not under a mover
    for (size_t i = 0; i < list.size(); ++i) {
        CollisionObject3D* o = list[i];
        const bool runs = may_run(o, version);
        const std::vector<const Node3D*>* chain = runs ? &o->physics_state().chain : nullptr;
        const bool free = runs && !under_mover(*chain);
        if (runs && !plan.runs.empty() && plan.runs.back().skippable &&
            (free ? last_free : (!last_free && last_chain && *last_chain == *chain))) {
            PhysicsWorld::Impl::SyncRun& r = plan.runs.back();
            ++r.count;
            if (free)
                for (const Node3D* n : *chain) {
                    const auto begin = plan.chain_nodes.begin() + r.nodes;
                    if (std::find(begin, plan.chain_nodes.end(), n) != plan.chain_nodes.end()) continue;
                    plan.chain_nodes.push_back(n);
                    ++r.node_count;
                }
            continue;
        }
        PhysicsWorld::Impl::SyncRun r;
        r.first = static_cast<uint32_t>(i);
        r.count = 1;
        r.skippable = runs;
        if (runs) {
            r.nodes = static_cast<uint32_t>(plan.chain_nodes.size());
            r.node_count = static_cast<uint32_t>(chain->size());
            plan.chain_nodes.insert(plan.chain_nodes.end(), chain->begin(), chain->end());
        }
        plan.runs.push_back(r);
        last_chain = chain;
        last_free = free;
    }
    for (PhysicsWorld::Impl::SyncRun& r : plan.runs)
        if (r.skippable) settle_run(r, list.data() + r.first, now);
    plan.version = version;
    plan.objects_changes = objects_changes;
    plan.origin_shifts = origin_shifts;
    plan.built = true;
}

// One sync pass over a kept list (see SyncRun): the same objects synced, in
// the same order, as a look at each object in turn. `passed_over(o)`: an
// object the pass does not sync (not even when it moved).
template <class PassedOver>
void sync_list(PhysicsWorld::Impl& impl, PhysicsWorld::Impl::SyncPlan& plan,
               const std::vector<CollisionObject3D*>& list, const SceneTree* tree, uint64_t serial,
               uint64_t now, PassedOver&& passed_over) {
    const uint64_t version = tree ? tree->structure_version() : 0;
    const bool same_key = plan.version == version && plan.objects_changes == impl.objects_changes &&
                          plan.origin_shifts == impl.origin_shifts;
    if (!impl.sync_by_runs || !tree || !plan.built || !same_key) {
        for (CollisionObject3D* o : list)
            if (!passed_over(o) && !in_sync(o, now)) sync_object(impl, o, serial, now);
        // A plan is made once its key held from one pass to the next: a tree
        // that changes between every two passes would only pay for plans it
        // never uses.
        if (impl.sync_by_runs && tree && plan.keyed && same_key) {
            build_plan(plan, list, version, impl.objects_changes, impl.origin_shifts, now);
        } else {
            plan.built = false;
            plan.keyed = true;
            plan.version = version;
            plan.objects_changes = impl.objects_changes;
            plan.origin_shifts = impl.origin_shifts;
        }
        return;
    }
    const Node3D* const* nodes = plan.chain_nodes.data();
    for (PhysicsWorld::Impl::SyncRun& r : plan.runs) {
        CollisionObject3D* const* objs = list.data() + r.first;
        if (r.current) {
            if (r.checked == now) continue;  // no node anywhere got a serial since
            uint64_t stamp = 0;
            for (uint32_t k = 0; k < r.node_count; ++k)
                stamp = std::max(stamp, nodes[r.nodes + k]->transform_serial());
            for (uint32_t k = 0; k < r.count; ++k)
                stamp = std::max({stamp, objs[k]->transform_serial(), objs[k]->children_serial()});
            if (stamp == r.stamp) {
                r.checked = now;
                continue;
            }
        }
        for (uint32_t k = 0; k < r.count; ++k)
            if (!passed_over(objs[k]) && !in_sync(objs[k], now)) sync_object(impl, objs[k], serial, now);
        if (r.skippable) settle_run(r, objs, now);
    }
}

}  // namespace

void PhysicsWorld::sync() {
    detail::TimedScope timed(this);
    const uint64_t serial = ++impl_->sync_serial;
    const uint64_t now = Node3D::last_transform_serial();
    sync_list(*impl_, impl_->world_plan, objects_, tree_, serial, now,
              [](const CollisionObject3D*) { return false; });
}

void PhysicsWorld::sync_seen_by(uint32_t mask, bool bodies, bool areas, const CollisionObject3D* also,
                                const std::vector<const Node*>& exclude) {
    detail::TimedScope timed(this);
    const uint64_t serial = ++impl_->sync_serial;
    const uint64_t now = Node3D::last_transform_serial();
    // Areas are passed over anyway when only bodies are asked for (unless the
    // extra object is one): the bodies' list gives the same syncs in the same
    // order without reading them.
    const bool bodies_only = bodies && !areas && (!also || also->is_body());
    if (bodies_only) {
        Impl::SeenBodies& seen = impl_->seen_bodies_of(bodies_, mask, also);
        if (exclude.empty()) {
            sync_list(*impl_, seen.plan, seen.list, tree_, serial, now,
                      [](const CollisionObject3D*) { return false; });
        } else {
            sync_list(*impl_, seen.plan, seen.list, tree_, serial, now,
                      [also, &exclude](const CollisionObject3D* o) {
                          return o != also && std::find(exclude.begin(), exclude.end(), o) != exclude.end();
                      });
        }
        return;
    }
    for (CollisionObject3D* o : objects_) {
        if (o != also) {
            if ((o->collision_layer() & mask) == 0) continue;
            if (o->is_body() ? !bodies : !areas) continue;
            if (std::find(exclude.begin(), exclude.end(), o) != exclude.end()) continue;
        }
        if (!in_sync(o, now)) sync_object(*impl_, o, serial, now);
    }
}

PhysicsWorld::Impl::SeenBodies& PhysicsWorld::Impl::seen_bodies_of(
    const std::vector<CollisionObject3D*>& bodies, uint32_t mask, const CollisionObject3D* also) {
    const uint64_t filters = CollisionObject3D::filter_changes();
    // A pair's list is looked for from a place of its own (every mover of a
    // busy sky has one), then in the places after it; a list made again
    // takes the pair's own list if it is there, else the first free place,
    // else the oldest made.
    static_assert((kSeenBodiesKept & (kSeenBodiesKept - 1)) == 0, "a power of two");
    const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(also)) ^ (uint64_t{mask} << 32);
    const size_t start = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (kSeenBodiesKept - 1);
    SeenBodies* place = nullptr;
    for (size_t i = 0; i < kSeenBodiesKept; ++i) {
        SeenBodies& k = seen_bodies[(start + i) & (kSeenBodiesKept - 1)];
        if (!k.valid) {
            place = &k;
            break;
        }
        if (k.mask != mask || k.also != also) continue;
        if (k.filter_changes == filters && k.objects_changes == objects_changes) return k;
        place = &k;
        break;
    }
    if (!place) {
        place = &seen_bodies[seen_bodies_next];
        seen_bodies_next = (seen_bodies_next + 1) % kSeenBodiesKept;
    }
    SeenBodies& k = *place;
    k.list.clear();
    for (CollisionObject3D* o : bodies)
        if (o == also || (o->collision_layer() & mask) != 0) k.list.push_back(o);
    k.valid = true;
    k.mask = mask;
    k.also = also;
    k.filter_changes = filters;
    k.objects_changes = objects_changes;
    k.plan.built = false;  // a new list
    k.plan.keyed = false;
    return k;
}

void PhysicsWorld::sync_subtree(const Node* moved) {
    detail::TimedScope timed(this);
    const uint64_t serial = ++impl_->sync_serial;
    const uint64_t now = Node3D::last_transform_serial();
    for (CollisionObject3D* o : objects_) {
        bool below = o == moved || !o->has_physics_state() || !o->physics_state().chain_valid;
        if (!below)
            for (const Node* a : o->physics_state().ancestors)
                if (a == moved) {
                    below = true;
                    break;
                }
        if (below && !in_sync(o, now)) sync_object(*impl_, o, serial, now);
    }
}

void PhysicsWorld::shift_origin(glm::vec3 offset) {
    detail::TimedScope timed(this);
    const btVector3 d = to_bt(offset);
    for (CollisionObject3D* o : objects_) {
        if (!o->has_physics_state()) continue;
        for (auto& s : o->physics_state().slots) {
            if (!s->in_world) continue;
            btTransform t = s->object.getWorldTransform();
            t.setOrigin(t.getOrigin() + d);
            s->object.setWorldTransform(t);
            impl_->world.updateSingleAabb(&s->object);
            s->placed = false;
        }
        o->physics_state().clean = false;
    }
    shift_grace_ = true;
    ++impl_->candidate_epoch;  // every box moved
    ++impl_->origin_shifts;    // and every object is unclean
    impl_->forget_walks();
}

void PhysicsWorld::set_general_overlap_tests(bool on) { impl_->sure_tests = !on; }
void PhysicsWorld::set_bullet_leaf_updates(bool on) { impl_->own_leaf_updates = !on; }
void PhysicsWorld::set_full_transform_products(bool on) { impl_->exact_skips = !on; }
void PhysicsWorld::set_sync_every_object(bool on) { impl_->sync_by_runs = !on; }
void PhysicsWorld::set_fresh_walks(bool on) { impl_->kept_walks = !on; }

namespace {
const btCollisionObject& proxy_object(const btBroadphaseProxy* proxy) {
    return *static_cast<const btCollisionObject*>(proxy->m_clientObject);
}
}  // namespace

std::vector<PhysicsWorld::BroadphaseBox> PhysicsWorld::broadphase_boxes() const {
    std::vector<BroadphaseBox> out;
    auto walk = [&out](const btDbvtNode* n, auto& self) -> void {
        if (!n) return;
        if (!n->isleaf()) {
            self(n->childs[0], self);
            self(n->childs[1], self);
            return;
        }
        const auto* proxy = static_cast<const btBroadphaseProxy*>(n->data);
        const detail::ShapeSlot* s =
            detail::slot_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        out.push_back({s ? s->shape() : nullptr, to_glm(proxy->m_aabbMin), to_glm(proxy->m_aabbMax),
                       to_glm(n->volume.Mins()), to_glm(n->volume.Maxs()),
                       Transform3D(to_glm(proxy_object(proxy).getWorldTransform().getBasis()),
                                   to_glm(proxy_object(proxy).getWorldTransform().getOrigin()))});
    };
    for (const btDbvt& set : impl_->broadphase.m_sets) walk(set.m_root, walk);
    return out;
}
uint64_t PhysicsWorld::sure_overlaps() const { return impl_->sure_overlaps; }

// --- stepping ------------------------------------------------------------------------------

void PhysicsWorld::request_step() {
    if (!tree_ || !tree_->clock().in_physics) return;
    const uint64_t tick = tree_->clock().physics_ticks;
    if (requested_tick_ == tick) return;
    requested_tick_ = tick;
    SceneTree* tree = tree_;
    // Two hops: the first runs among the deferred calls queued during the
    // physics pass, the second after all of them (calls queued by deferred
    // calls run after the others), so the step sees every move of the tick.
    tree->call_deferred([tree] {
        tree->call_deferred([tree] {
            if (PhysicsWorld* w = existing_world(tree)) w->step();
        });
    });
}

void PhysicsWorld::step() {
    if (stepping_) return;
    detail::TimedScope timed(this);
    stepping_ = true;
    ++steps_;
    sync();
    update_overlaps();
    stepping_ = false;
}

namespace {

using Boxes = std::vector<PhysicsWorld::Impl::MovedBox>;

// How many passes an object stays among the movers after its last move, and
// so how many passes a kept candidate list serves at most.
constexpr uint64_t kMoversKept = 12;

// The shapes that moved, changed their scale, joined or left the world since
// the last pass, one box per object: the union of those shapes' boxes before
// and after (an area near that box is queried again: a box larger than the
// shapes only costs a query that finds what it found before). The pass then
// remembers where everything is. Sorted by owner, for `moved_itself`.
// Inlined into its one caller, the pass (a call of its own costs it more than
// the call: the pass keeps its working values in registers across it).
[[gnu::always_inline]] inline const Boxes& moved_since_last_pass(PhysicsWorld::Impl& impl) {
    // The list of the last pass gives its storage to the boxes that leave next.
    Boxes& moved = impl.moved_boxes;
    moved.clear();
    moved.swap(impl.gone_boxes);
    // Only the objects synced in full since the last pass can have moved (see
    // `synced_objects`); the others pass the test below anyway.
    std::vector<CollisionObject3D*>& synced = impl.pass_synced;
    synced.clear();
    synced.swap(impl.synced_objects);
    ++impl.synced_lists;
    for (CollisionObject3D* o : synced) {
        if (!o->has_physics_state()) continue;
        detail::PhysicsObject& st = o->physics_state();
        st.listed_pass = impl.pass_serial + 1;  // the pass about to run
        if (st.clean && st.stamp_valid && st.pass_stamp_valid && st.stamp == st.pass_stamp) continue;
        st.pass_stamp = st.stamp;
        st.pass_stamp_valid = st.clean && st.stamp_valid;
        bool any = false;
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        btVector3 all_lo = lo, all_hi = hi;  // every slot's box, moved or not
        for (auto& sp : st.slots) {
            detail::ShapeSlot& s = *sp;
            const bool in = s.in_world && s.object.getBroadphaseHandle();
            if (!in && !s.pass_in_world) continue;
            if (in && s.pass_in_world && same_transform(s.object.getWorldTransform(), s.pass_transform) &&
                detail::lanes::equal(s.object.getCollisionShape()->getLocalScaling(), s.pass_scaling)) {
                detail::lanes::set_min(all_lo, s.pass_min);
                detail::lanes::set_max(all_hi, s.pass_max);
                continue;
            }
            if (s.pass_in_world) {
                detail::lanes::set_min(lo, s.pass_min);
                detail::lanes::set_max(hi, s.pass_max);
                any = true;
            }
            s.pass_in_world = in;
            if (!in) continue;
            const btBroadphaseProxy* proxy = s.object.getBroadphaseHandle();
            s.pass_transform = s.object.getWorldTransform();
            s.pass_scaling = s.object.getCollisionShape()->getLocalScaling();
            s.pass_min = proxy->m_aabbMin;
            s.pass_max = proxy->m_aabbMax;
            detail::lanes::set_min(lo, s.pass_min);
            detail::lanes::set_max(hi, s.pass_max);
            detail::lanes::set_min(all_lo, s.pass_min);
            detail::lanes::set_max(all_hi, s.pass_max);
            any = true;
        }
        if (any) {
            moved.push_back({lo, hi, o, true});
            st.moved_pass = impl.pass_serial + 1;
            st.moved_min = all_lo;
            st.moved_max = all_hi;
            if (!st.in_movers) {
                st.in_movers = true;
                impl.movers.push_back(o);
            }
        }
    }
    std::sort(moved.begin(), moved.end(), [](const auto& a, const auto& b) { return a.owner < b.owner; });
    // Movers that have kept still for a while leave the list: no kept
    // candidate list is older than that (see `kept_candidates`).
    const uint64_t next = impl.pass_serial + 1;
    std::erase_if(impl.movers, [next](CollisionObject3D* o) {
        detail::PhysicsObject& st = o->physics_state();
        if (st.moved_pass + kMoversKept >= next) return false;
        st.in_movers = false;
        return true;
    });
    return moved;
}

// Whether one of the area's own shapes moved, joined or left. An object
// with a box of its own shapes in the list got this pass's number as its
// `moved_pass` when the box went in, so only boxes of shapes that left
// (`any_gone`: some of the list's boxes are such) need a search.
bool moved_itself(Area3D* area, const Boxes& boxes, bool any_gone, uint64_t pass) {
    if (area->physics_state().moved_pass == pass) return true;
    if (!any_gone) return false;
    const auto it = std::lower_bound(boxes.begin(), boxes.end(), area,
                                     [](const auto& b, const CollisionObject3D* a) { return b.owner < a; });
    return it != boxes.end() && it->owner == area;
}

// Whether anything in `boxes` may have changed what the area overlaps: one
// of its own shapes moved, joined or left, or another shape's box (before or
// after) touches the area's.
[[gnu::always_inline]] inline bool near_any(Area3D* area, const Boxes& boxes, bool any_gone,
                                            const btVector3& all_lo, const btVector3& all_hi, uint64_t pass) {
    if (moved_itself(area, boxes, any_gone, pass)) return true;
    detail::PhysicsObject& st = area->physics_state();
    // The join of the slots' boxes below, while they are the same boxes: far
    // from everything that moved, so is each of them.
    if (st.near_join_pass != 0 && st.near_join_pass >= st.listed_pass) {
        const btVector3& lo = st.near_join_min;
        const btVector3& hi = st.near_join_max;
        if (!detail::lanes::boxes_meet(lo, hi, all_lo, all_hi)) return false;
        if (std::none_of(boxes.begin(), boxes.end(),
                         [&](const auto& b) { return detail::lanes::boxes_meet(lo, hi, b.min, b.max); }))
            return false;
    }
    bool any = false;
    // Wider than the query's own box (the shape's box at its transform) by
    // far more than the distance an overlap is kept at.
    const btVector3 pad(0.1f, 0.1f, 0.1f);
    btVector3 join_lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), join_hi = -join_lo;
    for (const auto& sp : st.slots) {
        detail::ShapeSlot& s = *sp;
        if (!s.in_world) continue;
        any = true;
        // Worked out again once a full sync of the area may have moved the slot.
        if (s.near_pass == 0 || s.near_pass < st.listed_pass) {
            s.object.getCollisionShape()->getAabb(s.object.getWorldTransform(), s.near_min, s.near_max);
            s.near_min -= pad;
            s.near_max += pad;
            s.near_pass = pass;
        }
        const btVector3& lo = s.near_min;
        const btVector3& hi = s.near_max;
        detail::lanes::set_min(join_lo, lo);
        detail::lanes::set_max(join_hi, hi);
        // Far from everything that moved (most areas, most ticks).
        if (!detail::lanes::boxes_meet(lo, hi, all_lo, all_hi)) continue;
        for (const auto& b : boxes)
            if (detail::lanes::boxes_meet(lo, hi, b.min, b.max)) return true;
    }
    // With no shape in the world it detects nothing: a query is free.
    if (!any) return true;
    // Every slot's box looked at, none near: their join is kept for the next
    // passes, when it holds each of them (a NaN in a box would not be held).
    // The boxes stay as they are until a full sync of the area may move a
    // slot, which also makes the join stale.
    st.near_join_pass = 0;
    for (const auto& sp : st.slots)
        if (sp->in_world && !detail::lanes::contains(join_lo, join_hi, sp->near_min, sp->near_max))
            return false;
    st.near_join_min = join_lo;
    st.near_join_max = join_hi;
    st.near_join_pass = pass;
    return false;
}

// Whether something the filter accepts (or a shape that left, whatever it
// was) moved within the box since the last pass.
bool moved_into(const Boxes& boxes, const btVector3& lo, const btVector3& hi, const detail::QueryFilter& f) {
    for (const auto& b : boxes) {
        if (b.owner == f.self || !detail::lanes::boxes_meet(lo, hi, b.min, b.max)) continue;
        if (!b.live) return true;
        const CollisionObject3D* o = b.owner;
        if ((o->collision_layer() & f.mask) == 0) continue;
        if (o->is_body() ? !f.bodies
                         : !f.areas || (f.areas_must_be_monitorable &&
                                        !static_cast<const Area3D*>(o)->is_monitorable()))
            continue;
        return true;
    }
    return false;
}

// How far beyond its query box an area's slot looks for a box to call clear:
// a few of its latest moves, so a flying plane searches again every few
// ticks, and a little more than the distance moved boxes are padded by.
constexpr btScalar kClearReach = 0.5f;
constexpr btScalar kClearMoves = 12.0f;
constexpr uint64_t kClearRetry = 16;

}  // namespace

namespace {

// Candidates of a query box from the broadphase, through the filter. The
// list borrows the storage of `pool` and gives it back, emptied, when done
// (a search started inside another one simply finds the pool empty).
struct CandidateCollector : btBroadphaseAabbCallback {
    explicit CandidateCollector(std::vector<btCollisionObject*>& pool) : pool_(pool) {
        found.swap(pool_);
        found.clear();
    }
    ~CandidateCollector() override {
        found.clear();
        if (found.capacity() > pool_.capacity()) found.swap(pool_);
    }
    CandidateCollector(const CandidateCollector&) = delete;
    CandidateCollector& operator=(const CandidateCollector&) = delete;

    const btCollisionObject* self = nullptr;
    const detail::QueryFilter* filter = nullptr;
    std::vector<btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o != self && filter->accepts(detail::slot_of(o))) found.push_back(o);
        return true;
    }

private:
    std::vector<btCollisionObject*>& pool_;
};

// The part of QueryFilter::accepts that reads only the filter's flags and
// the other object's layer and kind (what CollisionObject3D::filter_changes
// counts the changes of).
bool kind_accepted(const detail::QueryFilter& f, const detail::ShapeSlot* s) {
    if (!s || !s->owner || s->owner == f.self) return false;
    const CollisionObject3D* o = s->owner;
    if ((o->collision_layer() & f.mask) == 0) return false;
    if (o->is_body()) return f.bodies;
    return f.areas && (!f.areas_must_be_monitorable || static_cast<const Area3D*>(o)->is_monitorable());
}

// How far around its query box an area's slot keeps the broadphase's slots:
// a little, and a few of its latest moves per pass, so a rolling plane's
// areas walk the broadphase every few passes instead of at each.
constexpr btScalar kKeptReach = 0.5f;
constexpr btScalar kKeptMoves = 8.0f;

// The candidates of a query box `lo`..`hi` of area slot `s`, through the
// collector's filter, from the slots it keeps (made again when the box has
// left their box, the count of changes moved on or the filter is another).
// The list holds every slot the filter's layers and kinds take whose
// broadphase box meets the query box, and maybe some others
// farther away, in another order than a broadphase walk: the overlap pass
// asks each candidate on its own and keeps the nearest distance per object,
// so neither changes what it finds.
void kept_candidates(PhysicsWorld::Impl& impl, detail::ShapeSlot& s, const btVector3& lo, const btVector3& hi,
                     CandidateCollector& out) {
    if (!s.kept) s.kept = std::make_unique<detail::ShapeSlot::KeptCandidates>();
    detail::ShapeSlot::KeptCandidates& k = *s.kept;
    const uint64_t pass = impl.pass_serial;
    const detail::QueryFilter& f = *out.filter;
    const uint64_t filter_changes = CollisionObject3D::filter_changes();
    const bool same_filter = k.filter_changes == filter_changes && k.self == f.self && k.mask == f.mask &&
                             k.bodies == f.bodies && k.areas == f.areas &&
                             k.monitorable == f.areas_must_be_monitorable;
    const bool inside = k.valid && same_filter && k.epoch == impl.candidate_epoch &&
                        pass - k.pass < kMoversKept && detail::lanes::contains(k.min, k.max, lo, hi);
    if (!inside) {
        const btVector3 at = s.object.getWorldTransform().getOrigin();
        const btScalar step =
            k.valid && pass > k.pass
                ? std::min((at - k.origin).length() / static_cast<btScalar>(pass - k.pass), btScalar(50))
                : btScalar(0);
        const btScalar wide = kKeptReach + kKeptMoves * step;
        k.min = lo - btVector3(wide, wide, wide);
        k.max = hi + btVector3(wide, wide, wide);
        k.slots.clear();
        k.filter_changes = filter_changes;
        k.self = f.self;
        k.mask = f.mask;
        k.bodies = f.bodies;
        k.areas = f.areas;
        k.monitorable = f.areas_must_be_monitorable;
        // Every slot in the box whose layer and kind the filter takes.
        detail::walk_box(impl.broadphase, k.min, k.max, [&](const btBroadphaseProxy* proxy) {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o != &s.object)
                if (detail::ShapeSlot* slot = detail::slot_of(o))
                    if (kind_accepted(f, slot)) k.slots.push_back(slot);
            return true;
        });
        k.valid = true;
        k.epoch = impl.candidate_epoch;
        k.pass = pass;
        k.origin = at;
    }
    // `kind_taken`: the slot comes from the kept list, whose slots passed the
    // layer and kind checks of this very filter.
    auto consider = [&](detail::ShapeSlot* c, bool kind_taken) {
        if (!c->in_world || &c->object == &s.object) return;
        const btBroadphaseProxy* proxy = c->object.getBroadphaseHandle();
        if (!proxy || !detail::lanes::boxes_meet(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) return;
        if (kind_taken ? out.filter->accepts_of_kind(c) : out.filter->accepts(c))
            out.found.push_back(&c->object);
    };
    // The kept slots whose object did not move since: their boxes are those
    // the walk saw. The movers' slots are looked at where they are now.
    for (detail::ShapeSlot* c : k.slots)
        if (!c->owner || !c->owner->has_physics_state() || c->owner->physics_state().moved_pass <= k.pass)
            consider(c, true);
    for (CollisionObject3D* m : impl.movers) {
        detail::PhysicsObject& st = m->physics_state();
        if (st.moved_pass <= k.pass || m == out.filter->self ||
            (m->collision_layer() & out.filter->mask) == 0 ||
            !detail::lanes::boxes_meet(lo, hi, st.moved_min, st.moved_max))
            continue;
        for (auto& c : st.slots) consider(c.get(), false);
    }
}

// Nearest distance of one convex shape to the triangles of a concave one,
// with GJK (and EPA for penetration) per triangle as Bullet's own contact
// pass does; once a distance of at most `enough` is found the remaining
// triangles are passed over.
struct NearestTriangle : btTriangleCallback {
    const btConvexShape* convex = nullptr;
    btTransform convex_xf, concave_xf;
    btScalar margin = 0;
    btScalar threshold = 0;
    btScalar enough = 0;
    btScalar best = BT_LARGE_FLOAT;
    bool done = false;

    struct Result : btDiscreteCollisionDetectorInterface::Result {
        btScalar depth = BT_LARGE_FLOAT;
        void setShapeIdentifiersA(int, int) override {}
        void setShapeIdentifiersB(int, int) override {}
        void addContactPoint(const btVector3&, const btVector3&, btScalar d) override {
            depth = std::min(depth, d);
        }
    };

    btVector3 box_min, box_max;  // the convex shape's box in the surface's space, padded

    // A triangle that lies clear of a box's core (the box without its
    // margin) but comes within both margins of it overlaps the box for
    // certain: a ball of the box's margin around the core's point and one of
    // the triangle's margin around the triangle's point overlap, so the
    // shapes with their margins interpenetrate at least as deep as the two
    // balls. With the cores apart, the general test measures that as the
    // cores' distance less the margins, which it finds reliably. (Where the
    // cores meet it falls back on a penetration search, whose answer the
    // cheap test does not try to foresee: such triangles take the general
    // test.) A triangle settled here counts at that depth, less an allowance
    // for rounding. Set up by `use_sure_test`.
    bool sure_test = false;
    btTransform to_box;  // the surface's space into the box's
    btVector3 core{0, 0, 0};
    btScalar allowance = 0;
    btScalar margins = 0;  // both margins, less the allowance
    uint64_t* sure_count = nullptr;

    // Sets the test up for a box searched within `lo`..`hi` of the surface's
    // space (the allowance grows with the coordinates); it stays off when
    // the margins are too thin to give a depth below `enough`.
    void use_sure_test(const btBoxShape& box, const btVector3& lo, const btVector3& hi, uint64_t* count) {
        to_box = convex_xf.inverseTimes(concave_xf);
        btScalar reach = 0;
        for (const btVector3& v : {lo, hi, to_box.getOrigin()})
            reach = std::max({reach, btFabs(v.x()), btFabs(v.y()), btFabs(v.z())});
        allowance = btScalar(4e-6) * reach + btScalar(1e-4);
        margins = box.getMargin() + margin - allowance;
        sure_test = margins > std::max(btScalar(0), -enough);
        core = box.getHalfExtentsWithoutMargin();
        sure_count = count;
    }

    // How far apart the cores must surely be: closer than about a
    // millimetre the general test may take them for touching and search
    // for a penetration instead.
    static constexpr btScalar kCoresApart = btScalar(0.002);

    // How deep the triangle surely reaches into the box (see `sure_test`):
    // the margins less the distance from the core to the triangle's point
    // nearest the box's centre; 0 when the triangle's plane does not keep
    // the whole core clear by `kCoresApart`.
    btScalar sure_depth_of(const btVector3* tri) const {
        const btVector3 a = to_box(tri[0]), b = to_box(tri[1]), c = to_box(tri[2]);
        btVector3 n = (b - a).cross(c - a);
        const btScalar len = n.length();
        if (!(len > 0)) return 0;
        n /= len;
        const btScalar core_reach =
            core.x() * btFabs(n.x()) + core.y() * btFabs(n.y()) + core.z() * btFabs(n.z());
        // The general test's distances err by up to about a millimetre, and
        // by more across larger triangles.
        const btScalar size = std::max(largest_of(b - a), largest_of(c - a));
        const btScalar error = btScalar(1e-3) + btScalar(2e-5) * size;
        const btScalar slack = allowance + error;
        if (!(btFabs(n.dot(a)) > core_reach + kCoresApart + slack)) return 0;
        const btVector3 p = closest_to_origin(a, b, c);
        const btVector3 q(btClamped(p.x(), -core.x(), core.x()), btClamped(p.y(), -core.y(), core.y()),
                          btClamped(p.z(), -core.z(), core.z()));
        return margins - error - (p - q).length();
    }

    // The point of triangle abc nearest the origin (by the triangle's regions).
    static btVector3 closest_to_origin(const btVector3& a, const btVector3& b, const btVector3& c) {
        const btVector3 ab = b - a, ac = c - a;
        const btScalar d1 = -ab.dot(a), d2 = -ac.dot(a);
        if (d1 <= 0 && d2 <= 0) return a;
        const btScalar d3 = -ab.dot(b), d4 = -ac.dot(b);
        if (d3 >= 0 && d4 <= d3) return b;
        const btScalar vc = d1 * d4 - d3 * d2;
        if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
        const btScalar d5 = -ab.dot(c), d6 = -ac.dot(c);
        if (d6 >= 0 && d5 <= d6) return c;
        const btScalar vb = d5 * d2 - d1 * d6;
        if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
        const btScalar va = d3 * d6 - d5 * d4;
        if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
            return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
        const btScalar sum = va + vb + vc;
        if (!(sum > 0)) return a;  // a degenerate triangle: one of its corners
        return a + ab * (vb / sum) + ac * (vc / sum);
    }

    void processTriangle(btVector3* tri, int, int) override {
        if (done || !TestTriangleAgainstAabb2(tri, box_min, box_max)) return;
        if (sure_test) {
            const btScalar depth = sure_depth_of(tri);
            if (depth > std::max(btScalar(0), -enough)) {
                if (sure_count) ++*sure_count;
                best = std::min(best, -depth);
                done = true;
                return;
            }
        }
        btTriangleShape triangle(tri[0], tri[1], tri[2]);
        triangle.setMargin(margin);
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver epa;
        btGjkPairDetector gjk(convex, &triangle, &simplex, &epa);
        btGjkPairDetector::ClosestPointInput in;
        in.m_transformA = convex_xf;
        in.m_transformB = concave_xf;
        const btScalar reach = threshold + convex->getMargin() + margin;
        in.m_maximumDistanceSquared = reach * reach;
        Result r;
        gjk.getClosestPoints(in, r, nullptr);
        if (r.depth <= threshold && r.depth < best) best = r.depth;
        if (best <= enough) done = true;
    }
};

// Signed distance of two boxes by their separating axes (the faces of each
// and the cross products of their edges): the largest gap along an axis
// when apart (a lower bound of the true distance, exact across faces), the
// smallest overlap when they meet (the penetration depth). Once an axis
// shows a gap wider than `beyond` that gap is returned at once: the caller
// only needs to know that the boxes lie farther apart than that.
btScalar box_box_distance(const btBoxShape& a, const btTransform& ta, const btBoxShape& b,
                          const btTransform& tb, btScalar beyond) {
    const btVector3 ha = detail::half_extents_with_margin(a);
    const btVector3 hb = detail::half_extents_with_margin(b);
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    btVector3 axes_a[3], axes_b[3];
    for (int i = 0; i < 3; ++i) {
        axes_a[i] = ra.getColumn(i);
        axes_b[i] = rb.getColumn(i);
    }
    auto radius = [](const btVector3(&axes)[3], const btVector3& h, const btVector3& n) {
        return h.x() * btFabs(axes[0].dot(n)) + h.y() * btFabs(axes[1].dot(n)) +
               h.z() * btFabs(axes[2].dot(n));
    };
    btScalar gap = -BT_LARGE_FLOAT;
    // True when the gap found so far already lies beyond `beyond`.
    auto test = [&](btVector3 n) {
        const btScalar len = n.length();
        if (len < btScalar(1e-5)) return false;  // parallel edges: the face axes cover it
        n /= len;
        gap = std::max(gap, btFabs(d.dot(n)) - radius(axes_a, ha, n) - radius(axes_b, hb, n));
        return gap > beyond;
    };
    for (int i = 0; i < 3; ++i)
        if (test(axes_a[i]) || test(axes_b[i])) return gap;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (test(axes_a[i].cross(axes_b[j]))) return gap;
    return gap;
}

// Signed distance of a sphere to a box (exact).
btScalar sphere_box_distance(const btSphereShape& s, const btTransform& ts, const btBoxShape& b,
                             const btTransform& tb) {
    const btVector3 h = detail::half_extents_with_margin(b);
    const btVector3 c = tb.invXform(ts.getOrigin());
    const btVector3 q(btClamped(c.x(), -h.x(), h.x()), btClamped(c.y(), -h.y(), h.y()),
                      btClamped(c.z(), -h.z(), h.z()));
    if (q != c) return (c - q).length() - s.getRadius();
    // The centre inside: the depth to the nearest face.
    const btScalar inside = std::min({h.x() - btFabs(c.x()), h.y() - btFabs(c.y()), h.z() - btFabs(c.z())});
    return -inside - s.getRadius();
}

// Whether box a surely overlaps box b deeper than `enough` calls for, and
// then a distance at most box_box_distance's: the point of b nearest a's
// centre lies inside a by some depth, so a ball of that radius around a
// point of b lies in a, and along every axis the boxes' extents overlap by
// at least that depth. An allowance for rounding (of box_box_distance and
// of this test, at these coordinates) is taken off the depth.
std::optional<btScalar> sure_box_overlap(const btCollisionObject& a, const btCollisionObject& b,
                                         btScalar enough) {
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    if (sa->getShapeType() != BOX_SHAPE_PROXYTYPE || sb->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return std::nullopt;
    const btVector3 ha = detail::half_extents_with_margin(*static_cast<const btBoxShape*>(sa));
    const btVector3 hb = detail::half_extents_with_margin(*static_cast<const btBoxShape*>(sb));
    const btTransform& ta = a.getWorldTransform();
    const btTransform& tb = b.getWorldTransform();
    const btVector3 c = tb.invXform(ta.getOrigin());
    const btVector3 q(btClamped(c.x(), -hb.x(), hb.x()), btClamped(c.y(), -hb.y(), hb.y()),
                      btClamped(c.z(), -hb.z(), hb.z()));
    const btVector3 p = ta.invXform(tb(q));
    const btScalar depth = std::min({ha.x() - btFabs(p.x()), ha.y() - btFabs(p.y()), ha.z() - btFabs(p.z())});
    const btScalar size = largest_of(ta.getOrigin()) + largest_of(tb.getOrigin()) + ha.x() + ha.y() + ha.z() +
                          hb.x() + hb.y() + hb.z();
    const btScalar sure = depth - (btScalar(4e-6) * size + btScalar(1e-5));
    if (!(sure > std::max(btScalar(0), -enough))) return std::nullopt;
    return -sure;
}

// The distance of two simple shapes without a general contact query, when
// both are boxes or spheres. Two boxes farther apart than `beyond` may give
// any distance beyond it (the search for their gap stops early).
std::optional<btScalar> simple_distance(const btCollisionObject& a, const btCollisionObject& b,
                                        btScalar beyond) {
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    const int ka = sa->getShapeType(), kb = sb->getShapeType();
    if (ka == BOX_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE)
        return box_box_distance(*static_cast<const btBoxShape*>(sa), a.getWorldTransform(),
                                *static_cast<const btBoxShape*>(sb), b.getWorldTransform(), beyond);
    if (ka == SPHERE_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE)
        return sphere_box_distance(*static_cast<const btSphereShape*>(sa), a.getWorldTransform(),
                                   *static_cast<const btBoxShape*>(sb), b.getWorldTransform());
    if (ka == BOX_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE)
        return sphere_box_distance(*static_cast<const btSphereShape*>(sb), b.getWorldTransform(),
                                   *static_cast<const btBoxShape*>(sa), a.getWorldTransform());
    if (ka == SPHERE_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE)
        return (a.getWorldTransform().getOrigin() - b.getWorldTransform().getOrigin()).length() -
               static_cast<const btSphereShape*>(sa)->getRadius() -
               static_cast<const btSphereShape*>(sb)->getRadius();
    return std::nullopt;
}

}  // namespace

bool PhysicsWorld::Impl::any_candidate(const btVector3& lo, const btVector3& hi, btScalar pad,
                                       const detail::QueryFilter& f) {
    bool found = false;
    const btVector3 p(pad, pad, pad);
    walk_kept(clear_walks, lo - p, hi + p, [&](const btBroadphaseProxy* proxy) {
        found = f.accepts(detail::slot_of(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
        return !found;  // the first one found ends the walk
    });
    return found;
}

void PhysicsWorld::Impl::nearest(detail::ShapeSlot& s, const detail::QueryFilter& f, float threshold,
                                 float enough, const std::function<void(detail::ShapeSlot*, float)>& fn) {
    if (!s.in_world) return;
    const btCollisionShape* shape = s.object.getCollisionShape();
    if (!shape || !shape->isConvex()) {
        // Only convex shapes take the short way; others ask Bullet for every contact.
        contacts(s, f, threshold,
                 [&](detail::ShapeSlot* other, float d, glm::vec3, glm::vec3) { fn(other, d); });
        return;
    }
    const btTransform& xf = s.object.getWorldTransform();
    btVector3 lo, hi;
    shape->getAabb(xf, lo, hi);
    const btVector3 pad(threshold, threshold, threshold);
    detail::QueryFilter near = f;
    near.set_reach(lo, hi, threshold + detail::kReachPad);
    CandidateCollector candidates(candidate_pool);
    candidates.self = &s.object;
    candidates.filter = &near;
    if (sure_tests)
        kept_candidates(*this, s, lo - pad, hi + pad, candidates);
    else
        broadphase.aabbTest(lo - pad, hi + pad, candidates);

    for (btCollisionObject* o : candidates.found) {
        detail::ShapeSlot* other = detail::slot_of(o);
        const btCollisionShape* other_shape = o->getCollisionShape();
        if (!other_shape) continue;
        if (sure_tests)
            if (const std::optional<btScalar> d = sure_box_overlap(s.object, *o, enough)) {
                ++sure_overlaps;
                fn(other, static_cast<float>(*d));
                continue;
            }
        if (const std::optional<btScalar> d = simple_distance(s.object, *o, threshold)) {
            if (*d <= threshold) fn(other, static_cast<float>(*d));
            continue;
        }
        if (!other_shape->isConcave()) {
            float best = BT_LARGE_FLOAT;
            detail::ContactCollector cb;
            cb.self_obj = &s.object;
            cb.filter = &near;
            cb.fn = [&](detail::ShapeSlot*, float d, glm::vec3, glm::vec3) { best = std::min(best, d); };
            cb.m_closestDistanceThreshold = threshold;
            world.contactPairTest(&s.object, o, cb);
            if (best <= threshold) fn(other, best);
            continue;
        }
        const auto* concave = static_cast<const btConcaveShape*>(other_shape);
        NearestTriangle tri;
        tri.convex = static_cast<const btConvexShape*>(shape);
        tri.convex_xf = xf;
        tri.concave_xf = o->getWorldTransform();
        tri.margin = concave->getMargin();
        tri.threshold = threshold;
        tri.enough = enough;
        // The shape's box in the surface's own space, searched in a few
        // pieces so that a hit found early ends the search early.
        btVector3 llo, lhi;
        shape->getAabb(tri.concave_xf.inverseTimes(xf), llo, lhi);
        const btVector3 lpad = pad + btVector3(tri.margin, tri.margin, tri.margin) * 2;
        llo -= lpad;
        lhi += lpad;
        tri.box_min = llo;
        tri.box_max = lhi;
        if (sure_tests && shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
            tri.use_sure_test(*static_cast<const btBoxShape*>(shape), llo, lhi, &sure_overlaps);
        // Nothing of the surface lies within the box (a plane high above the terrain).
        btVector3 slo, shi;
        concave->getAabb(btTransform::getIdentity(), slo, shi);
        if (!detail::lanes::boxes_meet(llo, lhi, slo, shi)) continue;
        // A terrain's cells are its scaling apart; a piece spans at least
        // a few of them (a search visits every cell a piece touches).
        int pieces_x = 1, pieces_z = 1;
        if (other_shape->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {
            const btVector3 cell = other_shape->getLocalScaling();
            auto pieces = [](btScalar extent, btScalar cell_size) {
                if (cell_size <= 0) return 1;
                return std::clamp(static_cast<int>(extent / (4 * cell_size)), 1, 4);
            };
            pieces_x = pieces(lhi.x() - llo.x(), cell.x());
            pieces_z = pieces(lhi.z() - llo.z(), cell.z());
        }
        const btScalar step_x = (lhi.x() - llo.x()) / pieces_x;
        const btScalar step_z = (lhi.z() - llo.z()) / pieces_z;
        for (int i = 0; i < pieces_x && !tri.done; ++i)
            for (int k = 0; k < pieces_z && !tri.done; ++k) {
                const btVector3 plo(llo.x() + step_x * i, llo.y(), llo.z() + step_z * k);
                const btVector3 phi(plo.x() + step_x, lhi.y(), plo.z() + step_z);
                concave->processAllTriangles(&tri, plo, phi);
            }
        if (tri.best <= threshold) fn(other, tri.best);
    }
}

void PhysicsWorld::update_overlaps() {
    struct Event {
        Handle<Area3D> area;
        int kind;  // 0 body exited, 1 area exited, 2 body entered, 3 area entered
        Handle<CollisionObject3D> other;
    };
    std::vector<Event> events;
    const float enter_at = shift_grace_ ? -kShiftGrace : 0.0f;
    shift_grace_ = false;

    impl_->refresh_area_boxes();
    // The areas among the objects, in their order, made again when the list
    // of objects changed. Objects can leave during the signals: this is a
    // copy, and the signals come after the last look at it.
    std::vector<CollisionObject3D*>& areas = impl_->pass_objects;
    if (!impl_->pass_objects_valid || impl_->pass_objects_of != impl_->objects_changes) {
        areas.clear();
        for (CollisionObject3D* o : objects_)
            if (o->kind() == CollisionObject3D::Kind::Area) areas.push_back(o);
        impl_->pass_objects_valid = true;
        impl_->pass_objects_of = impl_->objects_changes;
    }

    // An area's result depends only on the shapes near it and on the filters.
    // When no shape moved near it since the last pass, the filters are the
    // same and both passes count an overlap from the same distance, the same
    // query would give the same lists again: the area keeps them.
    const Boxes& moved = moved_since_last_pass(*impl_);
    btVector3 moved_lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), moved_hi = -moved_lo;
    bool any_gone = false;  // a box of shapes that left the world
    for (const auto& b : moved) {
        detail::lanes::set_min(moved_lo, b.min);
        detail::lanes::set_max(moved_hi, b.max);
        any_gone = any_gone || !b.live;
    }
    // Only Area3D is made with the area kind: no dynamic_cast needed.
    auto area_of = [](CollisionObject3D* o) {
        return o->kind() == CollisionObject3D::Kind::Area ? static_cast<Area3D*>(o) : nullptr;
    };
    // What the filters read (layers, masks, monitoring flags, and the list of
    // objects itself) is what the last pass read while none of it changed.
    const uint64_t filter_changes = CollisionObject3D::filter_changes();
    const bool same_filters =
        filter_changes == impl_->pass_filter_changes && impl_->objects_changes == impl_->pass_objects_changes;
    impl_->pass_filter_changes = filter_changes;
    impl_->pass_objects_changes = impl_->objects_changes;
    const bool may_keep = !query_every_area_ && impl_->pass_valid && enter_at == 0.0f && same_filters;
    const uint64_t pass = ++impl_->pass_serial;
    impl_->pass_valid = enter_at == 0.0f;
    // Nearest distance to every object an area's shapes reach (a few at most:
    // a flat list beats a hash map here).
    std::vector<std::pair<CollisionObject3D*, float>>& near = impl_->near;
    // Each area's lists and signals, made again for every area (kept for
    // their storage).
    std::vector<CollisionObject3D*>& now_bodies = impl_->now_bodies;
    std::vector<CollisionObject3D*>& now_areas = impl_->now_areas;
    std::vector<Event> body_exits, area_exits, body_enters, area_enters;

    for (CollisionObject3D* o : areas) {
        Area3D* area = area_of(o);
        if (may_keep && area->overlaps_queried_ && area->is_monitoring() && area->has_physics_state() &&
            !near_any(area, moved, any_gone, moved_lo, moved_hi, pass))
            continue;
        area->overlaps_queried_ = true;
        near.clear();
        if (area->is_monitoring() && area->has_physics_state()) {
            ++area_queries_;
            detail::QueryFilter f;
            f.self = area;
            f.mask = area->collision_mask();
            f.bodies = true;
            f.areas = true;
            f.areas_must_be_monitorable = true;
            f.quick_reach = impl_->sure_tests;
            for (auto& s : area->physics_state().slots) {
                if (!s->in_world) continue;
                // Nothing the area detects near this shape at the last pass, in
                // a box it has not left, and nothing of that kind moved into
                // the box since: nothing is near it now either. (Both passes
                // run with the same filters, as `may_keep` says.)
                btVector3 lo, hi;
                s->object.getCollisionShape()->getAabb(s->object.getWorldTransform(), lo, hi);
                const btVector3 pad(kKeepDistance + 0.1f, kKeepDistance + 0.1f, kKeepDistance + 0.1f);
                const btVector3 at = s->object.getWorldTransform().getOrigin();
                const bool was_clear = s->clear_pass != 0 && s->clear_pass + 1 == pass;
                s->clear_pass = 0;
                if (may_keep && was_clear &&
                    detail::lanes::boxes_meet(lo - pad, hi + pad, s->clear_min, s->clear_max) &&
                    (lo - pad).x() >= s->clear_min.x() && (lo - pad).y() >= s->clear_min.y() &&
                    (lo - pad).z() >= s->clear_min.z() && (hi + pad).x() <= s->clear_max.x() &&
                    (hi + pad).y() <= s->clear_max.y() && (hi + pad).z() <= s->clear_max.z() &&
                    !moved_into(moved, s->clear_min, s->clear_max, f)) {
                    s->clear_pass = pass;
                    s->clear_origin = at;
                    continue;
                }
                if (!query_every_area_ && pass >= s->clear_retry) {
                    // Look a little wider than the query: when that box holds
                    // nothing the area detects, neither does the query's.
                    const btScalar step = was_clear ? (at - s->clear_origin).length() : 0;
                    const btScalar wide = kClearReach + kClearMoves * std::min(step, btScalar(50));
                    const btVector3 wlo = lo - pad - btVector3(wide, wide, wide);
                    const btVector3 whi = hi + pad + btVector3(wide, wide, wide);
                    detail::QueryFilter reach = f;
                    reach.set_reach(wlo, whi, detail::kReachPad);
                    if (!impl_->any_candidate(wlo, whi, 0, reach)) {
                        s->clear_pass = pass;
                        s->clear_min = wlo;
                        s->clear_max = whi;
                        s->clear_origin = at;
                        continue;
                    }
                    // Something is around (a plane on the ground): search as
                    // before, and look for a clear box again a while later.
                    s->clear_retry = pass + kClearRetry;
                }
                // A distance at or below the entering distance decides the overlap.
                impl_->nearest(*s, f, kKeepDistance, enter_at, [&](detail::ShapeSlot* other, float dist) {
                    if (!other || !other->owner) return;
                    for (auto& [o, d] : near)
                        if (o == other->owner) {
                            d = std::min(d, dist);
                            return;
                        }
                    near.emplace_back(other->owner, dist);
                });
            }
        }
        // Nothing near now and nothing in the lists before: no signal, and the
        // lists stay empty (most areas that are queried: a crash area in open sky).
        if (near.empty() && area->bodies_.empty() && area->areas_.empty()) continue;
        auto was_in = [](const std::vector<Handle<CollisionObject3D>>& list, const CollisionObject3D* x) {
            for (const auto& h : list)
                if (h.get() == x) return true;
            return false;
        };
        now_bodies.clear();
        now_areas.clear();
        for (auto& [other, dist] : near) {
            auto& prev = other->is_body() ? area->bodies_ : area->areas_;
            const bool keep = dist <= enter_at || (dist <= kKeepDistance && was_in(prev, other));
            if (keep) (other->is_body() ? now_bodies : now_areas).push_back(other);
        }
        auto by_id = [](CollisionObject3D* a, CollisionObject3D* b) {
            return a->physics_id() < b->physics_id();
        };
        std::sort(now_bodies.begin(), now_bodies.end(), by_id);
        std::sort(now_areas.begin(), now_areas.end(), by_id);
        // The same objects as the lists hold, in the same order (the lists are
        // kept sorted the same way), all still alive: no signal, and the lists
        // would be made again as they are (most queried areas, most passes).
        auto unchanged = [](const std::vector<Handle<CollisionObject3D>>& prev,
                            const std::vector<CollisionObject3D*>& now) {
            if (prev.size() != now.size()) return false;
            for (size_t i = 0; i < now.size(); ++i)
                if (prev[i].get() != now[i]) return false;
            return true;
        };
        if (unchanged(area->bodies_, now_bodies) && unchanged(area->areas_, now_areas)) continue;

        const Handle<Area3D> self(area->life(), area);
        auto diff = [&](std::vector<Handle<CollisionObject3D>>& prev,
                        const std::vector<CollisionObject3D*>& now, int exit_kind, int enter_kind,
                        std::vector<Event>& exits, std::vector<Event>& enters) {
            for (const auto& h : prev) {
                CollisionObject3D* p = h.get();
                if (!p) continue;  // freed: dropped without a signal
                if (std::find(now.begin(), now.end(), p) == now.end()) exits.push_back({self, exit_kind, h});
            }
            for (CollisionObject3D* n : now)
                if (!was_in(prev, n))
                    enters.push_back({self, enter_kind, Handle<CollisionObject3D>(n->life(), n)});
            prev.clear();
            for (CollisionObject3D* n : now) prev.push_back(Handle<CollisionObject3D>(n->life(), n));
        };
        for (auto* list : {&body_exits, &area_exits, &body_enters, &area_enters}) list->clear();
        diff(area->bodies_, now_bodies, 0, 2, body_exits, body_enters);
        diff(area->areas_, now_areas, 1, 3, area_exits, area_enters);
        for (auto* list : {&body_exits, &area_exits, &body_enters, &area_enters})
            events.insert(events.end(), list->begin(), list->end());
    }

    for (auto& e : events) {
        Area3D* a = e.area.get();
        CollisionObject3D* other = e.other.get();
        if (!a || !other) continue;
        switch (e.kind) {
            case 0:
                a->body_exited.emit(other);
                break;
            case 1:
                a->area_exited.emit(static_cast<Area3D*>(other));
                break;
            case 2:
                a->body_entered.emit(other);
                break;
            case 3:
                a->area_entered.emit(static_cast<Area3D*>(other));
                break;
        }
    }
}

// --- queries --------------------------------------------------------------------------------

namespace {

// Where a ray from `from` to `to` first meets a box or a sphere, exactly.
// Bullet meets convex shapes by an iterative cast that stops anywhere within
// a few centimetres of a large box (a runway slab), and the error changes
// with the ray's origin; boxes and spheres, most of what a world is made of,
// are met here in closed form instead.
enum class SimpleRay { Other, Miss, Hit };

SimpleRay box_ray(const btBoxShape& box, const btTransform& xf, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal) {
    const btVector3 h = detail::half_extents_with_margin(box);
    const btVector3 a = xf.invXform(from);
    const btVector3 d = xf.invXform(to) - a;
    if (btFabs(a.x()) <= h.x() && btFabs(a.y()) <= h.y() && btFabs(a.z()) <= h.z())
        return SimpleRay::Other;  // starts inside: Bullet's own answer stands
    btScalar t0 = 0, t1 = 1;
    int face = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < btScalar(1e-12)) {
            if (btFabs(a[i]) > h[i]) return SimpleRay::Miss;  // runs beside the slab, never into it
            continue;
        }
        btScalar enter = (-h[i] - a[i]) / d[i], leave = (h[i] - a[i]) / d[i];
        btScalar s = -1;  // moving up the axis it enters through the low face
        if (enter > leave) {
            std::swap(enter, leave);
            s = 1;
        }
        if (enter > t0) {
            t0 = enter;
            face = i;
            side = s;
        }
        t1 = std::min(t1, leave);
        if (t0 > t1) return SimpleRay::Miss;
    }
    if (face < 0) return SimpleRay::Miss;
    btVector3 n(0, 0, 0);
    n[face] = side;
    fraction = t0;
    normal = xf.getBasis() * n;
    return SimpleRay::Hit;
}

SimpleRay sphere_ray(const btSphereShape& sphere, const btTransform& xf, const btVector3& from,
                     const btVector3& to, btScalar& fraction, btVector3& normal) {
    const btScalar r = sphere.getRadius();
    const btVector3 m = from - xf.getOrigin();
    const btVector3 d = to - from;
    const btScalar c = m.length2() - r * r;
    if (c <= 0) return SimpleRay::Other;  // starts inside
    const btScalar a = d.length2(), b = m.dot(d);
    const btScalar disc = b * b - a * c;
    if (a <= 0 || b >= 0 || disc < 0) return SimpleRay::Miss;  // away from it, or past it
    const btScalar t = (-b - btSqrt(disc)) / a;
    if (t > 1) return SimpleRay::Miss;
    fraction = std::max(t, btScalar(0));
    normal = (m + d * fraction) / r;
    return SimpleRay::Hit;
}

SimpleRay simple_ray(const btCollisionObject& o, const btVector3& from, const btVector3& to,
                     btScalar& fraction, btVector3& normal) {
    const btCollisionShape* shape = o.getCollisionShape();
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return box_ray(*static_cast<const btBoxShape*>(shape), o.getWorldTransform(), from, to, fraction,
                           normal);
        case SPHERE_SHAPE_PROXYTYPE:
            return sphere_ray(*static_cast<const btSphereShape*>(shape), o.getWorldTransform(), from, to,
                              fraction, normal);
        default:
            return SimpleRay::Other;
    }
}

// The nearest hit Bullet finds, with boxes and spheres met by simple_ray:
// their hits are kept aside while Bullet casts the other shapes, and the
// nearest of all wins.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    struct Simple {
        const btCollisionObject* object;
        btScalar fraction;
        btVector3 normal;
    };
    const detail::QueryFilter* filter;
    btVector3 lo, hi;  // the ray's box
    mutable std::vector<Simple> simple;
    mutable btScalar nearest_simple = BT_LARGE_FLOAT;  // the least fraction in `simple`
    RayCallback(const btVector3& a, const btVector3& b, const detail::QueryFilter* f)
        : ClosestRayResultCallback(a, b), filter(f), lo(a), hi(a), simple(std::move(spare())) {
        simple.clear();
        lo.setMin(b);
        hi.setMax(b);
    }
    ~RayCallback() override { spare() = std::move(simple); }
    RayCallback(const RayCallback&) = delete;
    RayCallback& operator=(const RayCallback&) = delete;
    // The list's storage, kept from cast to cast (the wheels' rays cast every tick).
    static std::vector<Simple>& spare() {
        thread_local std::vector<Simple> kept;
        return kept;
    }
    // Whether a box or sphere hit found so far lies surely higher up the ray
    // than ground no higher than `top` can be met (a ray going down). Such a
    // hit is nearer than any hit of that ground, so the ground's cast can
    // change nothing the ray reports: the nearest hit wins, a simple hit
    // loses only a tie with a cast's hit, and a cast's hit changes the casts
    // after it only when it is nearer than theirs (or at the ray's start).
    bool nearer_hit_above(btScalar top) const {
        const btScalar drop = m_rayFromWorld.y() - m_rayToWorld.y();
        if (simple.empty() || !(drop > 0)) return false;
        const btScalar pad =
            btScalar(1e-3) + btScalar(1e-5) * (largest_of(m_rayFromWorld) + largest_of(m_rayToWorld));
        return nearest_simple * drop + pad < m_rayFromWorld.y() - top;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const detail::ShapeSlot* slot = detail::slot_of(o);
        if (!filter->accepts(slot)) return false;
        // A terrain whose ground under the ray lies below all of it (a wheel's
        // short ray down onto a runway slab) cannot be hit; one whose ground
        // lies below a slab top the ray already met cannot be hit first. (Only
        // on the box walk: Bullet's own walk, the one compared with, casts.)
        btScalar top = 0;
        if (!slot->built.heights.empty() &&
            detail::terrain_top_over(*slot, lo, hi, top, filter->quick_reach) &&
            (top < lo.y() || (filter->quick_reach && nearer_hit_above(top))))
            return false;
        Simple hit{o, 0, btVector3(0, 1, 0)};
        const SimpleRay r = simple_ray(*o, m_rayFromWorld, m_rayToWorld, hit.fraction, hit.normal);
        if (r == SimpleRay::Hit) {
            simple.push_back(hit);
            nearest_simple = std::min(nearest_simple, hit.fraction);
        }
        return r == SimpleRay::Other;
    }
    void take_simple_hits() {
        for (const Simple& h : simple) {
            if (hasHit() && h.fraction >= m_closestHitFraction) continue;
            m_closestHitFraction = h.fraction;
            m_collisionObject = h.object;
            m_hitNormalWorld = h.normal;
            m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, h.fraction);
        }
    }
};

// Bullet's cast of a ray through the broadphase, with the same leaves met
// in the same order and the same stop, found by a walk over the ray's box
// instead of along the ray (a cheaper test per tree node). The ray's walk
// descends the tree, last child first, into every node whose volume the
// ray's slab test passes, and casts against each leaf it reaches, unless a
// hit at the ray's very start was found already. The box walk goes through
// the tree in the same order, into every node whose volume meets the box.
// The leaves the ray's test passes all meet the ray's box (padded here for
// rounding), and their ancestors, larger, pass the same test too (it is
// monotone in the bounds), so testing each leaf the box walk finds picks
// out the very leaves of the ray's walk, in its order. False for a long ray,
// and when the broadphase keeps a second tree (never here: this world never
// asks Bullet for pairs), which Bullet's walk would visit as well.
constexpr btScalar kBoxWalkLongest = 32.0f;

bool ray_over_its_box(PhysicsWorld::Impl& impl, const btVector3& from, const btVector3& to, RayCallback& cb) {
    if (impl.broadphase.m_sets[1].m_root) return false;
    // A long ray's box holds much of the tree; the walk along the ray is the
    // cheaper one then (the frame's probes across the world).
    if (largest_of(to - from) > kBoxWalkLongest) return false;
    btTransform from_xf, to_xf;
    from_xf.setIdentity();
    from_xf.setOrigin(from);
    to_xf.setIdentity();
    to_xf.setOrigin(to);
    btVector3 inv;
    unsigned int signs[3] = {0, 0, 0};
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
        inv[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        signs[i] = inv[i] < btScalar(0);
    }
    const btScalar lambda_max = dir.dot(to - from);
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    const btScalar pad =
        btScalar(1e-3) + btScalar(1e-5) * (largest_of(from) + largest_of(to) + (to - from).length());
    impl.walk_kept(impl.ray_walks, lo - btVector3(pad, pad, pad), hi + btVector3(pad, pad, pad),
                   [&](btBroadphaseProxy* proxy) {
                       const btDbvtNode* leaf = static_cast<const btDbvtProxy*>(proxy)->leaf;
                       const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
                       btScalar tmin = 1;
                       if (!btRayAabb2(from, inv, signs, bounds, tmin, 0, lambda_max)) return true;
                       // A hit at the very start: the ray's walk casts no more.
                       if (cb.m_closestHitFraction == btScalar(0)) return false;
                       auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
                       if (cb.needsCollision(o->getBroadphaseHandle()))
                           btCollisionWorld::rayTestSingle(from_xf, to_xf, o, o->getCollisionShape(),
                                                           o->getWorldTransform(), cb);
                       return true;
                   });
    return true;
}

}  // namespace

void PhysicsWorld::set_general_ray_walk(bool on) { impl_->ray_over_box = !on; }

std::optional<RayHit> PhysicsWorld::intersect_ray(const RayQuery& q) {
    detail::TimedScope timed(this);
    sync_seen_by(q.mask, q.bodies, q.areas, nullptr, q.exclude);
    if (q.from == q.to) return std::nullopt;
    detail::QueryFilter f;
    f.mask = q.mask;
    f.bodies = q.bodies;
    f.areas = q.areas;
    f.also_exclude = &q.exclude;  // lives until the query returns
    f.quick_reach = impl_->ray_over_box;
    if (q.areas) impl_->refresh_area_boxes();
    btVector3 lo = to_bt(q.from), hi = lo;
    lo.setMin(to_bt(q.to));
    hi.setMax(to_bt(q.to));
    f.set_reach(lo, hi, detail::kReachPad);
    RayCallback cb(to_bt(q.from), to_bt(q.to), &f);
    if (!impl_->ray_over_box || !ray_over_its_box(*impl_, to_bt(q.from), to_bt(q.to), cb))
        impl_->world.rayTest(to_bt(q.from), to_bt(q.to), cb);
    cb.take_simple_hits();
    if (!cb.hasHit()) return std::nullopt;
    detail::ShapeSlot* s = detail::slot_of(cb.m_collisionObject);
    if (!s) return std::nullopt;
    RayHit hit;
    hit.object = s->owner;
    hit.shape = s->shape();
    hit.point = to_glm(cb.m_hitPointWorld);
    glm::vec3 n = to_glm(cb.m_hitNormalWorld);
    const float len = glm::length(n);
    n = len > 0 ? n / len : glm::vec3(0, 1, 0);
    // Triangles are hit from both sides: the normal faces where the ray came from.
    if (glm::dot(n, q.to - q.from) > 0) n = -n;
    hit.normal = n;
    hit.fraction = cb.m_closestHitFraction;
    return hit;
}

std::vector<CollisionObject3D*> PhysicsWorld::intersect_point(glm::vec3 point, uint32_t mask, bool bodies,
                                                              bool areas) {
    detail::TimedScope timed(this);
    sync();
    btSphereShape probe(1e-3f);
    btCollisionObject obj;
    obj.setCollisionShape(&probe);
    obj.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), to_bt(point)));
    detail::ShapeSlot probe_slot;  // owner-less: never accepted as a hit itself
    obj.setUserPointer(&probe_slot);
    detail::QueryFilter f;
    f.mask = mask;
    f.bodies = bodies;
    f.areas = areas;
    if (areas) impl_->refresh_area_boxes();
    std::vector<CollisionObject3D*> found;
    detail::ContactCollector cb;
    cb.self_obj = &obj;
    cb.filter = &f;
    cb.fn = [&](detail::ShapeSlot* other, float dist, glm::vec3, glm::vec3) {
        if (other && other->owner && dist <= 0 &&
            std::find(found.begin(), found.end(), other->owner) == found.end())
            found.push_back(other->owner);
    };
    impl_->world.contactTest(&obj, cb);
    std::sort(found.begin(), found.end(),
              [](CollisionObject3D* a, CollisionObject3D* b) { return a->physics_id() < b->physics_id(); });
    return found;
}

}  // namespace orv
