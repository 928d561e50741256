/*
 * Turns throttle, attitude, flaps and altitude into the plane's speed, lift and turn limits.
 * calc_parameters is one ordered pass over FlightState: altitude gives the top speed, that gives
 * the drag, the net force changes the speed, and the new speed gives the lift. It relies on wl and
 * tw from calc_turn_factors, and calc_roll_rate then reads the speed and speedMax it leaves. The
 * small helpers keep no state.
 */
#include "game/plane/model/flight_forces.h"

#include <cmath>

#include "game/plane/model/flight_attitude.h"
#include "game/plane/model/flight_units.h"

namespace orvanta {

namespace {
constexpr double kDegToRad = 0.01745329;
}

void calc_turn_factors(FlightState& s) {
    s.wl = guarded_div(s.weight, s.wingArea);
    s.tw = guarded_div(s.thrustMax, s.weight);
}

double base_turn_rate_deg(double wl, double tw) {
    // For wl = 400 and tw = 0.5 the radius is (2400 + 100) / 2 = 1250, the full turn takes 25
    // seconds and the rate is 14.4 degrees per second.
    const double radius = (guarded_div(1200.0, tw) + wl / 4.0) / 2.0;
    const double turn_time = radius * 0.02;
    return guarded_div(360.0, turn_time);
}

double turn_speed_factor(double kph, double conerSpeed) {
    double f = 0.8 * guarded_div(kph, conerSpeed) + 0.2;
    // Mirrors the line above the best-turn speed: at 1.5 times that speed f is 1.4 and becomes
    // 0.6.
    if (f > 1.0) f = 2.0 - f;
    return clampd(f, 0.2, 1.0);
}

double stall_speed_at(double alt_feet, double stlSPD) {
    const double v = alt_feet * (2.0 * stlSPD - stlSPD) / 20000.0 + stlSPD;
    return clampd(v, 0.88 * stlSPD, 4.0 * stlSPD);
}

double top_speed_at(double alt_feet, double sMaxLW, double sMaxHI) {
    return clampd(0.05 * alt_feet + sMaxLW, sMaxLW, sMaxHI);
}

double pitch2_from_roll(double roll_radians) {
    double b = roll_radians;
    // Past a quarter turn the bank is measured from inverted flight: 3.0 rad folds to about 0.14,
    // giving about -0.018, while 1.0 rad is cut to 0.7 and gives -0.0875.
    if (b > 1.57) b = 3.141593 - b;
    if (b < -1.57) b = -3.141593 - b;
    b = clampd(b, -0.7, 0.7);
    return -b / 8.0;
}

double roll_curve_at(const FlightCurves& curves, double wingSpan) {
    const double x = wingSpan / 40.0;
    if (curves.Rollcurva) return curves.Rollcurva->sample(static_cast<float>(x));
    return 1.2 - 0.6 * clampd(x, 0.0, 1.0);
}

void calc_parameters(FlightState& s, double sea_level_y, double dt) {
    const glm::vec3 att = attitude_degrees(s.xform);
    const double pitch_deg = att.x;
    const double roll_deg = att.z;

    // 1-2: body tilt and altitude.
    const double c = std::fabs(s.cg_pitch);
    s.alt = feet_from_height(static_cast<double>(s.xform.origin.y) - sea_level_y);
    // 3-5: attitude force (a dive adds force, a climb takes it away), thrust, top speed.
    s.drag = s.weight / 90.0 * pitch_deg;
    s.thrust = s.push * s.thrustMax;
    s.speedMax = top_speed_at(s.alt, s.sMaxLW, s.sMaxHI);
    // 6-8: drag; flaps drag more on the ground and in the first second after lift-off.
    const double k = s.timer_onAir > 1.0 ? 0.005 : 0.008;
    const double flap_drag = 1.0 + s.currentFlap * k;
    // With no flaps and no tilt, drag equals thrustMax when speedKPH reaches speedMax, which is
    // what settles full throttle in level flight at the top speed.
    s.realDrag = guarded_div(s.thrustMax, s.speedMax) * s.speedKPH * flap_drag * (1.0 + c / 40.0);
    // stollSPD still holds the value of the previous pass here, since it is recomputed further
    // down.
    if (s.grounded && s.push < 0.5 && s.speedKPH > 0.0 && s.speedKPH < s.stollSPD) s.realDrag *= 3.0;
    // 9-10: net force and speed.
    s.realThrust = s.thrust - s.realDrag + s.drag - s.turnDrag - s.yawDrag;
    s.acel = guarded_div(s.realThrust, s.weight) * 7.0;
    s.speed += s.acel * dt * 100.0;
    // 11: stall speed by altitude.
    s.stollSPD = stall_speed_at(s.alt, s.stlSPD);
    // 12-15: lift.
    const double b = std::fabs(roll_deg);
    const double flap_lift = 1.0 + s.currentFlap / 3.0 / 100.0;
    double lift = guarded_div(s.weight * s.speed * s.stollSPD, 2400.0 * s.speedMax);
    lift *= (0.2 * s.push + 0.9) * (1.0 - 0.00002125 * s.alt) * flap_lift;
    // The ceiling shrinks with bank: at 60 degrees lift can carry at most 0.667 of the weight. At
    // 180 degrees the factor is still 0.001, so the upper limit does not fall below the lower one.
    s.lift = clampd(lift, 0.0, s.weight * (1.0 - 0.00555 * b));
    // 16: vertical force; a parked plane presses lightly on the ground.
    const bool parked = s.grounded && s.push < 0.5 && s.speedKPH < 5.0;
    s.gravity = glm::vec3(0.0f, static_cast<float>((parked ? -s.weight / 100.0 : -s.weight) + s.lift), 0.0f);
    // 17: side lift along the plane's up axis.
    s.lift2 = b <= 90.0 ? s.lift * b / 90.0 : s.lift;
    // 18: pitch-rate limit.
    const double base = base_turn_rate_deg(s.wl, s.tw);
    s.turnRate = s.speedKPH < 50.0 ? 0.0 : base * kDegToRad * turn_speed_factor(s.speedKPH, s.conerSpeed);
    // 19: heading.
    s.hdg = hdg_from_yaw_degrees(att.y);
}

void calc_roll_rate(FlightState& s, bool mobile) {
    const double q = clampd(guarded_div(s.speed, s.speedMax) / 16.0, 0.1, 1.0);
    // Phones roll slower, except in the December copy.
    const bool slow = mobile && s.variant != FlightVariant::December;
    s.rollRate = clampd(s.rollCurveAtSpan * q, 0.05, slow ? 0.5 : 4.0);
}

}  // namespace orvanta
