#include "game/bkp/rules/copilot_bkp_rules.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace orvanta {

namespace {
constexpr double kBank = 30.0;
constexpr double kFinalLegAltitudeFt = 100.0 * 25.0;

void ease(double& value, double target, double weight) { value += (target - value) * weight; }
}  // namespace

double old_positive_yaw(double yaw) { return yaw < 0.0 ? yaw + 360.0 : yaw; }

double old_yaw_to_target(glm::dvec2 plane, glm::dvec2 target) {
    // The angle of the vector from the target to the plane, from +x toward +z.
    const double a = glm::degrees(std::atan2(plane.y - target.y, plane.x - target.x));
    return old_positive_yaw(-(a + 90.0));
}

bool old_turn_left(double yaw, double to_target, bool last_left) {
    if (std::abs(yaw - to_target) < 0.5) return last_left;
    if (yaw < 180.0) return yaw < to_target && to_target < yaw + 180.0;
    if (yaw > 180.0) return !(yaw - 180.0 < to_target && to_target < yaw);
    return last_left;
}

double old_bank_target(double yaw, double to_target, bool left) {
    if (std::abs(yaw - to_target) / 8.0 <= 1.0) return 0.0;
    return left ? -kBank : kBank;
}

double old_target_altitude_ft(double nextWP_Alt, bool finalLeg) {
    return finalLeg ? kFinalLegAltitudeFt : nextWP_Alt;
}

double old_pitch_target(glm::dvec3 plane, glm::dvec2 target, double target_height, double altitude_error_ft) {
    // Measured over the ground distance to the point, so that a leg of any
    // direction gives its real slope (over the x axis alone a leg running
    // north or south read as straight up or down).
    const double ground = std::hypot(plane.x - target.x, plane.z - target.y);
    double a = glm::degrees(std::atan2(plane.y - target_height, ground));
    if (altitude_error_ft > 0.0 && a > 0.0) a = -a;
    if (altitude_error_ft < 0.0 && a < 0.0) a = -a;
    return a;
}

void old_copilot_step(CoPilotHold& hold, OldCoPilotSteer& steer, const OldCoPilotInputs& in, double dt) {
    steer.angloToTarget = old_yaw_to_target({in.plane.x, in.plane.z}, in.target);
    steer.angloPLayer = old_positive_yaw(in.plane_yaw);
    hold.left = old_turn_left(steer.angloPLayer, steer.angloToTarget, hold.left);

    const double error = old_target_altitude_ft(in.nextWP_Alt, in.finalLeg) - in.altitude_ft;
    steer.angloAltToTarget = old_pitch_target(in.plane, in.target, in.nextWP_Alt / 25.0, error);
    hold.pitchTarget = steer.angloAltToTarget;
    ease(hold.rotX, steer.angloAltToTarget, 0.1 * dt);

    hold.bnkTarget = old_bank_target(steer.angloPLayer, steer.angloToTarget, hold.left);
    ease(hold.rotZ, hold.bnkTarget, 0.2 * dt);

    // The bank turns the nose: |bank| / 8 degrees a second.
    hold.ry += (hold.left ? 1.0 : -1.0) * std::abs(hold.rotZ) / 8.0 * dt;
    ease(steer.rotY, hold.ry, 0.4 * dt);
}

}  // namespace orvanta
