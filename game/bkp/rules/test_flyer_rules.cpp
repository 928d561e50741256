/*
 * Advances the test flyer by one frame, returning the new velocity and turning the transform in
 * place.
 */
#include "game/bkp/rules/test_flyer_rules.h"

namespace orvanta {

namespace {

void turn_in_parent(orv::Transform3D& t, glm::vec3 axis, double radians) {
    if (radians == 0.0) return;
    // Multiplying from the left turns about the parent's axis; from the right it would be the
    // body's own.
    t.basis = orv::basis_from_axis_angle(axis, static_cast<float>(radians)) * t.basis;
}

}  // namespace

glm::vec3 test_flyer_frame(orv::Transform3D& t, glm::vec3 velocity, const TestFlyerKeys& keys,
                           const TestFlyerSettings& set, double dt) {
    velocity += set.gravity * static_cast<float>(dt);
    // Set aside because the nose vector may carry a vertical part of its own, which is overwritten
    // at the end.
    const float vertical = velocity.y;
    velocity = glm::vec3(0.0f);
    const glm::vec3 nose = t.basis[2] * static_cast<float>(set.speed);
    if (keys.acel) velocity += nose;
    // As the flyer always had it: the second throttle key adds the same push.
    if (keys.desacel) velocity += nose;
    const double r = set.rot_speed * dt;
    if (keys.up) turn_in_parent(t, {1, 0, 0}, r);
    if (keys.down) turn_in_parent(t, {1, 0, 0}, -r);
    if (keys.right) turn_in_parent(t, {0, 0, 1}, r);
    if (keys.left) turn_in_parent(t, {0, 0, 1}, -r);
    velocity.y = vertical;
    return velocity;
}

}  // namespace orvanta
