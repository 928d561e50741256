#pragma once
// Floats written out as their bit patterns, for tests that compare two ways
// of working something out to the last bit (-0 against 0 and NaNs included).
#include <cstdint>
#include <cstring>
#include <string>

#include "orv/physics/physics_world.h"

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

}  // namespace orvtest
