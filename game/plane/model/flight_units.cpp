/*
 * Stateless conversions from internal flight values to displayed units, with a guarded division
 * and a limiter for the model's arithmetic.
 */
#include "game/plane/model/flight_units.h"

#include <cmath>

namespace orvanta {

double kph_from_speed(double speed) { return speed / 100.0 * 3.6; }
double knots_from_kph(double kph) { return kph * 0.539; }
double feet_from_height(double height_above_sea) { return height_above_sea * 3.28 / 2.0 * 15.0; }
double hdg_from_yaw_degrees(double yaw_degrees) { return 180.0 - yaw_degrees; }

double displayed_heading(double hdg) {
    const double q = hdg / 360.0;
    // trunc keeps the sign, so 450 gives 0.25 and shows 90, while -90 gives -0.25 and shows 270.
    const double f = q - std::trunc(q);
    return hdg > 0 ? f * 360.0 : 360.0 + f * 360.0;
}

double ground_km(glm::vec2 a, glm::vec2 b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dz = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dz * dz) * 15.0 / 1000.0;
}

double miles_from_km(double km) { return km * 0.62; }

double guarded_div(double num, double den) {
    if (den == 0.0) return 0.0;
    const double r = num / den;
    // Also catches NaN operands and a tiny divisor that overflows the quotient.
    return std::isfinite(r) ? r : 0.0;
}

double clampd(double x, double lo, double hi) { return x < lo ? lo : (x > hi ? hi : x); }

}  // namespace orvanta
