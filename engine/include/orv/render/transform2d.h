#pragma once
// A 2D affine transform: p' = x_axis * p.x + y_axis * p.y + origin.
// Controls push one onto a DrawList so they can draw in local coordinates.
#include <cmath>
#include <glm/vec2.hpp>

namespace orv {

struct Transform2D {
    glm::vec2 x_axis{1.0f, 0.0f};
    glm::vec2 y_axis{0.0f, 1.0f};
    glm::vec2 origin{0.0f, 0.0f};

    static Transform2D translation(glm::vec2 t) { return {{1.0f, 0.0f}, {0.0f, 1.0f}, t}; }
    static Transform2D scaling(glm::vec2 s) { return {{s.x, 0.0f}, {0.0f, s.y}, {0.0f, 0.0f}}; }
    // Positive angles turn clockwise on screen (y grows downwards).
    static Transform2D rotation(float radians) {
        const float c = std::cos(radians), s = std::sin(radians);
        return {{c, s}, {-s, c}, {0.0f, 0.0f}};
    }

    glm::vec2 apply(glm::vec2 p) const { return x_axis * p.x + y_axis * p.y + origin; }
    glm::vec2 apply_vector(glm::vec2 v) const { return x_axis * v.x + y_axis * v.y; }

    // (a * b).apply(p) == a.apply(b.apply(p)): b is the inner, local transform.
    friend Transform2D operator*(const Transform2D& a, const Transform2D& b) {
        return {a.apply_vector(b.x_axis), a.apply_vector(b.y_axis), a.apply(b.origin)};
    }

    // No rotation or shear: rectangles stay axis-aligned rectangles.
    bool axis_aligned() const { return x_axis.y == 0.0f && y_axis.x == 0.0f; }
    bool is_identity() const {
        return x_axis == glm::vec2(1.0f, 0.0f) && y_axis == glm::vec2(0.0f, 1.0f) &&
               origin == glm::vec2(0.0f);
    }

    // The inverse; the identity when the transform is degenerate (zero scale).
    Transform2D inverse() const {
        const float det = x_axis.x * y_axis.y - y_axis.x * x_axis.y;
        if (det == 0.0f) return {};
        const float inv = 1.0f / det;
        const glm::vec2 ix{y_axis.y * inv, -x_axis.y * inv};
        const glm::vec2 iy{-y_axis.x * inv, x_axis.x * inv};
        return {ix, iy, -(ix * origin.x + iy * origin.y)};
    }

    friend bool operator==(const Transform2D&, const Transform2D&) = default;
};

}  // namespace orv
