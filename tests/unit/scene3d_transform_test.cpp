// 3D transforms: Euler angles in yaw-pitch-roll order, composition through
// the tree, look-at and conversions between local and world space.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <thread>
#include <vector>

#include "orv/scene3d/node3d.h"

namespace {

void expect_near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct EulerCase {
    glm::vec3 degrees;
    glm::vec3 forward;  // where local +z points afterwards
};

class Scene3DEuler : public ::testing::TestWithParam<EulerCase> {};

TEST_P(Scene3DEuler, AnglesRoundTripAndTurnTheAxes) {
    const auto& c = GetParam();
    orv::Node3D n;
    n.set_rotation_degrees(c.degrees);
    expect_near(n.transform().basis * glm::vec3(0, 0, 1), c.forward);
    // The angles read back describe the same rotation (180 may come back as -180).
    orv::Node3D again;
    again.set_rotation_degrees(n.rotation_degrees());
    for (int i = 0; i < 3; ++i) expect_near(again.transform().basis[i], n.transform().basis[i]);
    if (std::abs(c.degrees.y) < 179.0f) expect_near(n.rotation_degrees(), c.degrees, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Scene3DEuler,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 1}}, EulerCase{{0, 90, 0}, {1, 0, 0}},
                      EulerCase{{0, -90, 0}, {-1, 0, 0}}, EulerCase{{0, 180, 0}, {0, 0, -1}},
                      EulerCase{{30, 0, 0}, {0, -0.5f, 0.8660254f}},  // positive x turns +z down
                      EulerCase{{0, 0, 45}, {0, 0, 1}},               // roll keeps the nose
                      // yaw is applied last: pitch down 30 then turn 90 left
                      EulerCase{{30, 90, 0}, {0.8660254f, -0.5f, 0}},
                      EulerCase{{-45, 135, 20}, {0.5f, 0.7071068f, -0.5f}}));

TEST(Scene3DEuler, PolesKeepTheDirection) {
    orv::Node3D n;
    n.set_rotation_degrees({90, 30, 40});
    glm::mat3 before = n.transform().basis;
    n.set_rotation_degrees(n.rotation_degrees());
    for (int i = 0; i < 3; ++i) expect_near(n.transform().basis[i], before[i], 1e-4f);
}

TEST(Scene3DTransform, ChildrenFollowParentsAndConvertPoints) {
    orv::Node world;
    auto* a = world.add<orv::Node3D>("A");
    a->set_position({10, 0, 0});
    a->set_rotation_degrees({0, 90, 0});
    a->set_scale({2, 2, 2});
    auto* group = a->add<orv::Node>("Group");  // a plain node keeps the chain
    auto* b = group->add<orv::Node3D>("B");
    b->set_position({0, 0, 1});
    expect_near(b->global_position(), {12, 0, 0});
    expect_near(b->to_local({12, 0, 0}), {0, 0, 0});
    expect_near(a->to_local(b->global_position()), {0, 0, 1});
    expect_near(a->to_global({0, 1, 0}), {10, 2, 0});
    // Setting a world position keeps it there whatever the parents do.
    b->set_global_position({0, 5, 0});
    expect_near(b->global_position(), {0, 5, 0});
    expect_near(b->position(), a->to_local({0, 5, 0}));
    // Scale survives a change of rotation.
    a->set_rotation_degrees({0, 0, 0});
    expect_near(a->scale(), {2, 2, 2});
}

TEST(Scene3DTransform, LookAtPointsMinusZAndMovesAreLocalOrParentSpace) {
    orv::Node3D cam;
    cam.set_position({0, 10, 10});
    cam.look_at({0, 0, 0});
    glm::vec3 dir = -cam.global_transform().basis[2];
    expect_near(dir, glm::normalize(glm::vec3(0, -10, -10)));
    EXPECT_GT(cam.global_transform().basis[1].y, 0.0f);  // up stays up

    orv::Node3D plane;
    plane.set_rotation_degrees({0, 90, 0});
    plane.translate_object_local({0, 0, 5});  // along its own nose (+z, now world +x)
    expect_near(plane.position(), {5, 0, 0});
    plane.translate({0, 0, 5});  // in the parent's space
    expect_near(plane.position(), {5, 0, 5});
    plane.rotate_object_local({1, 0, 0}, glm::radians(10.0f));
    expect_near(plane.rotation_degrees(), {10, 90, 0}, 1e-3f);
}

}  // namespace

// The angles of a basis are kept for the last bases asked about: after any
// order of questions each answer is, bit for bit, what a thread that never
// asked before works out for that basis.
TEST(Scene3DEuler, KeptAnglesAreTheOnesWorkedOutAfresh) {
    auto with_last = [](glm::mat3 m, float v) {
        m[2][2] = v;
        return m;
    };
    const glm::mat3 a = orv::basis_from_euler(glm::radians(glm::vec3(10, 20, 30)));
    const glm::mat3 b = orv::basis_from_euler(glm::radians(glm::vec3(-40, 5, 170)));
    const glm::mat3 c = orv::basis_from_euler(glm::radians(glm::vec3(0, 0, 0)));
    glm::mat3 a_last_bit = a;  // differs from a only in its last float, by one ulp
    a_last_bit[2][2] = std::nextafter(a[2][2], 2.0f);
    glm::mat3 a_first_bit = a;
    a_first_bit[0][0] = std::nextafter(a[0][0], 2.0f);
    const glm::mat3 pole = orv::basis_from_euler(glm::radians(glm::vec3(90, 0, 0)));
    glm::mat3 zero_sign = c;  // -0 and +0 turn into different angles
    zero_sign[1][0] = -0.0f;
    const glm::mat3 scaled = a * 3.0f;
    const glm::mat3 bases[] = {a,    b,         c,      a_last_bit,         a_first_bit,
                               pole, zero_sign, scaled, with_last(b, 0.25f)};
    constexpr size_t n = sizeof(bases) / sizeof(bases[0]);
    std::vector<glm::vec3> fresh(n);
    for (size_t i = 0; i < n; ++i) std::thread([&] { fresh[i] = orv::euler_from_basis(bases[i]); }).join();
    // Orders: each twice in a row, two in turn, three in turn, one changed by a bit.
    const std::vector<std::vector<size_t>> orders = {
        {0, 0, 1, 1, 2, 2}, {0, 1, 0, 1, 0, 1}, {0, 1, 2, 0, 1, 2},       {0, 3, 0, 3, 4, 0},
        {5, 6, 2, 6, 2, 5}, {7, 0, 7, 8, 1, 8}, {3, 4, 3, 4, 0, 1, 2, 0}, {8, 1, 8, 1, 8}};
    for (const auto& order : orders)
        for (size_t step = 0; step < order.size(); ++step) {
            const size_t i = order[step];
            const glm::vec3 got = orv::euler_from_basis(bases[i]);
            EXPECT_EQ(std::memcmp(&got, &fresh[i], sizeof got), 0) << "basis " << i << " at step " << step;
        }
}
