#include "orv/scene3d/transform3d.h"

#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace orv {

namespace {
// Row r, column c of a column-major glm matrix.
float at(const glm::mat3& m, int r, int c) { return m[c][r]; }
}  // namespace

glm::mat3 basis_from_euler(glm::vec3 a) {
    const float cx = std::cos(a.x), sx = std::sin(a.x);
    const float cy = std::cos(a.y), sy = std::sin(a.y);
    const float cz = std::cos(a.z), sz = std::sin(a.z);
    // Ry * Rx * Rz, written out row by row.
    glm::mat3 m;
    m[0][0] = cy * cz + sy * sx * sz;
    m[1][0] = cz * sy * sx - cy * sz;
    m[2][0] = cx * sy;
    m[0][1] = cx * sz;
    m[1][1] = cx * cz;
    m[2][1] = -sx;
    m[0][2] = cy * sx * sz - cz * sy;
    m[1][2] = cy * cz * sx + sy * sz;
    m[2][2] = cy * cx;
    return m;
}

namespace {

glm::vec3 euler_of(const glm::mat3& basis) {
    const glm::mat3 m = orthonormalized(basis);
    const float r12 = at(m, 1, 2);  // -sin(pitch)
    constexpr float kPole = 1.0f - 1e-6f;
    if (r12 < -kPole) {
        // Pitch +90: only yaw - roll is defined; put it all in yaw.
        return {static_cast<float>(M_PI / 2), std::atan2(-at(m, 2, 0), at(m, 0, 0)), 0.0f};
    }
    if (r12 > kPole) return {static_cast<float>(-M_PI / 2), std::atan2(-at(m, 2, 0), at(m, 0, 0)), 0.0f};
    return {std::asin(-r12), std::atan2(at(m, 0, 2), at(m, 2, 2)), std::atan2(at(m, 1, 0), at(m, 1, 1))};
}

// The last two bases turned into angles on this thread, and their angles. A
// tick asks for the angles of the same basis several times (the flight model's
// steps, the gauges, the animations), for the player's plane and an AI plane
// in turn. The key is the basis's bits, so a kept answer is the one the same
// arithmetic would give again.
struct EulerMemo {
    static_assert(sizeof(glm::mat3) == 9 * sizeof(float), "glm::mat3 is packed floats");
    glm::mat3 basis[2]{glm::mat3(0.0f), glm::mat3(0.0f)};
    glm::vec3 angles[2]{};
    bool used[2] = {false, false};
    int next = 0;
};

}  // namespace

glm::vec3 euler_from_basis(const glm::mat3& basis) {
    thread_local EulerMemo memo;
    for (int i = 0; i < 2; ++i)
        if (memo.used[i] && std::memcmp(&memo.basis[i], &basis, sizeof(glm::mat3)) == 0)
            return memo.angles[i];
    const glm::vec3 angles = euler_of(basis);
    const int slot = memo.next;
    memo.next = 1 - slot;
    memo.basis[slot] = basis;
    memo.angles[slot] = angles;
    memo.used[slot] = true;
    return angles;
}

glm::mat3 basis_from_axis_angle(glm::vec3 axis, float radians) {
    const float len = glm::length(axis);
    if (len == 0.0f) return glm::mat3(1.0f);
    const glm::vec3 u = axis / len;
    const float c = std::cos(radians), s = std::sin(radians), t = 1.0f - c;
    glm::mat3 m;
    m[0] = {t * u.x * u.x + c, t * u.x * u.y + s * u.z, t * u.x * u.z - s * u.y};
    m[1] = {t * u.x * u.y - s * u.z, t * u.y * u.y + c, t * u.y * u.z + s * u.x};
    m[2] = {t * u.x * u.z + s * u.y, t * u.y * u.z - s * u.x, t * u.z * u.z + c};
    return m;
}

glm::vec3 basis_scale(const glm::mat3& b) {
    return {glm::length(b[0]), glm::length(b[1]), glm::length(b[2])};
}

glm::mat3 orthonormalized(const glm::mat3& b) {
    // Gram-Schmidt on the columns; a degenerate axis falls back to identity.
    glm::vec3 x = b[0], y = b[1], z = b[2];
    if (glm::length(x) == 0.0f) x = {1, 0, 0};
    x = glm::normalize(x);
    y = y - x * glm::dot(x, y);
    if (glm::length(y) < 1e-12f) y = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    y = glm::normalize(y - x * glm::dot(x, y));
    z = glm::cross(x, y) * (glm::dot(glm::cross(x, y), z) < 0 ? -1.0f : 1.0f);
    return glm::mat3(x, y, glm::normalize(z));
}

Transform3D Transform3D::affine_inverse() const {
    const glm::mat3 inv = glm::inverse(basis);
    return {inv, -(inv * origin)};
}

Transform3D Transform3D::looking_at(glm::vec3 eye, glm::vec3 target, glm::vec3 up) {
    glm::vec3 fwd = target - eye;
    if (glm::length(fwd) == 0.0f) return {glm::mat3(1.0f), eye};
    glm::vec3 z = -glm::normalize(fwd);  // -z looks at the target
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f)
        x = glm::cross(std::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
    x = glm::normalize(x);
    glm::vec3 y = glm::cross(z, x);
    return {glm::mat3(x, y, z), eye};
}

}  // namespace orv
