/*
 * Handles the plane's contact with the ground and what disturbs it in the air. ground_contact sets
 * grounded from the last move, and calc_grounded and the two branches build on that flag and on
 * timer_onAir, which ground_branch zeroes and air_branch counts up. Controls and brakes set
 * targets such as rotaR, rotaBRK and rotaPICTH, and the branches ease the visible body tilt
 * towards them. A crash only marks the state and queues an event; parking_hold and wreck_stop deal
 * with the pose and motion of the wreck.
 */
#include "game/plane/model/flight_ground.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/plane/model/flight_attitude.h"
#include "game/plane/model/flight_env.h"
#include "game/plane/model/flight_input.h"
#include "game/plane/model/flight_lineage.h"
#include "game/plane/model/flight_units.h"

namespace orvanta {

namespace {

using A = FlightAction;

// GrdFollower: a frame at the ground ray's hit, its up axis the surface
// normal, turned to the plane's yaw. Returns its (pitch, roll) in degrees.
glm::vec2 follow_ground(FlightState& s, const FlightEnv& env, double plane_yaw_rad) {
    // A zero normal falls back to straight up, because normalizing it would put NaN into the
    // stored frame.
    const glm::vec3 n =
        glm::length(env.ray_normal) > 0.0f ? glm::normalize(env.ray_normal) : glm::vec3(0, 1, 0);
    glm::mat3 b = s.follower;
    b[1] = n;
    // Up crossed with the z axis kept from the last call gives the new x axis, so the frame tilts
    // with the slope. Its yaw is then overwritten with the plane's, leaving only pitch and roll to
    // come from the ground.
    b[0] = glm::cross(n, b[2]);
    b = orv::orthonormalized(b);
    glm::vec3 e = orv::euler_from_basis(b);
    e.y = static_cast<float>(plane_yaw_rad);
    s.follower = orv::basis_from_euler(e);
    s.follower_origin = env.ray_point;
    return {glm::degrees(e.x), glm::degrees(e.z)};
}

void ground_alignment(FlightState& s, const FlightEnv& env, double dt) {
    // A ray that hits nothing gives no ground to align with: the attitude stays.
    if (!env.ray_hit) return;
    glm::vec3 att = attitude_degrees(s.xform);
    const glm::vec2 f = follow_ground(s, env, glm::radians(att.y));
    // At or above stall speed only the roll follows the ground, so the pilot can raise the nose
    // for take-off. Below it the pitch follows too, far more slowly: at 60 updates a second roll
    // closes about 8 percent of its gap per update and pitch 0.5 percent.
    if (s.speedKPH >= s.stollSPD) {
        att.z += static_cast<float>((f.y - att.z) * 5.0 * dt);
    } else {
        s.pitch = s.pitch2 = s.roll = s.drag = 0.0;
        att.x += static_cast<float>((f.x - att.x) * 0.3 * dt);
        att.z += static_cast<float>((f.y - att.z) * 5.0 * dt);
    }
    set_attitude_degrees(s.xform, att);
}

double height_of(const FlightState& s, glm::vec3 local) { return s.xform.xform(local).y; }

// No turn at all, the basis's scale kept.
glm::mat3 level_basis(const glm::mat3& b) {
    return glm::mat3(glm::length(b[0]), 0, 0, 0, glm::length(b[1]), 0, 0, 0, glm::length(b[2]));
}

}  // namespace

void ground_contact(FlightState& s, const FlightEnv& env) {
    // No move has reported yet: nothing is known, the plane stays as it was.
    if (!env.moved) return;
    if (env.contacts.empty()) {
        s.grounded = false;
        return;
    }
    // The December copy's crash test reads the last contact of the list.
    const bool last = s.variant == FlightVariant::December;
    for (const FlightContact& c : env.contacts) {
        if (c.layer == 1u) {
            s.grounded = true;
            // Leaving the loop here lets the last contact's name be stored below. The other
            // variants store the name of the first layer 1 contact, and that name later decides
            // whether a crash is into water.
            if (last) break;
            s.lastContactName = c.name;
            return;
        }
    }
    s.lastContactName = env.contacts.back().name;
}

GroundCrash ground_crash_tests(bool grounded, double kph, double pitch_deg, double roll_deg,
                               double overspeed_kph) {
    GroundCrash c;
    if (!grounded) return c;
    // A plane that is almost still is not tested for bank or pitch.
    if (kph > 2.0) {
        c.bank = roll_deg < -30.0 || roll_deg > 30.0;
        c.pitch = pitch_deg > 20.0 || pitch_deg < -45.0;
    }
    c.overspeed = kph > overspeed_kph;
    return c;
}

bool is_water(std::string_view collider_name) { return collider_name == "water"; }

void calc_grounded(FlightState& s, const FlightInputs& in, FlightEnv& env, double dt, FlightEvents& ev) {
    // 1. Rolling friction.
    if (s.grounded && s.speedKPH > 60.0 && s.push < 0.5) s.speed -= 200.0 * dt;
    // 2. Brakes.
    if (s.grounded && s.speedKPH > 0.1) {
        if (in.held(A::Brake)) {
            s.speed -= 200.0 * dt;
            // This is only the target of the dip; brake_dip moves cg_pitch towards it in
            // ground_branch.
            s.rotaBRK = 1.2;
        } else if (in[A::Brake].just_released) {
            s.rotaBRK = 0.0;
        }
    } else if (s.grounded) {
        s.rotaBRK = 0.0;
    }
    // 3. Nose-wheel steering.
    if (s.grounded && s.speedKPH > 5.0) {
        const double r = in.strength(A::Right), l = in.strength(A::Left);
        if (in.held(A::Right)) s.rotaR += 0.004 * dt * r;
        if (in.held(A::Left)) s.rotaR -= 0.004 * dt * l;
        // With no steering input the wheel eases back to centre, three times as fast on mobile.
        if (r == 0.0 && l == 0.0) s.rotaR -= s.rotaR * (env.mobile ? 3.0 * dt : dt);
    } else if (s.grounded) {
        s.rotaR -= s.rotaR * dt;
    }
    // 4. Ground alignment, on the ground and in the first second after lift-off.
    if (s.timer_onAir < 1.0 && s.push < 0.6) ground_alignment(s, env, dt);
    // 5. Crash tests.
    const glm::vec3 att = attitude_degrees(s.xform);
    const GroundCrash c = ground_crash_tests(s.grounded, s.speedKPH, att.x, att.z);
    const bool water = is_water(s.lastContactName);
    for (int i = 0; i < c.count(); ++i) calldestruct(s, water, ev);
}

void ground_branch(FlightState& s, FlightEnv& env, double dt) {
    env.CoPilot_Mode = false;
    // Wheels on the terrain: keep the ray's origin as high above the hit as
    // it stands above PosGround.
    if (env.ray_hit && env.gearFlag == 0) {
        const double o = height_of(s, s.ray_origin_local);
        const double a = std::fabs(o - height_of(s, s.pos_ground_local));
        const double h = std::fabs(o - env.ray_point.y);
        const double r = std::fabs(o - height_of(s, s.ray_ref_local));
        // Moves the plane until the ray origin is a above the hit. With a = 2.0 and r = 2.1, a
        // height h of 1.8 lifts it by 0.2 and 2.05 lowers it by 0.05, while 2.2 is out of reach
        // and leaves it alone.
        if (h < r) s.xform.origin.y += static_cast<float>(a - h);
    }
    s.timerstall = 0.0;
    // The limit must come before the turn, as rotaR is applied once per call without dt. It also
    // keeps cg_roll within -1 to 1.
    s.rotaR = clampd(s.rotaR, -0.02, 0.02);
    const bool soft = tilt_mode(s, env) && s.push > 0.6 && s.speedKNT > 40.0;
    turn_local(s.xform, {0, 1, 0}, soft ? -0.5 * s.rotaR : -s.rotaR);
    s.cg_roll = s.rotaR * -50.0;
    s.timer_onAir = 0.0;
    brake_dip(s, dt);
}

void brake_dip(FlightState& s, double dt) {
    s.rotaBRK = clampd(s.rotaBRK, 0.0, 1.2);
    if (std::fabs(s.cg_pitch - s.rotaBRK) > 0.001) {
        if (s.cg_pitch < s.rotaBRK)
            s.cg_pitch += 2.0 * dt;
        else
            s.cg_pitch -= 1.0 * dt;
    }
}

void turbulence(FlightState& s, double dt) {
    s.timer3 += dt;
    // The seeker moves by 0.1 per second and a target lasts at most about half a second, so the
    // roll drifts towards the targets without jumping to them.
    if (s.timer3 > s.randtime) {
        s.tblcRoll = s.turbulenceRng.randf_range(-0.1, 0.1);
        s.randtime = s.turbulenceRng.randf_range(0.0, 0.5);
        s.timer3 = 0.0;
    }
    if (s.seeker < s.tblcRoll)
        s.seeker += 0.1 * dt;
    else if (s.seeker > s.tblcRoll)
        s.seeker -= 0.1 * dt;
    turn_local(s.xform, {0, 0, 1}, s.seeker * dt);
}

void stall_step(FlightState& s, const FlightEnv& env, double dt) {
    // Clears the whole sequence. The zeroed timerstall also takes the stall warning off the HUD,
    // since warning_panel tests it.
    const auto end = [&] {
        s.callStall = false;
        s.angleSPD = 0.0;
        s.timerstall = 0.0;
    };
    if (env.ray_hit) {
        end();
        return;
    }
    s.timerstall += dt;
    // angleSPD climbs to about 0.03 in three seconds and falls back in the next three, so the drop
    // starts and ends gently. At the peak the nose closes 0.3 of its gap per second.
    if (s.timerstall < 3.0)
        s.angleSPD += 0.01 * dt;
    else if (s.timerstall < 6.0)
        s.angleSPD -= 0.01 * dt;
    else
        end();
    // The nose falls towards 70 degrees down and the plane rolls the way it banks.
    glm::vec3 att = attitude_degrees(s.xform);
    att.x += static_cast<float>((70.0 - att.x) * 10.0 * s.angleSPD * dt);
    set_attitude_degrees(s.xform, att);
    const double side = att.z >= 0.0f ? 1.0 : -1.0;
    turn_local(s.xform, {0, 0, 1}, side * 10.0 * s.angleSPD * dt);
}

void air_branch(FlightState& s, const FlightInputs& in, FlightEnv& env, double dt) {
    if (!env.CoPilot_Mode && !env.arrivePause) turbulence(s, dt);
    s.timer_onAir += dt;
    if (s.timer_onAir > 5.0) {
        // callStall latches: regaining speed does not stop the sequence, only stall_step does,
        // after six seconds or when the ray finds ground. If the plane is still too slow then, the
        // next update starts it again.
        if (s.speedKPH < s.stollSPD) s.callStall = true;
        if (s.callStall) {
            env.CoPilot_Mode = false;
            stall_step(s, env, dt);
        }
    }
    s.rotaR -= s.rotaR * dt;
    s.rotaBRK = 0.0;
    s.cg_roll = s.rotaR * -50.0;
    // Body tilt: nose-up against the flight path while the pilot pulls,
    // flowing back into the flight path when the pull ends. One step per update.
    s.rotaPICTH = clampd(s.rotaPICTH, -40.0, 0.0);
    if (std::fabs(s.cg_pitch - s.rotaPICTH) > 0.001) {
        const double d = s.cg_pitch - s.rotaPICTH;
        if (s.cg_pitch > s.rotaPICTH) {
            const double step = 7.0 * dt * in.strength(A::Down);
            s.cg_pitch -= step;
            s.moveParts_pitch -= step;
            s.fx_pitch -= step;
        } else {
            // d is negative in this branch, so the step is positive. At cg_pitch -20 with the
            // target at 0, the body tilt unwinds by 5 degrees per second and the plane itself is
            // turned by the same angle, in radians with the opposite sign.
            const double step = -d / 4.0 * dt;
            s.cg_pitch += step;
            s.moveParts_pitch += step;
            s.fx_pitch += step;
            turn_local(s.xform, {1, 0, 0}, d / 4.0 * 0.01745329 * dt);
        }
    }
}

void parking_hold(FlightState& s) {
    if (!s.holdArmed) return;
    // Recording runs before the hold test, so the pose put back is the one the plane had when it
    // came to rest.
    if (s.holdRecording && s.grounded) {
        s.holdTransform = s.xform;
        s.holdHasRecord = true;
    }
    const bool early = is_lineage(s.variant);
    if (s.push <= 0.05 && s.speedKPH < 1.0 && s.grounded) {
        if (s.holdHasRecord) {
            if (early)
                s.xform = s.holdTransform;
            else
                s.xform.origin = s.holdTransform.origin;
        }
        // Freezes the record while parked, so small movements cannot creep into it. Throttle above
        // 0.05 starts recording again.
        s.holdRecording = false;
    } else if (s.push > 0.0 && !s.destroyed) {
        s.holdRecording = true;
    }
    if (s.destroyed) {
        if (s.holdHasRecord) {
            // The wreck goes back to the last pose recorded on the ground.
            s.xform = s.holdTransform;
            if (s.variant == FlightVariant::December) s.xform.basis = level_basis(s.xform.basis);
        }
        s.holdRecording = false;
    }
}

void wind_shake(FlightState& s, const FlightEnv& env, double dt) {
    if (env.arrivePause) return;
    s.timerShake += dt;
    if (s.shakeDue) {
        const double m = env.windy ? 0.005 : 0.003;
        s.shake_amountV = s.shakeRng.randf_range(-m, m);
        s.shake_amountH = s.shakeRng.randf_range(-m, m);
        s.shakeDue = false;
    }
    // When the interval runs out, a new length is drawn here and the new amounts follow on the
    // next call, through shakeDue.
    if (s.timerShake < s.shakeUpdate) {
        s.cam_v_offset += s.shake_amountV * dt;
        s.cam_h_offset += s.shake_amountH * dt;
    } else {
        s.shakeUpdate = s.shakeRng.randf_range(0.1, 0.3);
        s.timerShake = 0.0;
        s.shakeDue = true;
    }
}

void wind_chase(FlightState& s, const FlightEnv& env, double dt) {
    const bool fast = s.speedKNT > 90.0;
    if (fast) {
        // Above 90 kt the drift closes a fifth of its gap to the wind per second; at lower speed
        // it fades at twice that rate.
        s.windChase.x += static_cast<float>((s.windVelocity.x - s.windChase.x) * 0.2 * dt);
        s.windChase.z += static_cast<float>((s.windVelocity.z - s.windChase.z) * 0.2 * dt);
    } else {
        s.windChase.x -= static_cast<float>(s.windChase.x * 0.4 * dt);
        s.windChase.z -= static_cast<float>(s.windChase.z * 0.4 * dt);
    }
    // The drift keeps its direction relative to the nose as the plane turns.
    s.windOffset = plane_to_world_dir(s.xform, {s.windChase.x, 0.0f, s.windChase.z});
    if (fast) wind_shake(s, env, dt);
}

void cam_shake(FlightState& s) {
    // A tilt of -20 gives m = 0.0005, so a harder pull shakes the camera more.
    const double m = -(s.cg_pitch / 10000.0 / 4.0);
    s.cam_v_offset += s.shakeRng.randf_range(-m, m);
    s.cam_h_offset += s.shakeRng.randf_range(-m, m);
}

void calldestruct(FlightState& s, bool hitw, FlightEvents& ev) {
    s.plane_shown = false;
    s.destroyed = true;
    // Each call adds an entry, so a plane that fails both the bank and the overspeed test queues
    // two crashes in one update.
    ev.crashes.push_back(hitw);
}

void wreck_stop(FlightState& s) {
    s.speed = s.speedKPH = s.speedKNT = 0.0;
    s.push = s.thrust = s.realThrust = s.acel = 0.0;
    s.pitch = s.roll = s.pitch2 = 0.0;
    s.yawR = s.yawL = s.yawDrag = s.turnDrag = 0.0;
    s.zeUP = s.zeDW = 0.0;
    s.lift2 = 0.0;
    // Only the resulting offset is cleared; windChase keeps its value, and wind_chase would build
    // the offset from it again.
    s.windOffset = glm::vec3(0.0f);
}

}  // namespace orvanta
