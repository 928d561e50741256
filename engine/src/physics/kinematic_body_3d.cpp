#include "orv/physics/kinematic_body_3d.h"

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>

#include <algorithm>
#include <cmath>

#include "orv/physics/physics_world.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"
#include "orv/value.h"
#include "physics_internal.h"

namespace orv {

namespace {

constexpr int kRecoverySteps = 4;
constexpr float kTinyMotion = 1e-6f;

glm::vec3 slide(glm::vec3 v, glm::vec3 n) { return v - n * glm::dot(v, n); }

// Outward face normals (world space) of the flat faces of a shape.
void face_normals(const btCollisionObject& o, std::vector<btVector3>& out) {
    const btCollisionShape* shape = o.getCollisionShape();
    const btMatrix3x3& basis = o.getWorldTransform().getBasis();
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            for (int i = 0; i < 3; ++i) {
                out.push_back(basis.getColumn(i));
                out.push_back(-basis.getColumn(i));
            }
            break;
        case CYLINDER_SHAPE_PROXYTYPE:
            out.push_back(basis.getColumn(1));
            out.push_back(-basis.getColumn(1));
            break;
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            const auto* poly = static_cast<const btPolyhedralConvexShape*>(shape)->getConvexPolyhedron();
            if (!poly) break;
            for (int i = 0; i < poly->m_faces.size(); ++i) {
                const auto& f = poly->m_faces[i];
                btVector3 n(f.m_plane[0], f.m_plane[1], f.m_plane[2]);
                n = basis * (n / shape->getLocalScaling());  // normals scale inversely
                if (n.length2() > 1e-12f) out.push_back(n.normalized());
            }
            break;
        }
        default:
            break;
    }
}

glm::vec3 snap_to_faces(glm::vec3 n, const btCollisionObject& mover, const btCollisionObject& other) {
    std::vector<btVector3> faces;
    face_normals(other, faces);
    face_normals(mover, faces);  // the mover's own faces, either way round
    const btVector3 bn = to_bt(n);
    btVector3 best = bn;
    float best_dot = 0.9995f;  // within about 1.8 degrees
    for (const auto& f : faces) {
        const float d = f.dot(bn);
        if (d > best_dot) {
            best_dot = d;
            best = f;
        } else if (-d > best_dot) {
            best_dot = -d;
            best = -f;
        }
    }
    return to_glm(best.normalized());
}

// Nearest hit of a swept convex shape that opposes the motion. Triangles
// count from either side; a convex surface met edge-on or from behind (a
// body sliding along what it rests on) does not stop the move.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const detail::QueryFilter* filter = nullptr;
    const btCollisionObject* mover = nullptr;
    btVector3 dir{0, 0, 0};
    const btCollisionObject* hit = nullptr;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter->accepts(detail::slot_of(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
        btVector3 n = normal_in_world
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() < 1e-12f) return m_closestHitFraction;
        n.normalize();
        if (r.m_hitCollisionObject->getCollisionShape()->isConcave() && n.dot(dir) > 0) n = -n;
        // The sweep's normal is only roughly right; flat faces of either
        // shape give it exactly (sliding along a wall or a floor must not
        // leak speed into it, nor creep).
        n = to_bt(snap_to_faces(to_glm(n), *mover, *r.m_hitCollisionObject));
        if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            hit = r.m_hitCollisionObject;
            normal = n;
            point = r.m_hitPointLocal;  // Bullet puts the world point here
        }
        return r.m_hitFraction;
    }
};

}  // namespace

glm::vec3 KinematicBody3D::locked(glm::vec3 v) const {
    for (int a = 0; a < 3; ++a)
        if (lock_[a]) v[a] = 0.0f;
    return v;
}

const KinematicCollision3D* KinematicBody3D::get_slide_collision(int index) const {
    if (index < 0 || index >= get_slide_count()) return nullptr;
    return &slides_[static_cast<size_t>(index)];
}

std::optional<KinematicCollision3D> KinematicBody3D::move_and_collide(glm::vec3 motion, bool test_only) {
    return collide(motion, test_only, Sync::Full);
}

namespace detail {

void swept_box(const btCollisionObject& o, const btVector3& motion, btVector3& lo, btVector3& hi) {
    const btCollisionShape* shape = o.getCollisionShape();
    const btTransform& at = o.getWorldTransform();
    btTransform moved = at;
    moved.setOrigin(at.getOrigin() + motion);
    btVector3 a, b;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
        case SPHERE_SHAPE_PROXYTYPE:
        case CAPSULE_SHAPE_PROXYTYPE:
        case CYLINDER_SHAPE_PROXYTYPE: {
            // These shapes' boxes are their origin less and plus a half size
            // that depends on their turn alone: the box of the same turn at
            // the world's origin gives it, and both boxes follow by the very
            // sums a box of each placement is made of.
            btTransform turned = at;
            turned.setOrigin(btVector3(0, 0, 0));
            btVector3 minus_half, half;
            shape->getAabb(turned, minus_half, half);
            lo = at.getOrigin() - half;
            hi = at.getOrigin() + half;
            a = moved.getOrigin() - half;
            b = moved.getOrigin() + half;
            break;
        }
        default:
            shape->getAabb(at, lo, hi);
            shape->getAabb(moved, a, b);
            break;
    }
    lanes::set_min(lo, a);
    lanes::set_max(hi, b);
}

}  // namespace detail

namespace {

// What a move of `body` may meet: bodies on its mask, itself and the bodies
// either side of a collision exception left out.
detail::QueryFilter move_filter(KinematicBody3D* body, PhysicsWorld* world) {
    detail::QueryFilter filter;
    filter.self = body;
    filter.mask = body->collision_mask();
    filter.bodies = true;
    filter.areas = false;
    // Exceptions work both ways (no body has any in most worlds).
    if (PhysicsBody3D::exception_lists() > 0) {
        for (CollisionObject3D* c : world->objects()) {
            auto* other = dynamic_cast<PhysicsBody3D*>(c);
            if (other &&
                (body->has_collision_exception_with(other) || other->has_collision_exception_with(body)))
                filter.exclude.push_back(other);
        }
    }
    return filter;
}

void box_swept_by(const detail::ShapeSlot& s, glm::vec3 motion, btVector3& lo, btVector3& hi) {
    detail::swept_box(s.object, to_bt(motion), lo, hi);
}

// A list of the moving shapes whose memory is kept for the next move (every
// body moves every tick); a move made inside another one takes a list of its own.
class MoverList {
public:
    MoverList() : list_(std::move(spare())) { list_.clear(); }
    ~MoverList() {
        list_.clear();
        spare() = std::move(list_);
    }
    MoverList(const MoverList&) = delete;
    MoverList& operator=(const MoverList&) = delete;
    std::vector<detail::ShapeSlot*>& get() { return list_; }

private:
    static std::vector<detail::ShapeSlot*>& spare() {
        thread_local std::vector<detail::ShapeSlot*> kept;
        return kept;
    }
    std::vector<detail::ShapeSlot*> list_;
};

void movers_of(KinematicBody3D& body, std::vector<detail::ShapeSlot*>& movers) {
    movers.clear();
    if (body.has_physics_state())
        for (auto& s : body.physics_state().slots)
            if (s->in_world && s->built.convex) movers.push_back(s.get());
}

}  // namespace

std::optional<KinematicCollision3D> KinematicBody3D::collide(glm::vec3 motion, bool test_only, Sync sync) {
    motion = locked(motion);
    PhysicsWorld* world = this->world();
    detail::TimedScope timed(world);
    MoverList mover_list;
    std::vector<detail::ShapeSlot*>& movers = mover_list.get();
    if (world) {
        // A script that moves its body and never calls the base update still
        // gets the areas stepped after its move.
        world->request_step();
        // The move meets bodies only: areas (its own among them) wait for the step.
        if (sync == Sync::Full)
            world->sync_seen_by(collision_mask(), true, false, this, {});
        else if (sync == Sync::Subtree)
            world->sync_subtree(this);
        movers_of(*this, movers);
    }
    if (movers.empty()) {
        if (!test_only) set_global_position(global_position() + motion);
        return std::nullopt;
    }
    auto& impl = world->impl();
    const detail::QueryFilter filter = move_filter(this, world);
    const auto swept_box = [&motion](const detail::ShapeSlot& s, btVector3& lo, btVector3& hi) {
        box_swept_by(s, motion, lo, hi);
    };

    // Nothing the body can meet within the box its shapes sweep through (a
    // plane in open sky): the move is free, with nothing to push out of.
    {
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        for (auto* s : movers) {
            btVector3 a, b;
            swept_box(*s, a, b);
            detail::lanes::set_min(lo, a);
            detail::lanes::set_max(hi, b);
        }
        detail::QueryFilter reach = filter;
        reach.set_reach(lo, hi, detail::kReachPad + safe_margin_);
        if (!impl.any_candidate(lo, hi, detail::kReachPad + safe_margin_, reach)) {
            if (!test_only) set_global_position(global_position() + motion);
            return std::nullopt;
        }
    }

    auto shift_movers = [&](glm::vec3 d) {
        for (auto* s : movers) {
            btTransform t = s->object.getWorldTransform();
            t.setOrigin(t.getOrigin() + to_bt(d));
            s->object.setWorldTransform(t);
            impl.update_single_aabb(s->object);
            s->placed = false;  // moved here, not from its node
        }
        physics_state().clean = false;
    };

    // 1. Out of anything the body already sinks into.
    glm::vec3 recovered(0.0f);
    for (int step = 0; step < kRecoverySteps; ++step) {
        glm::vec3 push(0.0f);
        for (auto* s : movers) {
            impl.contacts(*s, filter, 0.0f, [&](detail::ShapeSlot*, float dist, glm::vec3 n, glm::vec3) {
                if (dist >= 0) return;
                // Only the part of this contact's push that the pushes so
                // far do not already give (many points share one normal).
                const float have = glm::dot(push, n);
                if (have < -dist) push += n * (-dist - have);
            });
        }
        push = locked(push);
        if (glm::length(push) < kTinyMotion) break;
        shift_movers(push);
        recovered += push;
    }

    // 2. Sweep every convex shape along the motion; the nearest hit wins.
    float best = 1.0f;
    SweepCallback best_cb;
    detail::ShapeSlot* best_local = nullptr;
    const float len = glm::length(motion);
    if (len > kTinyMotion) {
        const btVector3 dir = to_bt(motion / len);
        for (auto* s : movers) {
            detail::QueryFilter reach = filter;
            btVector3 lo, hi;
            swept_box(*s, lo, hi);
            reach.set_reach(lo, hi, detail::kReachPad);
            SweepCallback cb;
            cb.filter = &reach;
            cb.mover = &s->object;
            cb.dir = dir;
            const btTransform from = s->object.getWorldTransform();
            btTransform to = from;
            to.setOrigin(from.getOrigin() + to_bt(motion));
            impl.world.convexSweepTest(static_cast<const btConvexShape*>(s->object.getCollisionShape()), from,
                                       to, cb, 0.0f);
            if (cb.hit && cb.m_closestHitFraction < best) {
                best = cb.m_closestHitFraction;
                best_cb = cb;
                best_local = s;
            }
        }
    }

    glm::vec3 travel = motion;
    std::optional<KinematicCollision3D> result;
    if (best_cb.hit) {
        const glm::vec3 dir = motion / len;
        glm::vec3 n = to_glm(best_cb.normal);
        glm::vec3 point = to_glm(best_cb.point);
        // Stop short so that the gap along the normal is the safe margin.
        const float facing = std::max(-glm::dot(dir, n), 0.1f);
        const float reach = len * best;
        const float done = std::max(0.0f, reach - safe_margin_ / facing);
        travel = locked(dir * done);
        detail::ShapeSlot* other = detail::slot_of(best_cb.hit);
        KinematicCollision3D c;
        if (other && other->owner) {
            c.collider = other->owner->handle();
            c.collider_name = other->owner->name();
            c.collider_layer = other->owner->collision_layer();
            c.collider_shape = other->shape();
        }
        c.local_shape = best_local ? best_local->shape() : nullptr;
        c.position = point;
        c.normal = n;
        c.travel = travel;
        c.remainder = motion - travel;
        result = c;
    }
    if (!test_only) set_global_position(global_position() + recovered + travel);
    return result;
}

bool KinematicBody3D::test_move(const Transform3D& from, glm::vec3 motion) {
    const Transform3D saved = global_transform();
    set_global_transform(from);
    const bool hit = move_and_collide(motion, true).has_value();
    set_global_transform(saved);
    return hit;
}

namespace {

// Two slab tops this close count as one level: the slabs of a runway and its
// taxiways are placed apart, and their tops differ by the rounding of that.
constexpr btScalar kSameLevel = 1e-3f;
// How far from level (over its whole top) a box may lie and still count as level.
constexpr btScalar kLevelSlack = 1e-4f;
// Shapes within this distance of a shape's swept box count as within its
// reach (the boxes are exact: margins lie inside them).
constexpr btScalar kFollowReach = 0.05f;

// A box whose top face is level: a runway, taxiway or apron slab.
struct LevelBox {
    const btCollisionObject* object = nullptr;
    btTransform xf;                      // its placement
    btVector3 half{0, 0, 0};             // its half extents
    btVector3 lo{0, 0, 0}, hi{0, 0, 0};  // its world box
    btScalar top = 0;                    // the height of its top face
    btVector3 up{0, 1, 0};               // the normal of its top face
};

bool as_level_box(const btCollisionObject* o, LevelBox& box) {
    const btCollisionShape* shape = o->getCollisionShape();
    if (!shape || shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btTransform& xf = o->getWorldTransform();
    const btMatrix3x3& m = xf.getBasis();
    const btVector3 h = detail::half_extents_with_margin(*static_cast<const btBoxShape*>(shape));
    // The rise of the top face over its extent from tilts about x and z.
    if (btFabs(m[1][0]) * h.x() + btFabs(m[1][2]) * h.z() > kLevelSlack) return false;
    if (btFabs(m[1][1]) < btScalar(0.5)) return false;  // standing on its side
    box.object = o;
    box.xf = xf;
    box.half = h;
    box.top = xf.getOrigin().y() + btFabs(m[1][1]) * h.y();
    box.up = m.getColumn(1) * (m[1][1] > 0 ? btScalar(1) : btScalar(-1));
    box.up.normalize();
    shape->getAabb(xf, box.lo, box.hi);
    return true;
}

// The part [t0, t1] of the horizontal path a + t (b - a), t in [0, 1], that
// lies over the box's top (a and b in the box's frame); t0 > t1 when none does.
void span_over(const LevelBox& box, const btVector3& a, const btVector3& b, btScalar& t0, btScalar& t1) {
    t0 = 0;
    t1 = 1;
    for (int i : {0, 2}) {
        const btScalar d = b[i] - a[i], h = box.half[i];
        if (btFabs(d) < btScalar(1e-12)) {
            if (btFabs(a[i]) > h) t0 = 2;
            continue;
        }
        btScalar enter = (-h - a[i]) / d, leave = (h - a[i]) / d;
        if (enter > leave) std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
    }
}

bool over(const LevelBox& box, const btVector3& local) {
    return btFabs(local.x()) <= box.half.x() && btFabs(local.z()) <= box.half.z();
}

// A sphere of the body standing over level slabs: where its centre goes on
// this move and the level of the slabs that carry it all along the way.
struct Foot {
    detail::ShapeSlot* slot = nullptr;
    btVector3 from{0, 0, 0}, to{0, 0, 0};  // its centre before and after the move (world)
    btScalar radius = 0;
    bool carried = false;                   // false: no slab within its reach (free)
    btScalar level = 0;                     // the top it stands on
    btScalar start_level = 0;               // the top under its centre before the move
    std::vector<const LevelBox*> carriers;  // the slabs at that level its path runs over
};

// The centre before and after the move in one slab's frame.
struct LocalPath {
    btVector3 from, to;
};

bool cover_path(Foot& foot, const std::vector<const LevelBox*>& near, std::vector<LocalPath>& local,
                std::vector<std::pair<btScalar, btScalar>>& spans) {
    // The tops under the centre before and after the move.
    bool at_from = false, at_to = false;
    btScalar from_top = 0, to_top = 0;
    local.resize(near.size());
    for (size_t i = 0; i < near.size(); ++i) {
        const LevelBox* b = near[i];
        local[i] = {b->xf.invXform(foot.from), b->xf.invXform(foot.to)};
        if (over(*b, local[i].from)) {
            from_top = at_from ? std::max(from_top, b->top) : b->top;
            at_from = true;
        }
        if (over(*b, local[i].to)) {
            to_top = at_to ? std::max(to_top, b->top) : b->top;
            at_to = true;
        }
    }
    // Over an edge with nothing under the centre, or onto a step: the sweeps decide.
    if (!at_from || !at_to || btFabs(from_top - to_top) > kSameLevel) return false;
    foot.level = std::max(from_top, to_top);
    foot.start_level = from_top;
    // Every slab within reach lies at that level or below it: the sphere can
    // only come down onto the level (a lower slab's edge lies beyond it, a
    // slab of the same level that meets or overlaps this one is the same
    // surface). The path must run over slabs of the level all the way.
    spans.clear();
    for (size_t i = 0; i < near.size(); ++i) {
        const LevelBox* b = near[i];
        if (b->top > foot.level + kSameLevel) return false;
        if (b->top < foot.level - kSameLevel) continue;
        btScalar t0, t1;
        span_over(*b, local[i].from, local[i].to, t0, t1);
        if (t0 > t1) continue;
        spans.emplace_back(t0, t1);
        foot.carriers.push_back(b);
    }
    std::sort(spans.begin(), spans.end());
    btScalar reached = 0;
    for (const auto& [t0, t1] : spans) {
        if (t0 > reached + btScalar(1e-6)) return false;
        reached = std::max(reached, t1);
    }
    return reached >= btScalar(1) - btScalar(1e-6);
}

// What one try of the follow works with, kept from move to move so that a
// move allocates nothing once the lists have grown to a world's sizes.
struct FollowScratch {
    std::vector<detail::ShapeSlot*> movers;
    std::vector<btVector3> swept_lo, swept_hi;
    std::vector<btScalar> floor_of;
    std::vector<const btCollisionObject*> found, others;
    std::vector<LevelBox> boxes;
    std::vector<Foot> feet;
    std::vector<const LevelBox*> near;
    std::vector<LocalPath> local;
    std::vector<std::pair<btScalar, btScalar>> spans;
};

FollowScratch& follow_scratch() {
    thread_local FollowScratch scratch;
    return scratch;
}

bool boxes_meet(const btVector3& alo, const btVector3& ahi, const btVector3& blo, const btVector3& bhi,
                btScalar pad) {
    return detail::lanes::boxes_meet(alo, ahi, pad, blo, bhi);
}

}  // namespace

std::optional<glm::vec3> KinematicBody3D::slide_on_level_ground(glm::vec3 vel, glm::vec3 motion,
                                                                float cos_floor, int max_slides) {
    PhysicsWorld* world = this->world();
    if (!world) return std::nullopt;
    detail::TimedScope timed(world);
    world->request_step();
    world->sync_seen_by(collision_mask(), true, false, this, {});
    FollowScratch& k = follow_scratch();
    const std::vector<detail::ShapeSlot*>& movers = k.movers;
    movers_of(*this, k.movers);
    if (movers.empty()) return std::nullopt;
    auto& impl = world->impl();
    detail::QueryFilter reach = move_filter(this, world);

    // Everything within reach of the shapes' swept boxes.
    k.swept_lo.resize(movers.size());
    k.swept_hi.resize(movers.size());
    const std::vector<btVector3>& swept_lo = k.swept_lo;
    const std::vector<btVector3>& swept_hi = k.swept_hi;
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (size_t i = 0; i < movers.size(); ++i) {
        box_swept_by(*movers[i], motion, k.swept_lo[i], k.swept_hi[i]);
        detail::lanes::set_min(lo, swept_lo[i]);
        detail::lanes::set_max(hi, swept_hi[i]);
    }
    const btScalar pad = kFollowReach + safe_margin_;
    const btVector3 pads(pad, pad, pad);
    reach.set_reach(lo, hi, pad);
    k.found.clear();
    impl.walk_kept(impl.move_walks, lo - pads, hi + pads, [&](const btBroadphaseProxy* proxy) {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (reach.accepts(detail::slot_of(o))) k.found.push_back(o);
        return true;
    });
    // Nothing within reach (a plane that has lifted off): a free move, as
    // the sweeps make it.
    if (k.found.empty()) {
        slides_.clear();
        on_floor_ = on_wall_ = on_ceiling_ = false;
        floor_normal_ = glm::vec3(0.0f);
        set_global_position(global_position() + motion);
        return vel;
    }

    std::vector<LevelBox>& boxes = k.boxes;
    boxes.clear();
    k.others.clear();
    for (const btCollisionObject* o : k.found) {
        LevelBox box;
        if (as_level_box(o, box))
            boxes.push_back(box);
        else
            k.others.push_back(o);
    }

    // Spheres stand on the slabs under their centres; every other shape must
    // be out of reach of every slab.
    size_t feet = 0;
    std::vector<const LevelBox*>& near = k.near;
    k.floor_of.resize(movers.size());  // nothing of a shape's reach lies below it
    for (size_t i = 0; i < movers.size(); ++i) {
        detail::ShapeSlot* s = movers[i];
        k.floor_of[i] = swept_lo[i].y() - pad;
        near.clear();
        for (const LevelBox& b : boxes)
            if (boxes_meet(swept_lo[i], swept_hi[i], b.lo, b.hi, pad)) near.push_back(&b);
        const btCollisionShape* shape = s->object.getCollisionShape();
        if (shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
            if (!near.empty()) return std::nullopt;
            continue;
        }
        if (k.feet.size() <= feet) k.feet.emplace_back();
        Foot& foot = k.feet[feet++];
        foot.slot = s;
        foot.from = s->object.getWorldTransform().getOrigin();
        foot.to = foot.from + to_bt(motion);
        foot.radius = static_cast<const btSphereShape*>(shape)->getRadius();
        foot.carried = false;
        foot.carriers.clear();
        if (!near.empty()) {
            if (!cover_path(foot, near, k.local, k.spans)) return std::nullopt;
            foot.carried = true;
            // A sphere deep in a slab is for the sweeps' push-out.
            if (foot.from.y() - foot.radius < foot.level - btScalar(0.5) * foot.radius) return std::nullopt;
            // Carried, the whole sphere stays above the level.
            k.floor_of[i] = foot.level - kSameLevel;
        }
    }
    const std::vector<btScalar>& floor_of = k.floor_of;

    // Anything else within reach must lie below what every shape can come down to.
    for (const btCollisionObject* o : k.others) {
        const detail::ShapeSlot* slot = detail::slot_of(o);
        const bool terrain = slot && !slot->built.heights.empty();
        btVector3 olo, ohi;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), olo, ohi);
        bool known = false, top_known = false;
        btScalar top = 0;
        for (size_t i = 0; i < movers.size(); ++i) {
            if (!boxes_meet(swept_lo[i], swept_hi[i], olo, ohi, pad) || ohi.y() < floor_of[i]) continue;
            // A terrain's ground under all the shapes at once, bounded from above.
            if (terrain && !known) {
                known = true;
                top_known = detail::terrain_top_over(*slot, lo - pads, hi + pads, top);
            }
            if (top_known && top < floor_of[i]) continue;
            return std::nullopt;
        }
    }

    // 1. Out of the slabs a sphere sinks into: up, by the deepest.
    btScalar push = 0;
    for (size_t i = 0; i < feet; ++i) {
        const Foot& f = k.feet[i];
        if (f.carried) push = std::max(push, f.start_level - (f.from.y() - f.radius));
    }
    if (push < kTinyMotion) push = 0;
    if (push > btScalar(0.01)) return std::nullopt;  // more than settling: the sweeps' push-out

    // 2. Down onto the level: the sphere that gets there first stops the move.
    slides_.clear();
    on_floor_ = on_wall_ = on_ceiling_ = false;
    floor_normal_ = glm::vec3(0.0f);
    const glm::vec3 recovered(0.0f, static_cast<float>(push), 0.0f);
    const float len = glm::length(motion);
    glm::vec3 moved = recovered + motion;
    if (len > kTinyMotion) {
        const glm::vec3 dir = motion / len;
        const Foot* first = nullptr;
        const LevelBox* under = nullptr;
        float best = 1.0f;
        for (size_t i = 0; i < feet; ++i) {
            const Foot& f = k.feet[i];
            if (!f.carried) continue;
            const btScalar gap = std::max(btScalar(0), f.from.y() + push - f.radius - f.level);
            const btScalar fall = -motion.y;
            if (fall <= 0) continue;
            const float t = static_cast<float>(gap / fall);
            if (!(t < best)) continue;
            // The slab under the centre where it touches, the highest first.
            const btVector3 at = f.from + to_bt(motion * t);
            const LevelBox* carrier = nullptr;
            for (const LevelBox* b : f.carriers)
                if (over(*b, b->xf.invXform(at)) && (!carrier || b->top > carrier->top)) carrier = b;
            if (!carrier) carrier = f.carriers.front();
            if (glm::dot(to_glm(carrier->up), dir) > -1e-4f) continue;  // grazing: no stop
            best = t;
            first = &f;
            under = carrier;
        }
        if (first) {
            const glm::vec3 n = to_glm(under->up);
            // As a sweep stops: short of the surface by the safe margin along the normal.
            const float facing = std::max(-glm::dot(dir, n), 0.1f);
            const float done = std::max(0.0f, len * best - safe_margin_ / facing);
            const glm::vec3 travel = dir * done;
            KinematicCollision3D c;
            const detail::ShapeSlot* other = detail::slot_of(under->object);
            if (other && other->owner) {
                c.collider = other->owner->handle();
                c.collider_name = other->owner->name();
                c.collider_layer = other->owner->collision_layer();
                c.collider_shape = other->shape();
            }
            c.local_shape = first->slot->shape();
            c.position =
                to_glm(first->from + to_bt(motion * best) - btVector3(0, first->radius, 0)) + recovered;
            c.normal = n;
            c.travel = travel;
            c.remainder = motion - travel;
            slides_.push_back(c);
            if (glm::dot(n, glm::vec3(0, 1, 0)) >= cos_floor) {
                on_floor_ = true;
                floor_normal_ = n;
            } else if (glm::dot(n, glm::vec3(0, -1, 0)) >= cos_floor) {
                on_ceiling_ = true;
            } else {
                on_wall_ = true;
            }
            // 3. The rest slides along the slab's top, where nothing stands
            // in its way (every slab within reach lies at or below the level).
            glm::vec3 rest = slide(c.remainder, n);
            vel = slide(vel, n);
            if (max_slides < 2 || glm::length(rest) < kTinyMotion) rest = glm::vec3(0.0f);
            moved = recovered + travel + rest;
        }
    }
    set_global_position(global_position() + moved);
    return vel;
}

glm::vec3 KinematicBody3D::move_and_slide(glm::vec3 velocity, glm::vec3 up, bool stop_on_slope,
                                          int max_slides, float floor_max_angle) {
    const double delta = tree() ? tree()->physics_delta() : 1.0 / SceneTree::kPhysicsHz;
    return move_and_slide_delta(delta, velocity, up, stop_on_slope, max_slides, floor_max_angle);
}

glm::vec3 KinematicBody3D::move_and_slide_delta(double delta, glm::vec3 velocity, glm::vec3 up,
                                                bool stop_on_slope, int max_slides, float floor_max_angle) {
    glm::vec3 vel = locked(velocity);
    glm::vec3 motion = vel * static_cast<float>(delta);
    slides_.clear();
    on_floor_ = on_wall_ = on_ceiling_ = false;
    floor_normal_ = glm::vec3(0.0f);
    const float up_len = glm::length(up);
    const glm::vec3 upn = up_len > 0 ? up / up_len : glm::vec3(0.0f);
    const float cos_floor = std::cos(floor_max_angle + 0.01f);

    // A body that stands on level slabs follows them without sweeping.
    Sync first = Sync::Full;
    if (level_ground_follow_) {
        if (upn == glm::vec3(0.0f, 1.0f, 0.0f) && !stop_on_slope && !lock_[0] && !lock_[1] && !lock_[2]) {
            if (const auto left = slide_on_level_ground(vel, motion, cos_floor, max_slides)) {
                ++level_ground_moves_;
                return *left;
            }
            first = Sync::None;  // synced for this move by the try
        }
        ++swept_moves_;
    }

    for (int i = 0; i < std::max(1, max_slides); ++i) {
        // The first move runs even without motion: it still pushes the body
        // out of anything it sinks into.
        if (i > 0 && glm::length(motion) < kTinyMotion) break;
        // Between two slides only this body moved.
        auto col = collide(motion, false, i == 0 ? first : Sync::Subtree);
        if (!col) break;
        slides_.push_back(*col);
        const glm::vec3 n = col->normal;
        if (up_len > 0) {
            if (glm::dot(n, upn) >= cos_floor) {
                on_floor_ = true;
                floor_normal_ = n;
                // A body pushed only straight into the floor stays put on a slope.
                const float vlen = glm::length(vel);
                if (stop_on_slope && vlen > 0 && glm::length(vel / vlen + upn) < 0.01f) {
                    set_global_position(global_position() - slide(col->travel, upn));
                    return glm::vec3(0.0f);
                }
            } else if (glm::dot(n, -upn) >= cos_floor) {
                on_ceiling_ = true;
            } else {
                on_wall_ = true;
            }
        } else {
            on_wall_ = true;
        }
        motion = locked(slide(col->remainder, n));
        vel = locked(slide(vel, n));
    }
    return vel;
}

const PropertyTable<Node>& KinematicBody3D::properties() const {
    using P = Props<KinematicBody3D>;
    auto lock = [](const char* name, int axis) {
        return P::accessor(
            name, [axis](const KinematicBody3D& b) { return b.lock_[axis]; },
            [axis](KinematicBody3D& b, bool on) { b.lock_[axis] = on; });
    };
    static const PropertyTable<Node> table(
        &Base::properties(),
        {
            P::accessor("safe_margin", &KinematicBody3D::safe_margin, &KinematicBody3D::set_safe_margin),
            lock("move_lock_x", 0),
            lock("move_lock_y", 1),
            lock("move_lock_z", 2),
        });
    return table;
}

}  // namespace orv
