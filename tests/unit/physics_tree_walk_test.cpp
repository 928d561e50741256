// The collision world's own walk over the broadphase tree must meet the
// leaves Bullet's box search meets, in the same order (a body's move and a
// ray take the first of equal slabs by that order), and stop where it is
// told to. Seeded trees, shallow and deep, with leaves moved, removed and
// settled into Bullet's second tree between the searches.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "../../engine/src/physics/physics_internal.h"

using namespace orv;

namespace {

struct Leaves : btBroadphaseAabbCallback {
    std::vector<const btBroadphaseProxy*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(proxy);
        return true;
    }
};

int depth_of(const btDbvtNode* n) {
    if (!n) return 0;
    if (n->isleaf()) return 1;
    return 1 + std::max(depth_of(n->childs[0]), depth_of(n->childs[1]));
}

struct Case {
    const char* name;
    int leaves;
    bool chain;   // boxes in a row, inserted in order: a tree far deeper than the walk's own stack
    int settles;  // pair searches run, which move still leaves into Bullet's second tree
    uint32_t seed;
};

TEST(PhysicsTreeWalk, MeetsTheLeavesOfBulletsBoxSearchInItsOrderAndStopsWhenAsked) {
    const Case cases[] = {
        {"scattered", 300, false, 0, 11}, {"scattered, two trees", 300, false, 3, 12},
        {"chain", 400, true, 0, 13},      {"chain, two trees", 400, true, 3, 14},
        {"one leaf", 1, false, 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld::Impl impl;
        btDbvtBroadphase& bp = impl.broadphase;
        std::mt19937 rng(c.seed);
        auto draw = [&rng](float lo, float hi) {
            return lo + (hi - lo) * static_cast<float>(rng() % 10001) / 10000.0f;
        };
        auto box_at = [&](int i, btVector3& lo, btVector3& hi) {
            const btVector3 at = c.chain ? btVector3(i * 1.5f, 0, 0)
                                         : btVector3(draw(-200, 200), draw(-20, 20), draw(-200, 200));
            const btVector3 half(draw(0.2f, 3), draw(0.2f, 3), draw(0.2f, 3));
            lo = at - half;
            hi = at + half;
        };
        std::vector<btBroadphaseProxy*> proxies;
        for (int i = 0; i < c.leaves; ++i) {
            btVector3 lo, hi;
            box_at(i, lo, hi);
            proxies.push_back(bp.createProxy(lo, hi, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, &impl.dispatcher));
        }
        if (c.chain) {
            EXPECT_GT(depth_of(bp.m_sets[0].m_root), 70) << "the walk's stack never spills";
        }
        for (int s = 0; s < c.settles; ++s) bp.calculateOverlappingPairs(&impl.dispatcher);
        if (c.settles > 0) {
            EXPECT_NE(bp.m_sets[1].m_root, nullptr) << "no leaf in the second tree";
        }

        for (int round = 0; round < 6; ++round) {
            // Some leaves move (a few far, out of their fattened boxes), some go.
            for (int k = 0; k < c.leaves / 10; ++k) {
                btBroadphaseProxy* p = proxies[rng() % proxies.size()];
                const btVector3 d = rng() % 4 == 0 ? btVector3(draw(-30, 30), draw(-5, 5), draw(-30, 30))
                                                   : btVector3(draw(-0.5f, 0.5f), 0, draw(-0.5f, 0.5f));
                bp.setAabb(p, p->m_aabbMin + d, p->m_aabbMax + d, &impl.dispatcher);
            }
            if (proxies.size() > 10) {
                const size_t gone = rng() % proxies.size();
                bp.destroyProxy(proxies[gone], &impl.dispatcher);
                proxies.erase(proxies.begin() + static_cast<long>(gone));
            }
            for (int q = 0; q < 30; ++q) {
                const btVector3 at = c.chain ? btVector3(draw(-20, c.leaves * 1.5f + 20), draw(-3, 3), 0)
                                             : btVector3(draw(-220, 220), draw(-25, 25), draw(-220, 220));
                const btVector3 half(draw(0, 40), draw(0, 10), draw(0, 40));
                btVector3 lo = at - half, hi = at + half;
                // Boxes that only touch a leaf's box: a corner on the leaf's far or near one.
                const auto* leaf = static_cast<const btDbvtProxy*>(proxies[rng() % proxies.size()])->leaf;
                if (q % 3 == 0) {
                    lo = leaf->volume.Maxs();
                    hi = lo + half;
                } else if (q % 3 == 1) {
                    hi = leaf->volume.Mins();
                    lo = hi - half;
                } else if (q % 5 == 2) {
                    // Everything at once: the walk keeps a node waiting at every level.
                    lo = btVector3(-1e4f, -1e4f, -1e4f);
                    hi = -lo;
                }
                Leaves bullet;
                bp.aabbTest(lo, hi, bullet);
                std::vector<const btBroadphaseProxy*> own;
                detail::walk_box(bp, lo, hi, [&](const btBroadphaseProxy* p) {
                    own.push_back(p);
                    return true;
                });
                ASSERT_EQ(own, bullet.found) << "round " << round << " query " << q;
                // Told to stop at a leaf, the walk meets none after it.
                if (bullet.found.empty()) continue;
                const size_t stop = rng() % bullet.found.size();
                std::vector<const btBroadphaseProxy*> until;
                detail::walk_box(bp, lo, hi, [&](const btBroadphaseProxy* p) {
                    until.push_back(p);
                    return until.size() <= stop;
                });
                ASSERT_EQ(until,
                          std::vector<const btBroadphaseProxy*>(
                              bullet.found.begin(), bullet.found.begin() + static_cast<long>(stop) + 1));
            }
        }
        for (btBroadphaseProxy* p : proxies) bp.destroyProxy(p, &impl.dispatcher);
    }
}

}  // namespace
