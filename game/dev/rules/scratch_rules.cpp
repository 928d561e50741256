/*
 * Formats values as console text and works out the angles, turns and shapes of the scratch nodes.
 * The list, point and readout helpers build on scratch_number, so a change to its format shows in
 * each of them. Most functions here depend on nothing but their arguments; ScratchCalendar and
 * TurnTowards carry state from one step to the next and expect one call per frame with that
 * frame's time.
 */
#include "game/dev/rules/scratch_rules.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace orvanta {

namespace {
constexpr double kDeg = 180.0 / std::numbers::pi;
}  // namespace

std::string scratch_number(double v) {
    // Negative zero compares equal to 0.0, so this replaces it with plain zero; otherwise "%.0f"
    // would print "-0".
    if (v == 0.0) v = 0.0;
    char buf[64];
    // Whole values below 1e15 print in full, so 1234567 stays "1234567" where "%g" would give
    // "1.23457e+06". Other values keep six significant digits: 1234.5678 becomes "1234.57".
    // Infinity fails the size test and NaN the equality test, so both go to "%g".
    if (std::floor(v) == v && std::fabs(v) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string scratch_point(glm::dvec3 p) {
    return "(" + scratch_number(p.x) + ", " + scratch_number(p.y) + ", " + scratch_number(p.z) + ")";
}

std::string scratch_list(const std::vector<int>& v) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + std::to_string(v[i]);
    return out + "]";
}

std::string scratch_list(const std::vector<glm::dvec3>& v) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + scratch_point(v[i]);
    return out + "]";
}

std::optional<std::string> ScratchCalendar::step(double dt) {
    counter += dt;
    if (counter < 1.0) return std::nullopt;
    // The surplus is dropped, so one call moves the date by at most one day: a dt of 2.5 gives one
    // new date and starts again from 0.
    counter = 0;
    date = next_day(date);
    return date_text(date);
}

std::string flight_values_text(const FlightValuesView& v) {
    return v.map_selected + "\n" + "GameManager.route_selected : " + std::to_string(v.route_selected) + "\n" +
           "GameManager.fleetRoutes : " + scratch_list(v.fleetRoutes) + "\n" +
           "GameManager.fleetList : " + scratch_list(v.fleetList) + "\n" + "END : " + v.END + "\n" +
           "START : " + v.START + "\n" + "GameManager.playerinFleet : " + std::to_string(v.playerinFleet) +
           "\n" + "GameManager.plane_selected : " + std::to_string(v.plane_selected) + "\n" +
           "GameManager.arrayIDX  : " + std::to_string(v.arrayIDX) + "\n";
}

std::string input_readout(float left, float right, const std::vector<int>& pads) {
    return scratch_number(left) + scratch_number(right) + scratch_list(pads);
}

std::optional<fonts::Slot> scroll_ladder_next(fonts::Slot slot) {
    switch (slot) {
        case fonts::Pix28:
            return fonts::Pix22;
        case fonts::Pix22:
            return fonts::Pix20;
        case fonts::Pix20:
            return fonts::Pix18;
        case fonts::Pix18:
            return fonts::Pix16;
        default:
            return std::nullopt;
    }
}

double angulo_course(glm::dvec3 p, glm::dvec3 q) {
    const double a = std::atan2(p.z - q.z, p.x - q.x) * kDeg;
    // The two branches differ by a full turn, so they name the same direction. For example a = 135
    // gives 45, a = 0 gives 270 and a = -90 gives 180.
    return a > 90.0 && a < 180.0 ? a - 90.0 : 270.0 + a;
}

std::optional<double> look_at_yaw(glm::dvec3 from, glm::dvec3 to) {
    const double dx = to.x - from.x, dz = to.z - from.z;
    // atan2(0, 0) would return 0 and look like a real heading, so the caller is told that there is
    // none.
    if (dx == 0.0 && dz == 0.0) return std::nullopt;
    // With x as the first argument the angle is measured from +z toward +x: a target straight
    // along +x gives pi / 2.
    return std::atan2(dx, dz);
}

double facing_yaw(glm::dvec3 body, glm::dvec3 target) {
    // A target along +z gives 0, along +x 90 and along -z 180. The result runs from -90 to 270,
    // which ease_yaw has to allow for.
    return 90.0 - std::atan2(target.z - body.z, target.x - body.x) * kDeg;
}

double ease_yaw(double yaw, double facing, double dt) {
    // Avoids the long way round: from yaw -10 to facing 225 the target becomes -135, a turn of
    // -125 instead of 235.
    if (yaw <= 0.0 && facing > 180.0) facing -= 360.0;
    return yaw + (facing - yaw) * dt;
}

glm::dvec3 TurnTowards::step(glm::dvec3 body, glm::dvec3 target, double current_yaw, double dt) {
    // The same heading as facing_yaw, but brought into 0 to 360: a target along +x gives -(180 +
    // 90) = -270, then 90.
    double t = -(std::atan2(body.z - target.z, body.x - target.x) * kDeg + 90.0);
    if (t < 0.0) t += 360.0;
    double p = current_yaw;
    if (p < 0.0) p += 360.0;
    // The rate follows an eighth of the yaw gap and closes half the difference per second. With p
    // = 90, t = 10, rate 0 and dt 0.1 it becomes (10 - 0) * 0.5 * 0.1 = 0.5.
    rate += (std::fabs(p - t) / 8.0 - rate) * 0.5 * dt;
    // Within half a degree the heading holds still, but the rate above keeps shrinking, so the
    // bank fades out instead of snapping to level.
    if (std::fabs(p - t) >= 0.5) {
        // Each half of the circle tests the 180 degree span that does not cross 0. At p = 90, t =
        // 10 lies outside (90, 270), so the turn is to the right and the yaw falls.
        if (p < 180.0) {
            const bool left = p < t && t < p + 180.0;
            turning_yaw += (left ? 1.0 : -1.0) * rate * dt;
            right = !left;
        } else if (p > 180.0) {
            const bool to_right = p - 180.0 < t && t < p;
            turning_yaw += (to_right ? -1.0 : 1.0) * rate * dt;
            right = to_right;
        }
    }
    const double bank = right ? 2.0 * rate : -2.0 * rate;
    return {0.0, turning_yaw, bank};
}

std::vector<glm::vec2> circle_outline(double radius, int resolution) {
    std::vector<glm::vec2> out;
    // The first point is not repeated at the end. A resolution of 4 gives (0, r), (r, 0), (0, -r),
    // (-r, 0); zero or less gives an empty outline.
    for (int k = 0; k < resolution; ++k) {
        const double a = 2.0 * std::numbers::pi * k / resolution;
        out.emplace_back(static_cast<float>(radius * std::sin(a)), static_cast<float>(radius * std::cos(a)));
    }
    return out;
}

std::vector<RibbonVertex> ribbon_strip(glm::vec3 start, glm::vec3 end) {
    const glm::vec3 trail = end - start;
    const float length = std::sqrt(trail.x * trail.x + trail.y * trail.y + trail.z * trail.z);
    // Equal ends would divide by zero; a zero direction puts the whole strip on `start` instead.
    const glm::vec3 dir = length > 0.0f ? trail / length : glm::vec3(0.0f);
    // Turned +90 degrees about +y (right-hand rule): (x, y, z) -> (z, y, -x).
    const glm::vec3 side(dir.z, dir.y, -dir.x);
    std::vector<RibbonVertex> out;
    // Four cross sections bound the three segments. Each adds its -side vertex first, an order the
    // triangle building in testes_MeshInstance::build relies on.
    for (int i = 0; i <= 3; ++i) {
        const float x = static_cast<float>(i) / 3.0f;
        const glm::vec3 at = start + dir * (x * length);
        out.push_back({at - 4.0f * side, {1.0f, x}});
        out.push_back({at + 4.0f * side, {0.0f, x}});
    }
    return out;
}

// Covers 2 * dt of the remaining gap: at dt 0.1 a gap of 10 shrinks to 8. Above dt 0.5 the step
// overshoots the target.
glm::dvec3 lerp_step(glm::dvec3 obj, glm::dvec3 target, double dt) { return obj + (target - obj) * 2.0 * dt; }

}  // namespace orvanta
