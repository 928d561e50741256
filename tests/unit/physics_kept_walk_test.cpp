// A search answered from the leaves an earlier walk of the broadphase met
// around it must meet the leaves a fresh walk meets, in the same order, and
// stop where it is told to: a body's move and a ray take the first of equal
// slabs by that order. Seeded leaves that drift, jump out of their leaves,
// go through Bullet's own update, leave and come back, between queries that
// drift with them (so kept leaves serve) and queries anywhere.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "../../engine/src/physics/physics_internal.h"

using namespace orv;

namespace {

struct Case {
    const char* name;
    int leaves;
    float spread;  // how far apart the leaves lie
    uint32_t seed;
};

std::vector<const btBroadphaseProxy*> fresh_walk(const btDbvtBroadphase& bp, const btVector3& lo,
                                                 const btVector3& hi, size_t stop) {
    std::vector<const btBroadphaseProxy*> met;
    detail::walk_box(bp, lo, hi, [&](const btBroadphaseProxy* p) {
        met.push_back(p);
        return met.size() <= stop;
    });
    return met;
}

TEST(PhysicsKeptWalk, MeetsTheLeavesOfAFreshWalkInItsOrderAndStopsWhenAsked) {
    const Case cases[] = {{"a field", 200, 100, 21}, {"a crowd", 120, 12, 22}, {"a few", 6, 20, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld::Impl impl;
        std::mt19937 rng(c.seed);
        auto draw = [&rng](float lo, float hi) {
            return lo + (hi - lo) * static_cast<float>(rng() % 10001) / 10000.0f;
        };
        std::vector<std::unique_ptr<detail::ShapeSlot>> slots;
        auto place = [&](detail::ShapeSlot& s, const btVector3& at) {
            s.object.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), at));
        };
        for (int i = 0; i < c.leaves; ++i) {
            auto s = std::make_unique<detail::ShapeSlot>();
            s->built.shape =
                std::make_unique<btBoxShape>(btVector3(draw(0.2f, 3), draw(0.2f, 3), draw(0.2f, 3)));
            s->object.setCollisionShape(s->built.shape.get());
            s->object.setUserPointer(s.get());
            place(*s, btVector3(draw(-c.spread, c.spread), draw(-5, 5), draw(-c.spread, c.spread)));
            impl.add_slot(*s);
            slots.push_back(std::move(s));
        }
        // A body driving across the field: its query box moves a little each tick.
        btVector3 body(draw(-c.spread, c.spread), 0, draw(-c.spread, c.spread));
        const btVector3 drive(draw(-1, 1), 0, draw(-1, 1));
        PhysicsWorld::Impl::KeptWalks walks;
        int checked = 0;
        for (int tick = 0; tick < 300; ++tick) {
            // Leaves drift inside their leaves, leave them, jump, go through
            // Bullet's own update, leave the world and come back.
            for (int k = 0; k < 3; ++k) {
                detail::ShapeSlot& s = *slots[rng() % slots.size()];
                const int how = static_cast<int>(rng() % 10);
                if (!s.in_world) {
                    if (how < 5) impl.add_slot(s);
                    continue;
                }
                if (how == 0) {
                    impl.remove_slot(s);
                    continue;
                }
                const btVector3 at = s.object.getWorldTransform().getOrigin();
                const btVector3 d = how == 1   ? btVector3(draw(-40, 40), draw(-3, 3), draw(-40, 40))
                                    : how == 2 ? btVector3(draw(-2, 2), 0, draw(-2, 2))
                                               : btVector3(draw(-0.05f, 0.05f), 0, draw(-0.05f, 0.05f));
                place(s, at + d);
                if (how == 3)
                    impl.update_single_aabb(s.object);
                else
                    impl.update_leaf(s);
            }
            body += drive;
            if (body.x() > c.spread || body.x() < -c.spread || body.z() > c.spread || body.z() < -c.spread)
                body = btVector3(0, 0, 0);
            for (int q = 0; q < 4; ++q) {
                btVector3 lo, hi;
                if (q < 2) {
                    // Around the body (and a shorter box inside, a ray's).
                    const btVector3 half =
                        q == 0 ? btVector3(2.5f, 1.5f, 2.5f) : btVector3(0.01f, 1.2f, 0.01f);
                    lo = body - half;
                    hi = body + half;
                } else if (q == 2) {
                    // Just touching a leaf's box at a corner.
                    const auto* p = static_cast<const btDbvtProxy*>(
                        slots[rng() % slots.size()]->object.getBroadphaseHandle());
                    if (!p) continue;
                    lo = p->leaf->volume.Maxs();
                    hi = lo + btVector3(draw(0, 3), draw(0, 3), draw(0, 3));
                } else {
                    const btVector3 at(draw(-c.spread, c.spread), draw(-5, 5), draw(-c.spread, c.spread));
                    const btVector3 half(draw(0, 8), draw(0, 4), draw(0, 8));
                    lo = at - half;
                    hi = at + half;
                }
                const std::vector<const btBroadphaseProxy*> all =
                    fresh_walk(impl.broadphase, lo, hi, SIZE_MAX);
                const size_t stop = all.empty() ? 0 : rng() % (all.size() + 1);
                for (size_t until : {SIZE_MAX, stop}) {
                    std::vector<const btBroadphaseProxy*> kept;
                    impl.walk_kept(walks, lo, hi, [&](btBroadphaseProxy* p) {
                        kept.push_back(p);
                        return kept.size() <= until;
                    });
                    ASSERT_EQ(kept, fresh_walk(impl.broadphase, lo, hi, until))
                        << "tick " << tick << " query " << q << " stop " << until;
                    ++checked;
                }
            }
        }
        // Kept leaves did serve, and many queries walked the trees again.
        EXPECT_GT(impl.kept_walk_uses, static_cast<uint64_t>(checked / 4));
        EXPECT_LT(impl.kept_walk_uses, static_cast<uint64_t>(checked * 9 / 10));
        for (auto& s : slots) impl.remove_slot(*s);
    }
}

}  // namespace
