#include "game/plane/model/copilot_rules.h"

#include <cmath>

namespace orvanta {

namespace {

// Moves a follower a fixed step towards its target, once it is more than
// 0.3 degrees away.
void follow(double& follower, double target, double step) {
    if (std::abs(follower - target) <= 0.3) return;
    follower += follower < target ? step : -step;
}

}  // namespace

bool copilot_turn_left(double H, double C, bool last_left) {
    if (std::abs(H - C) < 2.0) return last_left;
    if (H < 180.0) return !(C > H && C < H + 180.0);
    if (H > 180.0) return C > H - 180.0 && C < H;
    return last_left;
}

double copilot_pitch_target(double altitude_error_ft) {
    if (altitude_error_ft > 100.0) return -8.0;
    if (altitude_error_ft < -100.0) return 5.0;
    return 0.0;
}

double copilot_bank_target(bool left, double heading_error) {
    if (heading_error <= 0.4) return 0.0;
    return left ? -30.0 : 30.0;
}

void copilot_hold_step(CoPilotHold& h, const CoPilotInputs& in, double dt) {
    const double C = in.setHDG;
    const double H = copilot_heading(in.plane_yaw);
    // The error does not wrap: a heading of 359 against a course of 1 is a
    // large error, and the turn decision below picks the short way round.
    const double e = std::abs(H - C) / 8.0;
    h.left = copilot_turn_left(H, C, h.left);

    h.pitchTarget = copilot_pitch_target(in.setAlt * 25.0 - in.altitude_ft);
    follow(h.pitch_Follower, h.pitchTarget, 60.0 * dt);
    h.rotX += (h.pitch_Follower - h.rotX) * 0.1 * dt;

    h.bnkTarget = copilot_bank_target(h.left, e);
    follow(h.bnk_Follower, h.bnkTarget, 80.0 * dt);
    h.rotZ += (h.bnk_Follower - h.rotZ) * 0.3 * dt;

    // The bank turns the nose: 30 degrees right turns it 3.75 degrees a second.
    h.ry += -in.plane_roll / 8.0 * dt;
}

CourseAdjust copilot_adjust_course(int bearing, int setHDG, bool ajusteON) {
    CourseAdjust a;
    a.restart_period = std::abs(bearing - setHDG) > 5;
    if (ajusteON) a.setHDG = bearing;
    return a;
}

}  // namespace orvanta
