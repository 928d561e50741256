#pragma once
// Floats written out as their bit patterns, for tests that compare two ways
// of working something out to the last bit (-0 against 0 and NaNs included).
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "orv/physics/physics_world.h"
#include "orv/scene3d/transform3d.h"

namespace orvtest {

inline std::string bits(const float* v, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        uint32_t u = 0;
        std::memcpy(&u, v + i, sizeof u);
        out += std::to_string(u) + " ";
    }
    return out;
}

// A broadphase leaf's placement and both its boxes.
inline std::string bits(const orv::PhysicsWorld::BroadphaseBox& b) {
    return bits(&b.placement.basis[0][0], 9) + "| " + bits(&b.placement.origin[0], 3) + "| " +
           bits(&b.min[0], 3) + bits(&b.max[0], 3);
}

// A transform drawn from `rng` for products that must keep their bits: the
// identity, a turn, a quarter turn written out with signed zeros, a move
// holding -0, a scaled one or a plain move, within `reach` across and
// `height` up.
inline orv::Transform3D signed_zero_transform(std::mt19937& rng, float reach, float height) {
    auto draw = [&rng](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(rng() % 10001) / 10000.0f;
    };
    const unsigned kind = static_cast<unsigned>(rng() % 6);
    const glm::vec3 at(draw(-reach, reach), draw(0, height), draw(-reach, reach));
    switch (kind) {
        case 0:
            return orv::Transform3D();
        case 1:
            return orv::Transform3D(orv::basis_from_axis_angle(
                                        glm::normalize(glm::vec3(draw(-1, 1), 1, draw(-1, 1))), draw(-3, 3)),
                                    at);
        case 2: {
            glm::mat3 b(0.0f);
            b[0] = {-0.0f, 0.0f, -1.0f};
            b[1] = {0.0f, 1.0f, -0.0f};
            b[2] = {1.0f, -0.0f, -0.0f};
            return orv::Transform3D(b, at);
        }
        case 3:
            return orv::Transform3D(glm::mat3(1.0f), {-0.0f, at.y, -0.0f});
        case 4:
            return orv::Transform3D(glm::mat3(draw(0.5f, 2.0f)), at);
        default:
            return orv::Transform3D(glm::mat3(1.0f), at);
    }
}

}  // namespace orvtest
