/*
 * Reads and changes the rotation held in a transform's basis, leaving its origin alone. Setting
 * angles and tidying both split the basis into scale and pure rotation and then join them again.
 */
#include "game/plane/model/flight_attitude.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace orvanta {

glm::vec3 attitude_radians(const orv::Transform3D& t) { return orv::euler_from_basis(t.basis); }
glm::vec3 attitude_degrees(const orv::Transform3D& t) { return glm::degrees(attitude_radians(t)); }

void set_attitude_radians(orv::Transform3D& t, glm::vec3 radians) {
    // The scale must be read before the basis is overwritten; it goes back column by column, as
    // each column is one of the plane's axes.
    const glm::vec3 s = orv::basis_scale(t.basis);
    const glm::mat3 r = orv::basis_from_euler(radians);
    t.basis = glm::mat3(r[0] * s.x, r[1] * s.y, r[2] * s.z);
}

void set_attitude_degrees(orv::Transform3D& t, glm::vec3 degrees) {
    set_attitude_radians(t, glm::radians(degrees));
}

void turn_local(orv::Transform3D& t, glm::vec3 axis, double radians) {
    if (radians == 0.0) return;
    // The turn stands on the right, so `axis` is read in the plane's own axes; on the left, as in
    // turn_world, it is a World axis.
    t.basis = t.basis * orv::basis_from_axis_angle(axis, static_cast<float>(radians));
}

void turn_world(orv::Transform3D& t, glm::vec3 axis, double radians) {
    if (radians == 0.0) return;
    t.basis = orv::basis_from_axis_angle(axis, static_cast<float>(radians)) * t.basis;
}

glm::vec3 forward_axis(const orv::Transform3D& t) {
    const glm::vec3 z = t.basis[2];
    const float len = glm::length(z);
    // A basis column of zero length has no direction, so the World's +z stands in rather than a
    // division by zero.
    return len > 0.0f ? z / len : glm::vec3(0, 0, 1);
}

glm::vec3 up_axis(const orv::Transform3D& t) {
    const glm::vec3 y = t.basis[1];
    const float len = glm::length(y);
    return len > 0.0f ? y / len : glm::vec3(0, 1, 0);
}

glm::vec3 plane_to_world_dir(const orv::Transform3D& t, glm::vec3 local) {
    return orv::orthonormalized(t.basis) * local;
}

void tidy_basis(orv::Transform3D& t) {
    const glm::vec3 s = orv::basis_scale(t.basis);
    const glm::mat3 r = orv::orthonormalized(t.basis);
    t.basis = glm::mat3(r[0] * s.x, r[1] * s.y, r[2] * s.z);
}

}  // namespace orvanta
