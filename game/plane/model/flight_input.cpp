/*
 * Turns held actions into the flap, pitch, roll, yaw and throttle values of FlightState, and on a
 * tilt phone first makes those holds from the accelerometer. mobile_control writes its presses
 * into the same FlightInputs that get_input reads, so a tilt press counts in an update only when
 * mobile_control has run before it. The roll step also depends on the bnkDif that mobile_control
 * leaves in the state. Edges such as just_pressed stay set until clear_edges is called, so it has
 * to run between two updates.
 */
#include "game/plane/model/flight_input.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "game/plane/model/flight_attitude.h"
#include "game/plane/model/flight_env.h"
#include "game/plane/model/flight_forces.h"
#include "game/plane/model/flight_ground.h"
#include "game/plane/model/flight_units.h"

namespace orvanta {

namespace {

using A = FlightAction;

// Without a curve the input itself comes back, limited to 0..1: 0.4 stays 0.4 and 1.7 becomes 1. A
// curve's result is passed on with no limit added.
double sample_or_identity(const std::shared_ptr<const orv::Curve>& c, double x) {
    return c ? c->sample(static_cast<float>(x)) : clampd(x, 0.0, 1.0);
}

// The strength is limited before both uses so that the event carries the number the action really
// gets; a steep-bank press of 2.0 * bnkDif can ask for 2 and goes out as 1.
void tilt_hold(FlightInputs& in, FlightEvents& ev, A a, double strength) {
    const float st = static_cast<float>(clampd(strength, 0.0, 1.0));
    in.hold(a, st);
    ev.tilt.push_back({a, true, st});
}

// The event is queued even when the action was already up, so a phone held level sends releases in
// every update.
void tilt_release(FlightInputs& in, FlightEvents& ev, A a) {
    in.release(a);
    ev.tilt.push_back({a, false, 0.0f});
}

// Releases one action and presses the other.
void tilt_swap(FlightInputs& in, FlightEvents& ev, A off, A on, double strength) {
    // Release comes first: pitch_input tests Up before Down and yaw_roll_input tests Left before
    // Right, so a leftover press of the first would win over the new one.
    tilt_release(in, ev, off);
    tilt_hold(in, ev, on, strength);
}

void flaps(FlightState& s, const FlightInputs& in, FlightEvents& ev) {
    if (!s.hydroFail) {
        if (in[A::FlapInc].just_pressed) {
            // Tested before the step is added, so the tick is noted only when the flaps leave 0,
            // not at 30 or 45.
            if (s.currentFlap == 0.0) ev.ticks.push_back("FLAP15");
            s.currentFlap += 15.0;
        }
        if (in[A::FlapDec].just_pressed) s.currentFlap -= 15.0;
    }
    s.currentFlap = clampd(s.currentFlap, 0.0, 45.0);
}

void pitch_input(FlightState& s, const FlightInputs& in, const FlightEnv& env, double dt) {
    // With a stollSPD of 200, a tilt phone below 140 km/h has its press counted as strength 0, so
    // zeUP or zeDW runs down and the pitch stops following the tilt.
    const bool slow_tilt = tilt_mode(s, env) && s.speedKPH < 0.7 * s.stollSPD;
    // Larger wings answer more slowly: at full ease an area of 35 changes the pitch rate by 1 per
    // second, 67 by 0.5, and at 99 the step would be 0.
    const double area_step = (99.0 - s.wingArea) / 64.0 * dt;
    if (in.held(A::Up)) {
        const double st = slow_tilt ? 0.0 : in.strength(A::Up);
        // Closes 3 * dt of the gap per update: at dt 0.02 a full press takes zeUP from 0 to 0.06,
        // then to 0.1164.
        s.zeUP += (st - s.zeUP) * 3.0 * dt;
        const double k = area_step * s.zeUP;
        // The second test sees the changed value and takes an overshoot back: with a limit of 0.1
        // and k = 0.02, a pitch of 0.09 goes to 0.11 and returns to 0.09.
        if (s.pitch < s.turnRate) s.pitch += k;
        if (s.pitch > s.turnRate) s.pitch -= k;
        // On the ground a push can cancel a nose-up rate but cannot build a nose-down one.
        if (s.grounded && s.pitch > 0.0) s.pitch = 0.0;
    } else if (in.held(A::Down)) {
        const double st = slow_tilt ? 0.0 : in.strength(A::Down);
        s.zeDW += (st - s.zeDW) * 3.0 * dt;
        const double k = area_step * s.zeDW;
        if (s.pitch < -s.turnRate) s.pitch += k;
        if (s.pitch > -s.turnRate) s.pitch -= k;
        // Pulling costs speed (a third of it on phones; the December copy
        // charges phones in full).
        double target = s.weight / 34.0 * s.wingArea / 0.3 * (-s.pitch) * st;
        if (env.mobile && s.variant != FlightVariant::December) target /= 3.0;
        // Pulling makes pitch negative, so -pitch gives a positive target. The drag builds up
        // gradually here but drops to 0 at once when the stick is let go.
        s.turnDrag += (target - s.turnDrag) * 0.5 * dt;
        if (!s.grounded) {
            // The turn rate is in radians, hence the factor to degrees. A rate of 0.3 lowers
            // rotaPICTH by about 5.7 degrees a second, and the floor follows the stick: half a
            // pull stops at -20.
            s.rotaPICTH -= s.turnRate * 57.29578 / 3.0 * dt;
            s.rotaPICTH = clampd(s.rotaPICTH, -40.0 * st, 0.0);
        }
    } else {
        s.turnDrag = 0.0;
        s.pitch = decay(s.pitch, dt);
        s.rotaPICTH = 0.0;
    }
}

void yaw_roll_input(FlightState& s, const FlightInputs& in, const FlightEnv& env, double dt) {
    if (in.held(A::YawRight)) {
        const double st = in.strength(A::YawRight);
        s.yawR += (-st - s.yawR) * 0.5 * dt;
        // yawR settles at minus the strength and yawL at plus it; the sign is turned here so that
        // yawDrag is positive on both sides, 5000 for a full settled press.
        s.yawDrag = 5000.0 * (-s.yawR) * st;
        cam_shake(s);
    } else if (in.held(A::YawLeft)) {
        const double st = in.strength(A::YawLeft);
        s.yawL += (st - s.yawL) * 0.5 * dt;
        s.yawDrag = 5000.0 * s.yawL * st;
        cam_shake(s);
    } else {
        // Fades six times as fast as the rudder builds up (3.0 against 0.5).
        s.yawL -= s.yawL * 3.0 * dt;
        s.yawR -= s.yawR * 3.0 * dt;
        s.yawDrag -= s.yawDrag * 3.0 * dt;
    }

    const bool left = in.held(A::Left);
    // Left wins when both are held, so at most one branch steps the roll.
    const bool right = !left && in.held(A::Right);
    if (left) {
        const double r = s.rollCurveAtSpan / 1.6 * dt * in.strength(A::Left) * 2.0;
        if (s.roll > -s.rollRate)
            s.roll -= r;
        else if (s.roll < -s.rollRate)
            s.roll += r;
    } else if (right) {
        const double r = s.rollCurveAtSpan / 1.6 * dt * in.strength(A::Right) * 2.0;
        if (s.roll > s.rollRate) s.roll -= r;
        if (s.roll < s.rollRate) s.roll += r;
    }
    if (left || right) {
        if (tilt_mode(s, env)) {
            // The roll rate fades as the bank nears the tilt's target.
            const double damped = s.roll * sample_or_identity(s.curves.bnkDIF_Roll, s.bnkDif);
            // Without a curve, a bnkDif of 0.2 pulls the roll rate toward a fifth of itself: at dt
            // 0.02 a rate of 1 loses 0.8 * 0.16 and becomes 0.872. At a bnkDif of 1 nothing is
            // taken off.
            s.roll += (damped - s.roll) * 8.0 * dt;
        }
    } else {
        s.roll = decay(s.roll, dt);
    }
}

void throttle_input(FlightState& s, const FlightInputs& in, double dt) {
    if (in.held(A::PushUp)) {
        // Idle to full takes about 3.3 seconds; the range is enforced later, in get_input.
        s.push += 0.3 * dt;
        s.holdArmed = true;
    }
    if (in.held(A::PushDown)) s.push -= 0.3 * dt;
    // Maps the axis to 0..1 around a middle of 0.5: Push at 0.4 gives 0.7, PushDw at 1 gives 0.
    // With neither held the last setting stays.
    if (in.held(A::Push) || in.held(A::PushDw)) {
        // An analogue throttle axis overrides the two keys.
        s.push = 0.5 * (in.strength(A::Push) - in.strength(A::PushDw)) + 0.5;
        s.holdArmed = true;
    }
}

}  // namespace

const char* flight_action_name(FlightAction a) {
    switch (a) {
        case A::Up:
            return "up";
        case A::Down:
            return "down";
        case A::Left:
            return "left";
        case A::Right:
            return "right";
        case A::YawLeft:
            return "yawLeft";
        case A::YawRight:
            return "yawRight";
        case A::Brake:
            return "brake";
        case A::Push:
            return "push";
        case A::PushDw:
            return "pushdw";
        case A::PushUp:
            return "pushUP";
        case A::PushDown:
            return "pushDW";
        case A::FlapInc:
            return "flap_inc";
        case A::FlapDec:
            return "flap_dec";
        // Not an action, so it falls through to the empty name. There is no default, which lets a
        // compiler that checks enum switches point out an added action without a name.
        case A::Count:
            break;
    }
    return "";
}

void FlightInputs::hold(FlightAction a, float strength) {
    ActionInput& st = (*this)[a];
    // Only the change from up to down raises the edge; the tilt handler can hold an action in
    // every update and still give one just_pressed, while the strength is refreshed each time.
    if (!st.pressed) st.just_pressed = true;
    st.pressed = true;
    st.strength = strength < 0.0f ? 0.0f : (strength > 1.0f ? 1.0f : strength);
}

void FlightInputs::release(FlightAction a) {
    ActionInput& st = (*this)[a];
    // Releasing an action that is already up raises no edge.
    if (st.pressed) st.just_released = true;
    st.pressed = false;
    st.strength = 0.0f;
}

void FlightInputs::clear_edges() {
    for (auto& st : actions) st.just_pressed = st.just_released = false;
}

double decay(double v, double dt) {
    // At dt 0.02 the factor is 0.968, so 0.5 becomes 0.484. dt has to stay below 0.625, where the
    // factor reaches 0. The cut to 0 ends a fade that would otherwise only shrink.
    if (v > 0.01 || v < -0.01) return v * (1.0 - 0.8 * dt * 2.0);
    return 0.0;
}

bool tilt_mode(const FlightState& s, const FlightEnv& env) { return env.mobile && !s.umobCTRL; }

void get_input(FlightState& s, const FlightInputs& in, FlightEnv& env, double dt, FlightEvents& ev) {
    // Flaps depend on the scene alone, so they still answer while arrivePause, aiOnFocus or a
    // freeze holds the stick.
    if (env.flight_scene) flaps(s, in, ev);
    // The December copy also lets other scripts freeze stick and rudder.
    const bool frozen = s.variant == FlightVariant::December && s.freezeInput;
    if (env.flight_scene && !env.arrivePause && !env.aiOnFocus && !frozen) pitch_input(s, in, env, dt);
    // The nose wheel takes "left" and "right" on the ground, so rudder and
    // roll rates are neither fed nor faded there.
    if (!s.grounded && !env.arrivePause && !env.aiOnFocus && !frozen) yaw_roll_input(s, in, env, dt);
    if (env.flight_scene && !env.arrivePause) throttle_input(s, in, dt);

    s.rotAngles = attitude_radians(s.xform);
    s.pitch2 = pitch2_from_roll(s.rotAngles.z);

    // Runs even when the steps above were skipped, so a rate built under a wider limit is cut once
    // rollRate or turnRate shrinks. Neither limit may be negative.
    s.roll = clampd(s.roll, -s.rollRate, s.rollRate);
    s.pitch = clampd(s.pitch, -s.turnRate, s.turnRate);
    s.push = clampd(s.push, 0.0, s.capPush);
}

void mobile_control(FlightState& s, FlightInputs& in, const FlightEnv& env, FlightEvents& ev) {
    const bool december = s.variant == FlightVariant::December;
    // The December copy asks the scene root about the thumb stick in any scene.
    const bool stick = december ? env.usingVStick : (env.flight_scene && env.usingVStick);
    // Leaves before any release, so presses made by other controls are not overwritten.
    if (s.useButtons || env.CoPilot_Mode || stick) return;

    const float len = glm::length(env.accelerometer);
    const glm::vec3 a = len > 0.0f ? env.accelerometer / len : glm::vec3(0.0f);
    // Measured from the resting z: with neutralZ at -0.5, an a.z of -0.7 gives 0.5 and one of -0.3
    // gives -0.5. Full deflection is reached 0.4 away from neutral.
    s.pitchAccel = clampd((a.z - s.neutralZ) * -2.5, -1.0, 1.0);
    s.rollAccel = clampd(env.droid ? a.x : -a.x, -1.0, 1.0);
    s.pitchAccel *= s.mobSense;

    // Pitch. The December copy presses in proportion to the tilt, past a wider dead band.
    const double p = december ? std::fabs(s.pitchAccel)
                              : sample_or_identity(s.curves.pitchAccelCurve, std::fabs(s.pitchAccel));
    const double dead = december ? 0.1 : 0.07;
    if (s.pitchAccel < -dead) {
        tilt_swap(in, ev, A::Up, A::Down, p);
    } else if (s.pitchAccel > dead) {
        tilt_swap(in, ev, A::Down, A::Up, p);
    } else {
        tilt_release(in, ev, A::Up);
        tilt_release(in, ev, A::Down);
    }

    // Bank target and how far the plane is from it.
    double T = sample_or_identity(s.curves.bnkAccel_Roll, std::fabs(s.rollAccel)) * 90.0;
    // The curve saw only the size, so the side is put back here: without a curve a rollAccel of
    // -0.5 asks for a bank of -45 degrees.
    if (s.rollAccel < 0.0) T = -T;
    const double B = attitude_degrees(s.xform).z;
    // Full scale is 45 degrees of error: T = 30 and B = 12 give 0.4.
    s.bnkDif = clampd(std::fabs(T - B) / 45.0, 0.0, 1.0);
    // Applied after T is worked out, so the sensitivity changes the dead bands and the direct
    // presses but not the bank asked for.
    s.rollAccel *= s.mobSense;

    const auto release_both = [&] {
        tilt_release(in, ev, A::Left);
        tilt_release(in, ev, A::Right);
    };
    if (s.grounded) {
        // On the ground the presses steer the nose wheel.
        if (s.rollAccel < -0.1)
            tilt_swap(in, ev, A::Right, A::Left, -s.rollAccel);
        else if (s.rollAccel > 0.1)
            tilt_swap(in, ev, A::Left, A::Right, s.rollAccel);
        else
            release_both();
        return;
    }
    // Past 80 degrees the tilt presses directly instead of aiming at T. Inside the dead band the
    // plane is rolled back: T = 0 and B = 85 give a full Left press.
    if (B < -80.0 || B > 80.0) {
        if (s.rollAccel < -0.1)
            tilt_swap(in, ev, A::Right, A::Left, -s.rollAccel);
        else if (s.rollAccel > 0.1)
            tilt_swap(in, ev, A::Left, A::Right, s.rollAccel);
        else if (B < -5.0)
            tilt_swap(in, ev, A::Left, A::Right, 2.0 * s.bnkDif);
        else if (B > 5.0)
            tilt_swap(in, ev, A::Right, A::Left, 2.0 * s.bnkDif);
        else
            release_both();
        return;
    }
    if (december) {
        // The December copy steers toward the tilt's bank at every tilt and
        // keeps the last press within a degree of the target.
        if (B != 0.0) {
            const double c = sample_or_identity(s.curves.bnkInput_Roll, s.bnkDif);
            if (T + 1.0 < B)
                tilt_swap(in, ev, A::Right, A::Left, c);
            else if (T - 1.0 > B)
                tilt_swap(in, ev, A::Left, A::Right, c);
        }
        return;
    }
    if (std::fabs(s.rollAccel) > 0.07) {
        if (B != 0.0) {
            const double c = sample_or_identity(s.curves.bnkInput_Roll, s.bnkDif);
            if (T + 1.0 < B)
                tilt_swap(in, ev, A::Right, A::Left, c);
            else if (T - 1.0 > B)
                tilt_swap(in, ev, A::Left, A::Right, c);
            else
                release_both();
        }
    } else if (B < -2.0) {
        // The press weakens as the wings come level: with T = 0, a B of -9 gives a Right press of
        // 0.2.
        tilt_swap(in, ev, A::Left, A::Right, s.bnkDif);
    } else if (B > 2.0) {
        tilt_swap(in, ev, A::Right, A::Left, s.bnkDif);
    } else {
        release_both();
    }
}

void set_accelerom(FlightState& s, glm::vec3 accelerometer) {
    const float len = glm::length(accelerometer);
    const double z = len > 0.0f ? accelerometer.z / len : 0.0;
    // A positive z counts as 0, and so does a reading of zero length.
    s.neutralZ = clampd(z, -1.0, 0.0);
}

}  // namespace orvanta
