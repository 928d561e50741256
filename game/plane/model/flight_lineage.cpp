/*
 * Flies the lineage variants of the flight model through one path that branches on s.variant where
 * they differ. lineage_update_begin takes contacts, input, forces and ground handling in that
 * order, turns the plane and returns its movement vector; lineage_update_end then does the ground
 * or air step and the final tidying. Both halves work on the same FlightState, so each step reads
 * what the one before it left there. read_catalog_aircraft fills in the plane's weight, wing,
 * speeds and thrust.
 */
#include "game/plane/model/flight_lineage.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <glm/trigonometric.hpp>

#include "game/data/unloaded_catalogs.h"
#include "game/plane/model/flight_attitude.h"
#include "game/plane/model/flight_forces.h"
#include "game/plane/model/flight_ground.h"
#include "game/plane/model/flight_units.h"
#include "orv/log.h"

namespace orvanta {

namespace {

using A = FlightAction;
using V = FlightVariant;

constexpr double kRadToDeg = 57.29578;

// Worked out fresh from s.speed, because the brakes change that after lineage_parameters has
// stored speedKPH.
double kmh(const FlightState& s) { return kph_from_speed(s.speed); }

// The last member eases the stick's strength; the older ones take it raw.
bool eases_stick(V v) { return v == V::LineageBkp2; }
// The last member's zero band of a fading rate includes its ends.
double fade(V v, double x, double dt) {
    // Half as fast as decay: at dt 0.02 a rate of 0.5 becomes 0.492.
    const bool zero = v == V::LineageBkp2 ? (x >= -0.01 && x <= 0.01) : (x > -0.01 && x < 0.01);
    return zero ? 0.0 : x - 0.8 * x * dt;
}

std::string fmt(const char* f, double v) {
    char buf[64];
    // f must take exactly one double. Text beyond 63 characters is cut off.
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// A number in its shortest plain decimal form ("15", "1.0035").
std::string plain(double v) {
    char buf[64];
    // to_chars writes no closing zero, so the string has to be built from the end pointer it
    // returns.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void set_pitch_deg(FlightState& s, double p) {
    glm::vec3 att = attitude_degrees(s.xform);
    att.x = static_cast<float>(p);
    set_attitude_degrees(s.xform, att);
}

void set_bank_deg(FlightState& s, double b) {
    glm::vec3 att = attitude_degrees(s.xform);
    att.z = static_cast<float>(b);
    set_attitude_degrees(s.xform, att);
}

// One alignment turn toward the ground's normal component: -step about
// the axis when the attitude is the greater, +step when it is the smaller.
// Returns false when they already agree within 0.001.
bool align(FlightState& s, glm::vec3 axis, double attitude, double normal_part, double step) {
    if (std::fabs(attitude - normal_part) <= 0.001) return false;
    turn_local(s.xform, axis, attitude > normal_part ? -step : step);
    return true;
}

void ground_attitude(FlightState& s, double dt) {
    // The snapshot lineage_input took, not the attitude after the turns below, so both bank tests
    // see the same bank and turn the same way.
    const double bank = s.rotAngles.z, pitch = s.rotAngles.x;
    const glm::vec3 n = s.lastContactNormal;
    const double v = kmh(s);
    const bool parked_slow = s.push < 0.5 && v < s.stollSPD;
    const glm::vec3 x_axis{1, 0, 0}, z_axis{0, 0, 1};
    if (s.variant == V::LineageBkp2 || s.variant == V::LineageMexido) {
        // From twice the stall speed on, the ground no longer corrects the attitude.
        if (v >= 2.0 * s.stollSPD) return;
        // The bank turn, and a second, stronger one when slow and idle.
        double g = 0.0;
        if (std::fabs(bank - n.z) > 0.001) {
            g = bank > n.z ? 0.1 * dt : -0.1 * dt;
            turn_local(s.xform, z_axis, -g);
        }
        if (!parked_slow) return;
        // lineage_update_begin turns the plane by these rates after this call, so clearing them
        // keeps a slow, idle plane from being turned by them in this update.
        s.pitch = s.pitch2 = s.roll = 0.0;
        if (!align(s, x_axis, pitch, n.x, 0.1 * dt)) set_pitch_deg(s, 0.0);
        if (std::fabs(bank - n.z) > 0.001) {
            // g still holds the first turn, so this one is twice as large: at dt 0.02 with too
            // much bank, -0.002 is followed by -0.004.
            g += bank > n.z ? 0.1 * dt : -0.1 * dt;
            turn_local(s.xform, z_axis, -g);
        } else {
            set_bank_deg(s, 0.0);
        }
        return;
    }
    // The two older members: one pitch and one bank turn when slow and idle,
    // only the bank turn otherwise below twice the stall speed. The first of
    // the line never sets the attitude to exactly level.
    const bool levels = s.variant == V::LineageBkp;
    if (parked_slow) {
        s.pitch = s.pitch2 = s.roll = 0.0;
        // align stands before the && so that it runs for both members; only the exact levelling
        // depends on levels.
        if (!align(s, x_axis, pitch, n.x, 0.1 * dt) && levels) set_pitch_deg(s, 0.0);
        if (!align(s, z_axis, bank, n.z, 0.1 * dt) && levels) set_bank_deg(s, 0.0);
    } else if (v < 2.0 * s.stollSPD) {
        align(s, z_axis, bank, n.z, 0.1 * dt);
    }
}

}  // namespace

// The members are listed by name, so a variant added to the line has to be added here as well.
bool is_lineage(FlightVariant v) {
    return v == V::LineageBkp2 || v == V::LineageMexido || v == V::LineageBkp || v == V::LineageOriginal;
}

// In km/h, the unit of the speed that lineage_grounded passes beside it.
double lineage_crash_speed(FlightVariant v) { return v == V::LineageBkp2 ? 450.0 : 300.0; }

double lineage_stall_speed(double alt_feet, double stlSPD) {
    // Rises in a straight line to double at 20000 ft: 200 becomes 300 at 10000 ft. The lower limit
    // matters only below the datum, from -2400 ft down.
    const double v = stlSPD + alt_feet * (2.0 * stlSPD - stlSPD) / 20000.0;
    return clampd(v, 0.88 * stlSPD, 2.0 * stlSPD);
}

bool read_catalog_aircraft(FlightState& s, const DataPlanes& planes, const DataEngines& engines, int64_t id) {
    const CatalogPlane* p = planes.find(id);
    if (!p) {
        orv::log_warn("flight model: the aircraft catalog has no plane " + std::to_string(id) +
                      "; flying with the built-in values");
        // Needed on this path too, because the roll step divides up this value and would otherwise
        // not match the built-in span.
        s.rollCurveAtSpan = roll_curve_at(s.curves, s.wingSpan);
        return false;
    }
    s.weight = p->WEIGHT;
    // The upper limit keeps the pitch step in lineage_input positive: its factor is about 0.086 at
    // 88 and would reach 0 at 99.
    s.wingArea = clampd(p->WINGAREA, 0.0, 88.0);
    s.wingSpan = p->WINGSPAN;
    s.sMaxLW = p->SMAXLW;
    s.sMaxHI = p->SMAXHI;
    s.conerSpeed = p->CONERSPEED;
    // stlSPD keeps the catalog value, while stollSPD is worked out again from it and the altitude
    // in every update.
    s.stlSPD = s.stollSPD = p->STOLLSPD;
    s.engineNumer = p->ENGINESNUMBER;
    // An unknown engine still counts as success: thrustMax keeps its value and the function
    // returns true. Only an unknown plane returns false.
    if (const auto thrust = catalog_thrust_max(planes, engines, id))
        s.thrustMax = *thrust;
    else
        orv::log_warn("flight model: the engine catalog has no " + p->POWERPLANT +
                      "; flying with the built-in thrust");
    // Has to come after wingSpan is set.
    s.rollCurveAtSpan = roll_curve_at(s.curves, s.wingSpan);
    return true;
}

void lineage_ground_contact(FlightState& s, const FlightEnv& env) {
    // Without a move the contact list says nothing new, so grounded and the last contact stay as
    // they were.
    if (!env.moved) return;
    if (env.contacts.empty()) {
        s.grounded = false;
        return;
    }
    // Touching anything else neither sets nor clears grounded; only an empty list clears it. The
    // last contact supplies the normal for ground_attitude and the name for the water test.
    for (const FlightContact& c : env.contacts)
        if (c.name == "StaticBody") s.grounded = true;
    s.lastContactName = env.contacts.back().name;
    s.lastContactNormal = env.contacts.back().normal;
}

void lineage_input(FlightState& s, const FlightInputs& in, const FlightEnv& env, double dt) {
    const V v = s.variant;
    // a. Flaps.
    if (env.flight_scene) {
        // Unlike flaps(), this does not look at hydroFail.
        if (in[A::FlapInc].just_pressed) s.currentFlap += 15.0;
        if (in[A::FlapDec].just_pressed) s.currentFlap -= 15.0;
        s.currentFlap = clampd(s.currentFlap, 0.0, 45.0);
    }
    // b. Pitch: "up" lowers the nose, "down" raises it.
    if (env.flight_scene) {
        // Equals (99 - wingArea) / 128, half the factor in pitch_input: an area of 35 gives 0.5.
        const double k = (3.09375 - 0.03125 * s.wingArea) / 4.0;
        if (in.held(A::Up)) {
            const double u = in.strength(A::Up);
            s.zeUP += (u - s.zeUP) * 3.0 * dt;
            // zeUP is kept up to date for every member, but only LineageBkp2 steps by it; the
            // others answer at the raw strength from the first update.
            const double step = k * dt * (eases_stick(v) ? s.zeUP : u);
            if (s.pitch < s.turnRate) s.pitch += step;
            if (s.pitch > s.turnRate) s.pitch -= step;
            if (s.grounded && s.pitch > 0.0) s.pitch = 0.0;
        } else if (in.held(A::Down)) {
            const double d = in.strength(A::Down);
            s.zeDW += (d - s.zeDW) * 3.0 * dt;
            const double step = k * dt * (eases_stick(v) ? s.zeDW : d);
            if (s.pitch < -s.turnRate) s.pitch += step;
            if (s.pitch > -s.turnRate) s.pitch -= step;
            // Set outright, not eased as in pitch_input. Weight 34, area 30, a pitch rate of -0.1
            // and a full pull give 10.
            s.turnDrag = (s.weight / 34.0 * s.wingArea / 0.3) * (-s.pitch) * d;
            if (!s.grounded) {
                // For the older members the target jumps straight to -40 * d, -20 at half a pull;
                // the easing is then left to cg_pitch in lineage_air_step.
                if (eases_stick(v))
                    s.rotaPICTH = clampd(s.rotaPICTH - s.turnRate * kRadToDeg / 3.0 * dt, -40.0 * d, 0.0);
                else
                    s.rotaPICTH = -40.0 * d;
            }
        } else {
            s.turnDrag = 0.0;
            s.pitch = fade(v, s.pitch, dt);
            s.rotaPICTH = 0.0;
        }
    }
    // c. Roll, in the air only, in any scene.
    if (!s.grounded) {
        const double r = s.rollCurveAtSpan / 1.6 * dt;
        if (in.held(A::Left)) {
            const double step = r * in.strength(A::Left);
            if (s.roll > -s.rollRate)
                s.roll -= step;
            else if (s.roll < -s.rollRate)
                s.roll += step;
        } else if (in.held(A::Right)) {
            const double step = r * in.strength(A::Right);
            if (s.roll > s.rollRate) s.roll -= step;
            if (s.roll < s.rollRate) s.roll += step;
        } else {
            s.roll = fade(v, s.roll, dt);
        }
    }
    // d. Throttle; an analogue throttle axis overrides the two keys.
    if (env.flight_scene) {
        if (in.held(A::PushUp)) s.push += 0.3 * dt;
        if (in.held(A::PushDown)) s.push -= 0.3 * dt;
        if (in.held(A::Push) || in.held(A::PushDw))
            s.push = 0.5 * (in.strength(A::Push) - in.strength(A::PushDw)) + 0.5;
    }
    // e. The bank's turn, half the live model's.
    s.rotAngles = attitude_radians(s.xform);
    s.pitch2 = pitch2_from_roll(s.rotAngles.z) / 2.0;
    // f. Limits, with the rate limits of the previous update.
    s.roll = clampd(s.roll, -s.rollRate, s.rollRate);
    // turnRate is 0 below 50 km/h, so this also holds the pitch rate of a slow plane at 0.
    s.pitch = clampd(s.pitch, -s.turnRate, s.turnRate);
    s.push = clampd(s.push, 0.0, 1.0);
}

LineageFactors lineage_parameters(FlightState& s, double datum_y, double dt) {
    LineageFactors f;
    const glm::vec3 att = attitude_degrees(s.xform);
    const double c = std::fabs(s.cg_pitch);
    s.alt = feet_from_height(static_cast<double>(s.xform.origin.y) - datum_y);
    // Signed, and added to the thrust below: 45 degrees nose down pushes forward with half the
    // weight, and nose up holds the plane back.
    s.drag = s.weight / 90.0 * att.x;
    s.thrust = s.push * s.thrustMax;
    s.speedMax = top_speed_at(s.alt, s.sMaxLW, s.sMaxHI);
    // Flaps at 45 multiply the drag by 1.45 on the ground and by 1.225 after more than a second in
    // the air.
    f.flp_drag_fx = 1.0 + s.currentFlap * (s.timer_onAir > 1.0 ? 0.005 : 0.01);
    const double tilt_drag = s.variant == V::LineageOriginal ? 1.0 : 1.0 + c / 40.0;
    const double v = kmh(s);
    // Scaled so that at speedMax, with flaps in and the body level, drag equals thrustMax; full
    // throttle in level flight therefore settles at speedMax.
    s.realDrag = guarded_div(s.thrustMax, s.speedMax) * v * f.flp_drag_fx * tilt_drag;
    if (s.grounded && s.push < 0.5 && v > 0.0 && v < s.stollSPD) s.realDrag *= 3.0;
    s.realThrust = s.thrust - s.realDrag + s.drag - s.turnDrag;
    s.acel = guarded_div(s.realThrust, s.weight) * 7.0;
    s.speed += s.acel * dt * 100.0;
    s.speedKPH = kmh(s);
    s.speedKNT = knots_from_kph(s.speedKPH);

    f.flp_stll_fx = 1.0 - 0.0035 * s.currentFlap;
    // Starts from stlSPD, not from the last stollSPD, so the rise with altitude does not pile up
    // from update to update.
    s.stollSPD = lineage_stall_speed(s.alt, s.stlSPD);
    // Flaps help more with power: at 45 the factor is 1.1575 at full throttle and 1.0525 at idle.
    f.flp_lift_fx = 1.0 + guarded_div(1.0 - f.flp_stll_fx, 3.0 - 2.0 * s.push);
    const double bnk = std::fabs(att.z);
    double lift = guarded_div(guarded_div(s.weight, s.speedMax), guarded_div(2400.0, s.stollSPD)) * s.speed;
    lift *= (0.2 * s.push + 0.8) * (1.0 - 0.00002125 * s.alt) * f.flp_lift_fx;
    // Lift never exceeds the weight. The cap falls with bank to about half the weight at 90
    // degrees and almost nothing upside down.
    s.lift = clampd(lift, 0.0, s.weight * (1.0 - 0.00555 * bnk));
    // A parked plane presses lightly on the ground (the Bkp member ten times harder).
    double weight_down = s.weight;
    if (s.grounded && s.push < 0.5 && s.speedKPH < 5.0)
        weight_down /= s.variant == V::LineageBkp ? 10.0 : 100.0;
    s.gravity = glm::vec3(0.0f, static_cast<float>(-weight_down + s.lift), 0.0f);
    // 0.0111 is 1/90: a bank of 45 degrees gives half the lift and 90 all of it.
    // lineage_update_begin moves the plane along its own up axis by this.
    s.lift2 = bnk <= 90.0 ? s.lift * bnk * 0.011111111 : s.lift;
    const double base = base_turn_rate_deg(s.wl, s.tw);
    // The base rate is in degrees and is stored in radians, as the pitch limit needs it.
    s.turnRate = s.speedKPH < 50.0 ? 0.0 : base * 0.01745329 * turn_speed_factor(s.speedKPH, s.conerSpeed);
    s.hdg = hdg_from_yaw_degrees(att.y);
    return f;
}

void lineage_grounded(FlightState& s, const FlightInputs& in, double dt, FlightEvents& ev) {
    // a. Brakes.
    if (s.grounded) {
        const double v = kmh(s);
        // Brakes act only between 0.1 and 128 km/h; from 128 up, neither branch touches rotaBRK.
        if (v > 0.1 && v < 128.0) {
            if (in.held(A::Brake)) {
                s.speed -= 500.0 * dt;
                s.rotaBRK = 1.2;
            } else if (in[A::Brake].just_released) {
                s.rotaBRK = 0.0;
            }
        } else if (v <= 0.1) {
            s.rotaBRK = 0.0;
        }
    }
    // b. Nose wheel: "left" steers at the full rate whatever its strength.
    if (s.grounded && kmh(s) > 5.0) {
        if (in.held(A::Right)) s.rotaR += 0.004 * dt * in.strength(A::Right);
        if (in.held(A::Left)) s.rotaR -= 0.004 * dt;
        if (in[A::Left].just_released && s.rotaR < -0.001) s.rotaR += 0.001 * dt;
        // The wheel centres itself even while a key is held, so a full Right press nets 0.003 a
        // second once past the small band. The band keeps it from swinging about 0.
        if (s.rotaR > 0.0001)
            s.rotaR -= 0.001 * dt;
        else if (s.rotaR < -0.0001)
            s.rotaR += 0.001 * dt;
    }
    // c. Ground attitude, d. levelling of a slow plane (the two last members).
    if (s.grounded) ground_attitude(s, dt);
    const bool levels_slow = s.variant == V::LineageBkp2 || s.variant == V::LineageMexido;
    // Overrides whatever ground_attitude just turned: only the heading survives. The attitude is
    // read again below, so the crash tests see these two members level under 60 km/h.
    if (s.grounded && levels_slow && kmh(s) < 60.0) {
        glm::vec3 att = attitude_degrees(s.xform);
        att.x = att.z = 0.0f;
        set_attitude_degrees(s.xform, att);
    }
    // e. Crash tests, each a call of its own.
    const glm::vec3 att = attitude_degrees(s.xform);
    const GroundCrash c =
        ground_crash_tests(s.grounded, kmh(s), att.x, att.z, lineage_crash_speed(s.variant));
    const bool water = is_water(s.lastContactName);
    for (int i = 0; i < c.count(); ++i) calldestruct(s, water, ev);
}

void lineage_ground_step(FlightState& s, double dt) {
    s.rotaR = clampd(s.rotaR, -0.02, 0.02);
    // rr trails the wheel, so the plane swings into a turn gradually. It is a turn per update, not
    // per second.
    if (std::fabs(s.rr - s.rotaR) > 0.0001) s.rr += (s.rotaR - s.rr) * dt;
    turn_local(s.xform, {0, 1, 0}, -s.rr);
    s.cg_roll = -600.0 * s.rotaR;
    // Every ground step restarts the count that lineage_air_step uses to allow a stall and
    // lineage_parameters uses for flap drag.
    s.timer_onAir = 0.0;
    brake_dip(s, dt);
}

void lineage_stall_step(FlightState& s, double dt) {
    s.timerstall += dt;
    // From 0, angleSPD climbs for three seconds to about 0.03 and falls back to about 0 by the
    // sixth, so the drop swells and then dies away.
    if (s.timerstall < 3.0)
        s.angleSPD += 0.01 * dt;
    else if (s.timerstall < 6.0)
        s.angleSPD -= 0.01 * dt;
    // Per update, not scaled by dt: the nose drops toward 70 degrees down and the wings level.
    glm::vec3 att = attitude_degrees(s.xform);
    // The step shrinks as the nose nears 70: at an angleSPD of 0.03 a level nose drops 0.3
    // degrees, one at 35 only 0.15.
    if (att.x < 70.0f) att.x += static_cast<float>((70.0 - att.x) / 7.0 * s.angleSPD);
    if (att.z > 0.5f)
        att.z -= static_cast<float>(att.z / 7.0 * s.angleSPD);
    else if (att.z < -0.5f)
        att.z += static_cast<float>(-att.z / 7.0 * s.angleSPD);
    set_attitude_degrees(s.xform, att);
    // All three are reset so that the next stall starts from 0. If the plane is still below
    // stollSPD, the next air step starts one at once.
    if (s.timerstall >= 6.0) {
        s.callStall = false;
        s.angleSPD = 0.0;
        s.timerstall = 0.0;
    }
}

void lineage_air_step(FlightState& s, const FlightInputs& in, const FlightEnv& env, double dt) {
    // The last member leaves the turbulence out while the co-pilot flies.
    if (s.variant != V::LineageBkp2 || !env.CoPilot_Mode) turbulence(s, dt);
    s.timer_onAir += dt;
    // The five seconds let a plane lift off below its stall speed without stalling. Once callStall
    // is set, the stall runs its full course even if the speed recovers.
    if (s.timer_onAir > 5.0) {
        if (kmh(s) < s.stollSPD) s.callStall = true;
        if (s.callStall) lineage_stall_step(s, dt);
    }
    if (s.rotaR > 0.0001)
        s.rotaR -= 0.001 * dt;
    else if (s.rotaR < -0.0001)
        s.rotaR += 0.001 * dt;
    // These belong to the ground: cleared here, the next landing starts without brake dip or
    // leftover swing.
    s.rotaBRK = 0.0;
    s.rr = 0.0;
    s.cg_roll = -600.0 * s.rotaR;
    // Body pitch: the visible body noses up while "down" is held and flows
    // back when it is let go; the plane itself does not follow. The first of
    // the line has none.
    if (s.variant == V::LineageOriginal) return;
    s.rotaPICTH = clampd(s.rotaPICTH, -40.0, 0.0);
    if (std::fabs(s.cg_pitch - s.rotaPICTH) > 0.001) {
        const double e = s.cg_pitch - s.rotaPICTH;
        // Returning closes a quarter of the gap per second, while nosing up runs at a steady 7
        // degrees a second for a full pull, about 5.7 seconds to -40.
        const double step = s.cg_pitch < s.rotaPICTH ? -e / 4.0 * dt : -7.0 * dt * in.strength(A::Down);
        // The same step goes into all three values so that the moving parts and effects stay in
        // line with the body.
        s.cg_pitch += step;
        s.moveParts_pitch += step;
        s.fx_pitch += step;
    }
}

std::string lineage_values_text(const FlightState& s) {
    // Takes the speed from kmh, not speedKNT, so the text includes braking done in this update.
    return "acel :" + fmt("%2.1f", s.acel) + " m/s\n" + "Speed :" + fmt("%3.0f", knots_from_kph(kmh(s))) +
           " Kts\n" + "RPM :" + fmt("%3.0f", s.push * 100.0) + "%\n" + "Alt :" + fmt("%5.2f", s.alt) +
           "ft\n" + "Turn Rate :" + fmt("%5.2f", s.turnRate * kRadToDeg) + " Deg/s\n" +
           "HDG :" + fmt("%5.2f", s.hdg) + "Deg\n";
}

std::string lineage_debug_text(const FlightState& s, const LineageFactors& f) {
    return "FLAP : " + plain(s.currentFlap) + "\nflp_lift_fx : " + plain(f.flp_lift_fx) +
           "\nstollSPD : " + plain(s.stollSPD) + "\nlift : " + plain(s.lift) +
           "\nflp_drag_fx : " + plain(f.flp_drag_fx) + "\nrealDrag : " + plain(s.realDrag);
}

glm::vec3 lineage_update_begin(FlightState& s, const FlightInputs& in, FlightEnv& env, double dt,
                               FlightEvents& ev) {
    lineage_ground_contact(s, env);
    // Input goes before the forces because push and turnDrag feed this update's thrust.
    lineage_input(s, in, env, dt);
    const LineageFactors f = lineage_parameters(s, env.sea_level_y, dt);
    if (env.flight_scene) {
        ev.debug_text = lineage_debug_text(s, f);
        ev.has_debug_text = true;
    }
    lineage_grounded(s, in, dt, ev);
    calc_roll_rate(s, false);
    if (env.has_hud) {
        ev.hud.data = lineage_values_text(s);
        ev.has_hud_text = true;
    }
    turn_local(s.xform, {1, 0, 0}, s.pitch * dt);
    // pitch2 turns the plane twice, about its own up axis and about the world's vertical; with the
    // wings level the two add up to 1.4 * pitch2.
    turn_local(s.xform, {0, 1, 0}, s.pitch2 * dt * 0.8);
    turn_world(s.xform, {0, 1, 0}, s.pitch2 * dt * 0.6);
    turn_local(s.xform, {0, 0, 1}, s.roll * dt);
    // The axes are read after the turns, so the plane moves along its new heading. gravity.y
    // already contains the lift and is 0 when lift equals weight.
    return forward_axis(s.xform) * static_cast<float>(s.speed / 15.0 * dt * s.GPAjuste) +
           up_axis(s.xform) * static_cast<float>(s.lift2 / 30.0 * dt) +
           glm::vec3(0.0f, static_cast<float>(s.gravity.y / 30.0 * dt), 0.0f);
}

void lineage_update_end(FlightState& s, const FlightInputs& in, const FlightEnv& env, double dt) {
    if (s.grounded)
        lineage_ground_step(s, dt);
    else
        lineage_air_step(s, in, env, dt);
    // The brakes may have changed s.speed since lineage_parameters stored these two.
    s.speedKPH = kmh(s);
    s.speedKNT = knots_from_kph(s.speedKPH);
    parking_hold(s);
    // Comes last, after the steps that turn the plane.
    tidy_basis(s.xform);
}

}  // namespace orvanta
