#pragma once
// The plane's attitude on a plain transform, with the same meaning as the
// engine's Node3D moves: Euler angles yaw, pitch, roll (y, x, z), turns about
// the plane's own axes or about the World's vertical, scale kept.
#include <glm/vec3.hpp>

#include "orv/scene3d/transform3d.h"

namespace orvanta {

// Euler angles (x pitch, y yaw, z roll) in radians and in degrees.
glm::vec3 attitude_radians(const orv::Transform3D& t);
glm::vec3 attitude_degrees(const orv::Transform3D& t);
// Rebuilds the rotation from Euler angles, keeping the scale.
void set_attitude_radians(orv::Transform3D& t, glm::vec3 radians);
void set_attitude_degrees(orv::Transform3D& t, glm::vec3 degrees);
// Turns about one of the plane's own axes.
void turn_local(orv::Transform3D& t, glm::vec3 axis, double radians);
// Turns about an axis of the World, through the plane's origin.
void turn_world(orv::Transform3D& t, glm::vec3 axis, double radians);
// Unit forward (+z) and up (+y) axes in World space.
glm::vec3 forward_axis(const orv::Transform3D& t);
glm::vec3 up_axis(const orv::Transform3D& t);
// A vector given in the plane's own axes, in World axes (scale left out).
glm::vec3 plane_to_world_dir(const orv::Transform3D& t, glm::vec3 local);
// Removes the float drift that thousands of small turns add to a basis, keeping its scale.
void tidy_basis(orv::Transform3D& t);

}  // namespace orvanta
