#pragma once
// 3D transforms: a basis (rotation and scale, as a 3x3 matrix whose columns
// are the local x, y and z axes) and an origin. Euler angles are applied in
// the order yaw, pitch, roll: basis = Ry(y) * Rx(x) * Rz(z), angles in
// radians unless a name says degrees. Right-handed, y up.
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace orv {

glm::mat3 basis_from_euler(glm::vec3 radians);
// Angles (x, y, z) that rebuild the rotation part of `basis` (scale removed).
// Pitch lies in [-90, 90] degrees; at the poles roll is 0.
glm::vec3 euler_from_basis(const glm::mat3& basis);
glm::mat3 basis_from_axis_angle(glm::vec3 axis, float radians);
// Column lengths of a basis.
glm::vec3 basis_scale(const glm::mat3& basis);
glm::mat3 orthonormalized(const glm::mat3& basis);

struct Transform3D {
    glm::mat3 basis{1.0f};
    glm::vec3 origin{0.0f};

    Transform3D() = default;
    Transform3D(const glm::mat3& b, glm::vec3 o) : basis(b), origin(o) {}

    // this applied after `inner`: (a * b).xform(p) == a.xform(b.xform(p)).
    Transform3D operator*(const Transform3D& inner) const {
        return {basis * inner.basis, basis * inner.origin + origin};
    }
    glm::vec3 xform(glm::vec3 p) const { return basis * p + origin; }
    // Inverse for any invertible basis (scaled or sheared).
    Transform3D affine_inverse() const;
    glm::vec3 xform_inv(glm::vec3 p) const { return affine_inverse().xform(p); }
    // A transform at `eye` whose -z axis points at `target` (cameras look
    // down -z), with `up` as close to its y axis as possible.
    static Transform3D looking_at(glm::vec3 eye, glm::vec3 target, glm::vec3 up = {0, 1, 0});
    friend bool operator==(const Transform3D& a, const Transform3D& b) {
        return a.basis == b.basis && a.origin == b.origin;
    }
};

}  // namespace orv
