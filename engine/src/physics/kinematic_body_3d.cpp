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
    return collide(motion, test_only, true);
}

std::optional<KinematicCollision3D> KinematicBody3D::collide(glm::vec3 motion, bool test_only,
                                                             bool full_sync) {
    motion = locked(motion);
    PhysicsWorld* world = this->world();
    detail::TimedScope timed(world);
    std::vector<detail::ShapeSlot*> movers;
    if (world) {
        // A script that moves its body and never calls the base update still
        // gets the areas stepped after its move.
        world->request_step();
        // The move meets bodies only: areas (its own among them) wait for the step.
        if (full_sync)
            world->sync_seen_by(collision_mask(), true, false, this, {});
        else
            world->sync_subtree(this);
        if (has_physics_state())
            for (auto& s : physics_state().slots)
                if (s->in_world && s->built.convex) movers.push_back(s.get());
    }
    if (movers.empty()) {
        if (!test_only) set_global_position(global_position() + motion);
        return std::nullopt;
    }
    auto& impl = world->impl();
    detail::QueryFilter filter;
    filter.self = this;
    filter.mask = collision_mask();
    filter.bodies = true;
    filter.areas = false;
    // Exceptions work both ways (no body has any in most worlds).
    if (PhysicsBody3D::exception_lists() > 0) {
        for (CollisionObject3D* c : world->objects()) {
            auto* body = dynamic_cast<PhysicsBody3D*>(c);
            if (body && (has_collision_exception_with(body) || body->has_collision_exception_with(this)))
                filter.exclude.push_back(body);
        }
    }

    // The box a shape sweeps through on this move.
    auto swept_box = [&motion](const detail::ShapeSlot& s, btVector3& lo, btVector3& hi) {
        const btCollisionShape* shape = s.object.getCollisionShape();
        shape->getAabb(s.object.getWorldTransform(), lo, hi);
        btTransform moved = s.object.getWorldTransform();
        moved.setOrigin(moved.getOrigin() + to_bt(motion));
        btVector3 a, b;
        shape->getAabb(moved, a, b);
        lo.setMin(a);
        hi.setMax(b);
    };

    // Nothing the body can meet within the box its shapes sweep through (a
    // plane in open sky): the move is free, with nothing to push out of.
    {
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        for (auto* s : movers) {
            btVector3 a, b;
            swept_box(*s, a, b);
            lo.setMin(a);
            hi.setMax(b);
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
            impl.world.updateSingleAabb(&s->object);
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

    for (int i = 0; i < std::max(1, max_slides); ++i) {
        // The first move runs even without motion: it still pushes the body
        // out of anything it sinks into.
        if (i > 0 && glm::length(motion) < kTinyMotion) break;
        // Between two slides only this body moved.
        auto col = collide(motion, false, i == 0);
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
