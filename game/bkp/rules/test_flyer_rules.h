#pragma once
// The early test flyer: a body that falls under a constant gravity, moves
// straight ahead at a fixed speed while a throttle action is held and turns
// about two fixed axes of its parent's frame. No aerodynamics, no aircraft
// values; one step per rendered frame.
#include <glm/vec3.hpp>

#include "orv/scene3d/transform3d.h"

namespace orvanta {

struct TestFlyerKeys {
    bool acel = false;
    bool desacel = false;  // drives forward too: the flyer never had a reverse
    bool up = false;       // nose down (about the parent's x axis)
    bool down = false;
    bool right = false;  // about the parent's z axis
    bool left = false;
};

struct TestFlyerSettings {
    glm::vec3 gravity{0.0f, -10.0f, 0.0f};
    double speed = 400;       // units per second
    double rot_speed = 0.85;  // radians per second
};

// One frame before the move: gravity into `velocity`, then the throttle
// replaces its horizontal part (the vertical part kept, whatever the
// attitude) along the body's z axis as it stood before this frame's turns,
// and the stick turns `t` about its parent's axes. Returns the velocity for
// the slide move.
glm::vec3 test_flyer_frame(orv::Transform3D& t, glm::vec3 velocity, const TestFlyerKeys& keys,
                           const TestFlyerSettings& set, double dt);

}  // namespace orvanta
