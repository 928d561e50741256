#pragma once
// Axis-aligned boxes: the bounds of meshes and visual nodes, used for
// culling and for on-screen tests.
#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "orv/scene3d/transform3d.h"

namespace orv {

struct AABB {
    glm::vec3 position{0.0f};  // the corner with the smallest coordinates
    glm::vec3 size{0.0f};      // never negative

    AABB() = default;
    AABB(glm::vec3 pos, glm::vec3 sz) : position(pos), size(sz) {}
    static AABB from_min_max(glm::vec3 lo, glm::vec3 hi) { return {lo, hi - lo}; }

    glm::vec3 min() const { return position; }
    glm::vec3 max() const { return position + size; }
    glm::vec3 center() const { return position + size * 0.5f; }
    bool has_volume() const { return size.x > 0 && size.y > 0 && size.z > 0; }
    bool contains(glm::vec3 p) const {
        return p.x >= position.x && p.y >= position.y && p.z >= position.z && p.x <= max().x &&
               p.y <= max().y && p.z <= max().z;
    }
    // The smallest box holding both this box and the point.
    AABB expanded(glm::vec3 p) const { return from_min_max(glm::min(min(), p), glm::max(max(), p)); }
    AABB merged(const AABB& o) const {
        return from_min_max(glm::min(min(), o.min()), glm::max(max(), o.max()));
    }
    // The box around this box's eight corners after the transform.
    AABB transformed(const Transform3D& t) const {
        const glm::vec3 c = t.xform(center());
        const glm::vec3 h = size * 0.5f;
        glm::vec3 e{0.0f};
        for (int i = 0; i < 3; ++i) e += glm::abs(t.basis[i]) * h[i];
        return {c - e, e * 2.0f};
    }
    friend bool operator==(const AABB&, const AABB&) = default;
};

}  // namespace orv
