// The box a body's shape sweeps through on a move must be, to the bit, the
// join of Bullet's boxes of the shape before and after the move: the moves'
// searches and free-move checks decide by it. Seeded placements near and far
// from the origin (where a float's step is coarse), turned and scaled.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>

#include "../../engine/src/physics/physics_internal.h"

using namespace orv;

namespace {

bool same_bits(const btVector3& a, const btVector3& b) {
    for (int i = 0; i < 3; ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(btScalar)) != 0) return false;
    return true;
}

struct Case {
    const char* name;
    std::function<std::unique_ptr<btCollisionShape>()> make;
};

TEST(PhysicsSweptBox, IsTheJoinOfBulletsBoxesBeforeAndAfterTheMove) {
    const btVector3 hull_points[] = {{-1, 0, -1}, {1.5f, 0, -1}, {1, 0.3f, 1}, {-1, 0, 1}, {0.2f, 2, 0.1f}};
    const Case cases[] = {
        {"box", [] { return std::make_unique<btBoxShape>(btVector3(2.5f, 0.3f, 7.25f)); }},
        {"sphere", [] { return std::make_unique<btSphereShape>(0.37f); }},
        {"capsule", [] { return std::make_unique<btCapsuleShape>(0.6f, 3.1f); }},
        {"cylinder", [] { return std::make_unique<btCylinderShape>(btVector3(0.8f, 1.7f, 0.8f)); }},
        {"convex hull",
         [&] {
             return std::make_unique<btConvexHullShape>(&hull_points[0][0], 5,
                                                        static_cast<int>(sizeof(btVector3)));
         }},
    };
    std::mt19937 rng(2027);
    auto draw = [&rng](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(rng() % 100001) / 100000.0f;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<btCollisionShape> shape = c.make();
        btCollisionObject o;
        o.setCollisionShape(shape.get());
        for (int k = 0; k < 400; ++k) {
            if (k % 50 == 0) shape->setLocalScaling(btVector3(draw(0.1f, 3), draw(0.1f, 3), draw(0.1f, 3)));
            const float far = k % 2 ? 6000.0f : 30.0f;
            btQuaternion turn(btVector3(draw(-1, 1), draw(-1, 1), draw(-1, 1)).normalized(),
                              draw(-3.1f, 3.1f));
            if (k % 7 == 0) turn = btQuaternion::getIdentity();
            o.setWorldTransform(
                btTransform(turn, btVector3(draw(-far, far), draw(-50, 800), draw(-far, far))));
            const btVector3 motion(draw(-3, 3), draw(-1, 1), draw(-3, 3));

            btVector3 lo, hi, a, b;
            shape->getAabb(o.getWorldTransform(), lo, hi);
            btTransform moved = o.getWorldTransform();
            moved.setOrigin(moved.getOrigin() + motion);
            shape->getAabb(moved, a, b);
            lo.setMin(a);
            hi.setMax(b);

            btVector3 slo, shi;
            detail::swept_box(o, motion, slo, shi);
            ASSERT_TRUE(same_bits(slo, lo) && same_bits(shi, hi)) << "placement " << k;
        }
    }
}

}  // namespace
