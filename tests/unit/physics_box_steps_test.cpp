// The collision world's four-lane box steps must give, to the bit, what
// Bullet's own per-coordinate steps give: the overlap pass, the moves and the
// rays join boxes and compare placements with them, and a box one bit off
// would change which shapes a query meets. Pairs are drawn from ordinary
// values and from the ones a lane step could get wrong: ties, -0 against 0,
// infinities, NaNs and tiny numbers, in all four coordinates.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "../../engine/src/physics/physics_internal.h"

using namespace orv;

namespace {

bool same_bits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 16) == 0;
}

std::vector<btScalar> special_values() {
    const btScalar inf = std::numeric_limits<btScalar>::infinity();
    const btScalar nan = std::numeric_limits<btScalar>::quiet_NaN();
    return {0.0f, -0.0f, 1.0f, -1.0f, 2.5f, inf, -inf, nan, -nan, 1e-40f, -1e-40f, 6000.125f, -3.0e38f};
}

btVector3 four(btScalar x, btScalar y, btScalar z, btScalar w) {
    btVector3 v(x, y, z);
    v.m_floats[3] = w;
    return v;
}

// Seeded vectors: each coordinate an ordinary number or one of the special ones.
std::vector<btVector3> drawn_vectors() {
    const std::vector<btScalar> special = special_values();
    std::mt19937 rng(2027);
    auto coordinate = [&]() -> btScalar {
        if (rng() % 3 == 0) return special[rng() % special.size()];
        return static_cast<btScalar>(static_cast<int>(rng() % 2001) - 1000) / 8.0f;  // many ties
    };
    std::vector<btVector3> out;
    for (btScalar s : special) out.push_back(four(s, s, s, s));
    for (int k = 0; k < 400; ++k) out.push_back(four(coordinate(), coordinate(), coordinate(), coordinate()));
    return out;
}

TEST(PhysicsBoxSteps, JoinCompareMeetAndHoldAsBulletsOwnStepsDo) {
    const std::vector<btVector3> v = drawn_vectors();
    int ties = 0, unequal_by_nan = 0;
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = 0; j < v.size(); j += 1 + (i % 5)) {
            SCOPED_TRACE(testing::Message() << "pair " << i << ", " << j);
            btVector3 lo = v[i], bullet_lo = v[i];
            detail::lanes::set_min(lo, v[j]);
            bullet_lo.setMin(v[j]);
            EXPECT_TRUE(same_bits(lo, bullet_lo));
            btVector3 hi = v[i], bullet_hi = v[i];
            detail::lanes::set_max(hi, v[j]);
            bullet_hi.setMax(v[j]);
            EXPECT_TRUE(same_bits(hi, bullet_hi));
            const bool equal = v[i] == v[j];
            EXPECT_EQ(detail::lanes::equal(v[i], v[j]), equal);
            if (equal && !same_bits(v[i], v[j])) ++ties;  // -0 against 0
            if (!equal && same_bits(v[i], v[j])) ++unequal_by_nan;
        }
    // Boxes from four of the draws each: whether they meet, also with the
    // first grown by a pad.
    std::mt19937 rng(5);
    int met = 0, held = 0;
    const btScalar pads[] = {0.0f, 0.25f, 0.5f, std::numeric_limits<btScalar>::infinity()};
    for (int k = 0; k < 20000; ++k) {
        const btVector3 &amin = v[rng() % v.size()], &amax = v[rng() % v.size()];
        // Every third pair touches: the second box ends where the first begins.
        const btVector3& bmin = v[rng() % v.size()];
        const btVector3& bmax = k % 3 == 0 ? amin : v[rng() % v.size()];
        const bool meet = TestAabbAgainstAabb2(amin, amax, bmin, bmax);
        EXPECT_EQ(detail::lanes::boxes_meet(amin, amax, bmin, bmax), meet) << "draw " << k;
        const btScalar pad = pads[k % 4];
        const btVector3 p(pad, pad, pad);
        EXPECT_EQ(detail::lanes::boxes_meet(amin, amax, pad, bmin, bmax),
                  TestAabbAgainstAabb2(amin - p, amax + p, bmin, bmax))
            << "draw " << k;
        const bool holds = amin.x() <= bmin.x() && amin.y() <= bmin.y() && amin.z() <= bmin.z() &&
                           amax.x() >= bmax.x() && amax.y() >= bmax.y() && amax.z() >= bmax.z();
        EXPECT_EQ(detail::lanes::contains(amin, amax, bmin, bmax), holds) << "draw " << k;
        held += holds;
        met += meet;
    }
    EXPECT_GT(met, 500);
    EXPECT_LT(met, 19000);
    EXPECT_GT(held, 100);
    // The draws did reach the cases the lanes could get wrong.
    EXPECT_GT(ties, 0);
    EXPECT_GT(unequal_by_nan, 0);
}

TEST(PhysicsBoxSteps, PlacementsAreEqualWhenEveryRowAndTheOriginAre) {
    const std::vector<btVector3> v = drawn_vectors();
    std::mt19937 rng(11);
    int equal_seen = 0, equal_xyz_seen = 0;
    for (int k = 0; k < 3000; ++k) {
        btTransform a;
        a.getBasis()[0] = v[rng() % v.size()];
        a.getBasis()[1] = v[rng() % v.size()];
        a.getBasis()[2] = v[rng() % v.size()];
        a.getOrigin() = v[rng() % v.size()];
        btTransform b = a;
        // One coordinate of a row or of the origin drawn again, or nothing changed.
        const int part = static_cast<int>(rng() % 5);
        btVector3& changed = part < 3 ? b.getBasis()[part] : b.getOrigin();
        if (part < 4) changed.m_floats[rng() % 4] = v[rng() % v.size()].x();
        const bool bullet = a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
                            a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
        EXPECT_EQ(detail::lanes::equal(a, b), bullet) << "draw " << k;
        // Without the fourth coordinates (a placement's own coordinates only).
        bool xyz = true;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) xyz = xyz && a.getBasis()[i][j] == b.getBasis()[i][j];
        for (int j = 0; j < 3; ++j) xyz = xyz && a.getOrigin()[j] == b.getOrigin()[j];
        EXPECT_EQ(detail::lanes::equal_xyz(a, b), xyz) << "draw " << k;
        equal_xyz_seen += xyz && !bullet;
        equal_seen += bullet;
    }
    EXPECT_GT(equal_seen, 100);
    EXPECT_LT(equal_seen, 2900);
    EXPECT_GT(equal_xyz_seen, 0);  // equal but for a fourth coordinate
}

TEST(PhysicsBoxSteps, BoxHalfSizesAreBulletsWithTheirMargin) {
    const btScalar sizes[] = {0.05f, 1.0f, 2.5f, 7.25f, 3000.5f};
    const btScalar margins[] = {0.0f, 0.04f, 0.1f, 1e-7f};
    for (btScalar x : sizes)
        for (btScalar z : sizes)
            for (btScalar m : margins) {
                btBoxShape box(btVector3(x, 0.3f, z));
                box.setMargin(m);
                box.setLocalScaling(btVector3(1.5f, 0.75f, 3.0f));
                EXPECT_TRUE(same_bits(detail::half_extents_with_margin(box), box.getHalfExtentsWithMargin()))
                    << x << " " << z << " " << m;
            }
}

}  // namespace
