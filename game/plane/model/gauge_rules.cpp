/*
 * Turns flight values into needle angles and into yes/no rules for arrival and approach. The free
 * functions keep no state, while GateClock and TrailPulse carry timers between calls and advance
 * by the dt they are given.
 */
#include "game/plane/model/gauge_rules.h"

#include <algorithm>
#include <cmath>

namespace orvanta::gauges {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

double compass_bearing(glm::dvec2 p1, glm::dvec2 p2) {
    const double a = std::atan2(p1.y - p2.y, p1.x - p2.x) * 180.0 / kPi;
    // atan2 spans -180 to 180, so the two cases wrap the result into 0 up to 360: 90 becomes 0,
    // and 0 becomes 270.
    return a >= 90.0 ? a - 90.0 : a + 270.0;
}

double knots(double speed) { return speed / 100.0 * 3.6 * 0.539; }

NeedleAngles needle_angles(const GaugeInputs& in) {
    NeedleAngles n;
    n.engine = in.push * -230.0;
    if (in.avionicsFail) return n;  // the avionics needles fall to 0
    n.compass = in.hdg;
    n.horizon_roll = in.roll_deg;
    n.horizon_shift = in.pitch_rad * 2.0 / 1.570796;
    n.airspeed = -knots(in.speed) * 180.0 / 400.0;
    // At 500 ft the fast needle stands at -180 and the slow one at -18.
    n.alt_fast = -in.alt * 180.0 / 5000.0 * 10.0;
    n.alt_slow = -in.alt * 180.0 / 5000.0;
    return n;
}

double climb_needle(double alt_now, double alt_at_reading) {
    return std::clamp(-(alt_now - alt_at_reading) * 180.0 / 100.0, -180.0, 180.0);
}

std::optional<double> flap_needle(double currentFlap) {
    // The match is exact, so a setting between marks, such as 20, gives no angle.
    for (double mark : {0.0, 15.0, 30.0, 45.0})
        if (currentFlap == mark) return -mark;
    return std::nullopt;
}

bool route_arrived(bool near, bool on_runway, double kt) { return near && on_runway && kt < 60.0; }
bool near_destination(double adf_km) { return adf_km > 0.0 && adf_km < 5.0; }
bool cargo_arrived(double adf_km, double timer_onAir) { return adf_km < 8.0 && timer_onAir < 1.0; }
bool approach_window(double adf_km) { return adf_km > 0.0 && adf_km < 20.0; }
bool approach_allowed(bool canCall2, int currentWP, int route_points) {
    // With 5 route points the approach opens from currentWP 3.
    return canCall2 && currentWP >= route_points - 2;
}

GateClock::Step GateClock::step(double dt, bool training, double speedKPH) {
    Step s;
    if (!done) {
        if (counter) timer += dt;
        if (timer > 4.0) {
            s.grant = !training;
            s.remove = true;
            done = true;
        }
        // Braking holds from 3 s on, also in the step that ends the gate.
        if (!training && timer > 3.0) s.brake = speedKPH > 0.1;
    }
    // Blinking does not depend on done, so it goes on after the gate has ended.
    if (blink) {
        timerBlink += dt;
        if (timerBlink > interval) {
            s.flip_marker = true;
            timerBlink = 0;
        }
    }
    return s;
}

void TrailPulse::step(double dt) {
    // Between the two limits the direction is kept. Alpha climbs twice as fast as it falls and can
    // pass a limit by one step before turning.
    if (alpha > 1.0) rising = false;
    if (alpha < 0.1) rising = true;
    alpha += rising ? 2.0 * dt : -1.0 * dt;
}

}  // namespace orvanta::gauges
