/*
 * Keeps no state of its own: the bounce memory lives in the caller's BounceState, and flap angles
 * go in and come back as plain values. A flap update picks a target, asks whether the meshes still
 * have to move, then eases one step towards it.
 */
#include "game/plane/model/anim_rules.h"

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

bool rolling_fast_without_power(const BounceInputs& in) { return in.speed_kmh > 50 && in.throttle < 0.6; }

bool level(const BounceInputs& in) {
    return in.bank_deg > -2 && in.bank_deg < 2 && in.pitch_deg > -2 && in.pitch_deg < 2;
}

}  // namespace

int bounce_step(BounceState& s, const BounceInputs& in, double dt) {
    if (!in.grounded) {
        // Landing alone does not clear the timer, so short hops add up until the first rule below
        // fires.
        s.timer += dt;
        if (s.timer > 2) s.flag = 0;
    }
    int fired = 0;
    // Both rules can fire in one call: after 4 s in the air the flag is already clear, so a level
    // touchdown at 100 km/h with throttle 0.3 returns 2, and the next grounded update returns 0.
    if (s.timer > 3 && in.grounded && rolling_fast_without_power(in)) {
        s.timer = 0;
        ++fired;
    }
    if (in.grounded && s.flag == 0 && rolling_fast_without_power(in) && level(in)) {
        s.flag = 1;
        ++fired;
    }
    return fired;
}

double player_flap_target(double previous_target, double currentFlap, bool hydroFail) {
    const double t = hydroFail ? previous_target : -currentFlap;
    return std::clamp(t, -45.0, 0.0);
}

double ai_flap_target(double currentFlap) { return std::clamp(currentFlap, -45.0, 0.0); }

bool flap_moving(double angleFlap, double target) { return std::fabs(angleFlap - target) > 0.01; }

double flap_step(double angleFlap, double target, double dt) {
    const double move = kFlapDegPerSecond * dt;
    // Stopping at the target keeps the meshes from rocking round it when the
    // step does not divide the distance.
    if (std::fabs(target - angleFlap) <= move) return target;
    return angleFlap + (target > angleFlap ? move : -move);
}

SurfaceAngles surfaces_from_stick(double right, double left, double up, double down) {
    return {(right - left) * -40.0, (up - down) * -40.0};
}

SurfaceAngles surfaces_from_thumb_stick(double rollAccel, double pitchAccel) {
    return {rollAccel * -40.0, pitchAccel * -40.0};
}

}  // namespace orvanta
