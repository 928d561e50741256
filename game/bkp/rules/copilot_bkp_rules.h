#pragma once
// The older co-pilot's steering, without nodes. It flies straight at the next
// route point: a 30-degree bank toward it once the nose is more than 8
// degrees off, the bank turning the nose, and a pitch along the slope from
// the plane to the point's height. Angles in degrees; a larger yaw is further
// to the left, a positive pitch lowers the nose and a positive bank lowers
// the right wing. It keeps its commanded attitude in the live co-pilot's
// CoPilotHold (rotX, ry, rotZ, bnkTarget, left) and adds what it needs more.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/plane/model/copilot_rules.h"

namespace orvanta {

// What the older co-pilot keeps besides the live hold's members.
struct OldCoPilotSteer {
    double angloPLayer = 0;       // the plane's yaw, 0..360
    double angloToTarget = 0;     // the yaw at which the nose points at the target, 0..360
    double angloAltToTarget = 0;  // pitch target: negative nose up
    double rotY = 0;              // commanded yaw, eased toward the bank-driven `ry`
};

// What one steering tick reads.
struct OldCoPilotInputs {
    glm::dvec3 plane{0.0};   // the plane's position in the world node's coordinates
    glm::dvec2 target{0.0};  // the point steered at: world (x, z)
    double plane_yaw = 0;    // the plane's yaw angle
    double altitude_ft = 0;  // the co-pilot's altitude above its datum
    double nextWP_Alt = 0;   // the point's altitude in feet
    bool finalLeg = false;   // the final leg: the altitude error is taken against 2500 ft
};

// A yaw in 0..360: 360 added when it is negative.
double old_positive_yaw(double yaw);
// The yaw at which the nose points from `plane` (x, z) at `target`, 0..360.
double old_yaw_to_target(glm::dvec2 plane, glm::dvec2 target);
// The turn toward the target (true: left, toward a larger yaw). Within half a
// degree, or at a yaw of exactly 180, the last decision stands. The
// difference is taken without wrapping round 360.
bool old_turn_left(double yaw, double to_target, bool last_left);
// 0 within 8 degrees of the target yaw (unwrapped), else 30 turning right and -30 turning left.
double old_bank_target(double yaw, double to_target, bool left);
// The altitude the co-pilot climbs or descends to: the point's, or 2500 ft on the final leg.
double old_target_altitude_ft(double nextWP_Alt, bool finalLeg);
// The pitch target toward a point at height `target_height` (world units):
// the slope angle between the plane and the point in the vertical plane
// through both (0..90 degrees, 90 straight above or below), nose up when
// the altitude error (target minus own altitude, feet) is positive and nose
// down when it is negative.
double old_pitch_target(glm::dvec3 plane, glm::dvec2 target, double target_height, double altitude_error_ft);

// One active tick of `dt` seconds: the targets, then the eased pitch, bank and yaw.
void old_copilot_step(CoPilotHold& hold, OldCoPilotSteer& steer, const OldCoPilotInputs& in, double dt);

}  // namespace orvanta
