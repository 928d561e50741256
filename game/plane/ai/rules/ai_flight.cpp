/*
 * Computes an AI plane's speed, lift and velocity from throttle and attitude, keeping all state in
 * the AiFlight passed in. A tick runs ground contact, force step, ground handling and velocity,
 * then the caller moves the body and calls the after-move step. The order matters: the force step
 * leaves the lift and gravity that the velocity reads, and the after-move step keeps the air timer
 * that the next tick's forces and ground handling depend on.
 */
#include "game/plane/ai/rules/ai_flight.h"

#include <cmath>

#include "game/managers/world_maps.h"
#include "game/plane/model/flight_attitude.h"
#include "game/plane/model/flight_forces.h"
#include "game/plane/model/flight_units.h"

namespace orvanta {

void ai_read_record(AiFlight& f, const AiRecord& r) {
    f.weight = r.weight;
    f.wingArea = clampd(r.wingArea, 0.0, 88.0);
    f.wingSpan = r.wingSpan;
    f.engineNumer = r.engines;
    f.thrustMax = r.thrust * r.engines;
    f.sMaxLW = r.sMaxLW;
    f.sMaxHI = r.sMaxHI;
    f.conerSpeed = r.conerSpeed;
    // Only stollSPD changes afterwards, with altitude; the other two stay as the fixed base.
    f.stlSPD = f.stollSPD = f.stllSPD_origin = r.stall;
}

// Grows by the base speed per 20000 feet: 300 km/h becomes 450 at 10000 feet and stops at 600 from
// 20000 up. Below sea level it falls no lower than 264.
double ai_stall_speed_at(double alt_feet, double stlSPD) {
    const double v = alt_feet * stlSPD / 20000.0 + stlSPD;
    return clampd(v, 0.88 * stlSPD, 2.0 * stlSPD);
}

// With a record stall speed of 300 the divisor is 435: 288 km/h gives 0.66, raised to 0.9, and 500
// km/h gives 1.15.
double ai_wing_factor(double kph, double stall_origin) {
    return clampd(guarded_div(kph, 1.45 * stall_origin), 0.9, 1.3);
}

double ai_flap_lift(double flap, double push) { return 1.0 + guarded_div(0.0035 * flap, 3.0 - 2.0 * push); }

void ai_ground_contact(AiFlight& f, const std::vector<AiContact>& contacts, bool moved) {
    if (!moved) return;
    if (contacts.empty()) {
        f.grounded = false;
        return;
    }
    // The layer test is an equality: a collider with further layer bits counts only by its name.
    // If no contact matches, the function ends with grounded unchanged.
    for (const AiContact& c : contacts)
        if (c.layers == (1u << (kLayerGround - 1)) || c.name == kStaticGroundName) {
            f.grounded = true;
            return;
        }
}

void ai_force_step(AiFlight& f, double sea_level_y, double dt) {
    const glm::vec3 att = attitude_degrees(f.xform);
    const double pitch_deg = att.x;
    const double b = std::fabs(att.z);
    f.alt = feet_from_height(static_cast<double>(f.xform.origin.y) - sea_level_y);
    // Signed, and added to the thrust below: nose down pulls the plane forward, nose up holds it
    // back. At weight 9600 and 3 degrees down it is +320.
    f.drag = f.weight / 90.0 * pitch_deg;
    f.thrust = f.push * f.thrustMax;
    f.speedMax = top_speed_at(f.alt, f.sMaxLW, f.sMaxHI);
    const double k = f.timer_onAir > 1.0 ? 0.005 : 0.01;
    const double flap_drag = 1.0 + f.currentFlap * k;
    // Scaled so that with flaps at 0 the drag equals full thrust at top speed, where level flight
    // stops accelerating. With thrustMax 6080 and speedMax 1200, 600 km/h gives 3040.
    f.realDrag = guarded_div(f.thrustMax, f.speedMax) * f.speedKPH * flap_drag;
    if (f.grounded && f.push < 0.5 && f.speedKPH > 0.0 && f.speedKPH < f.stollSPD) f.realDrag *= 3.0;
    f.realThrust = f.thrust - f.realDrag + f.drag;
    f.acel = guarded_div(f.realThrust, f.weight) * 7.0;
    f.speed += f.acel * dt * 100.0;
    f.stollSPD = ai_stall_speed_at(f.alt, f.stlSPD);
    double lift = guarded_div(f.weight * f.speed * f.stollSPD, 2400.0 * f.speedMax);
    lift *= (0.1 * f.push + 0.9) * ai_wing_factor(f.speedKPH, f.stllSPD_origin) * 1.2;
    lift *= (1.0 - 0.00002125 * f.alt) * ai_flap_lift(f.currentFlap, f.push);
    // Lift is capped at the weight in level flight and at about 83 percent of it in a 30 degree
    // bank, so a banked plane sinks unless lift2 makes up for it.
    f.lift = clampd(lift, 0.0, f.weight * (1.0 - 0.00555 * b));
    const bool parked = f.grounded && f.push < 0.5 && f.speedKPH < 5.0;
    f.gravity = (parked ? -f.weight / 100.0 : -f.weight) + f.lift;
    f.lift2 = b <= 90.0 ? f.lift * b / 90.0 : f.lift;
}

void ai_ground_handling(AiFlight& f, double dt) {
    if (f.grounded && f.speedKPH > 60.0) f.speed -= 300.0 * dt;
    if (f.timer_onAir < 1.0 && f.push < 0.6) {
        glm::vec3 att = attitude_degrees(f.xform);
        // Capped at 1 so that a long tick levels the plane fully instead of swinging it past
        // level.
        const float w = static_cast<float>(clampd(8.0 * dt, 0.0, 1.0));
        att.x -= att.x * w;
        att.z -= att.z * w;
        set_attitude_degrees(f.xform, att);
    }
}

// At speed 8000 and a tick of 1/60 s the forward part is 8000 / 15 / 60 x 1.3, about 11.6.
glm::vec3 ai_velocity(const AiFlight& f, double dt) {
    return forward_axis(f.xform) * static_cast<float>(f.speed / 15.0 * dt * 1.3) +
           up_axis(f.xform) * static_cast<float>(f.lift2 / 30.0 * dt) +
           glm::vec3(0.0f, static_cast<float>(f.gravity / 30.0 * dt), 0.0f);
}

void ai_after_move(AiFlight& f, bool ground_ray_hit, double dt) {
    if (f.grounded) {
        f.timerstall = 0.0;
        f.timer_onAir = 0.0;
        return;
    }
    f.timer_onAir += dt;
    // Once set, the flag keeps the sequence running even if the speed recovers; touching the
    // ground ray or the end of the six seconds clears it.
    if (f.timer_onAir > 5.0 && kph_from_speed(f.speed) < f.stollSPD) f.callStall = true;
    if (f.callStall) ai_stall_step(f, ground_ray_hit, dt);
}

void ai_stall_step(AiFlight& f, bool ground_ray_hit, double dt) {
    const auto end = [&] {
        f.callStall = false;
        f.angleSPD = 0.0;
        f.timerstall = 0.0;
    };
    if (ground_ray_hit) {
        end();
        return;
    }
    f.timerstall += dt;
    // The rate climbs to 0.03 in three seconds and falls back to about 0 in the next three. At its
    // peak a level plane drops its nose by 70 / 7 x 0.03 = 0.3 degrees per update.
    if (f.timerstall < 3.0)
        f.angleSPD += 0.01 * dt;
    else if (f.timerstall < 6.0)
        f.angleSPD -= 0.01 * dt;
    glm::vec3 att = attitude_degrees(f.xform);
    if (att.x < 70.0f) att.x += static_cast<float>((70.0 - att.x) / 7.0 * f.angleSPD);
    if (att.z > 0.5f)
        att.z -= static_cast<float>(att.z / 7.0 * f.angleSPD);
    else if (att.z < -0.5f)
        att.z += static_cast<float>(std::fabs(att.z) / 7.0 * f.angleSPD);
    set_attitude_degrees(f.xform, att);
    if (f.timerstall >= 6.0) end();
}

// The result may be negative. With the ray origin at 10, wheels at 8 and reference at 7, a hit at
// 8.5 raises the plane by 0.5, one at 7.5 lowers it by 0.5, and one at 7 or below changes nothing.
double ai_wheel_lift(double ray_origin_y, double pos_ground_y, double hit_y, double ray_ref_y) {
    const double a = std::fabs(ray_origin_y - pos_ground_y);
    const double g = std::fabs(ray_origin_y - hit_y);
    const double p = std::fabs(ray_origin_y - ray_ref_y);
    return g < p ? a - g : 0.0;
}

}  // namespace orvanta
