/*
 * Turns mode flags and names, circuit numbers, plane positions and crash points into the values a
 * flight scene acts on. The functions keep no state between calls: randomness comes in through the
 * RandomReal argument, and an empty one gives fixed results. flags_for_mode and the crash wear
 * functions write through their arguments, and only once the input has passed its checks.
 */
#include "game/gplay/scene/rules/flight_scene_rules.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "game/data/fleet.h"

namespace orvanta {

FlightKind flight_kind(const FlightModeFlags& f) {
    // trainingSession counts only with freeFlightMode off, and the three flags below only with it
    // on.
    if (!f.freeFlightMode) return f.trainingSession ? FlightKind::Training : FlightKind::Route;
    if (f.followPathMode) return FlightKind::FollowPath;
    if (f.fireFightMode) return FlightKind::FireFight;
    if (f.cargo) return FlightKind::Cargo;
    return FlightKind::Free;
}

bool flags_for_mode(std::string_view name, FlightModeFlags& out) {
    // Built apart from out, so success replaces every flag of an earlier mode and an unknown name
    // leaves out as it was.
    FlightModeFlags f;
    f.freeFlightMode = true;
    if (name == "route") {
        f.freeFlightMode = false;
    } else if (name == "training") {
        f.freeFlightMode = false;
        f.trainingSession = true;
    } else if (name == "followpath") {
        f.followPathMode = true;
    } else if (name == "fire") {
        f.fireFightMode = true;
    } else if (name == "cargo") {
        f.cargo = true;
    } else if (name != "free") {
        return false;
    }
    out = f;
    return true;
}

int next_circuit(int stored, int circuit_count) {
    const int next = stored + 1;
    // With 5 circuits, a stored 4 gives 5 and a stored 5 gives 1. A count of 0 gives 1 as well,
    // and next < 1 catches a negative stored number.
    return next > circuit_count || next < 1 ? 1 : next;
}

CargoDraw draw_cargo(const RandomReal& random) {
    static constexpr std::array<int, 5> kRunways = {175, 348, 272, 222, 425};
    CargoDraw d;
    int pick = random ? static_cast<int>(std::floor(random(0.0, 5.0))) : 0;
    // A draw of exactly 5.0 would index past the table, so it falls back to the first runway, 175.
    if (pick < 0 || pick > 4) pick = 0;
    d.runway = kRunways[static_cast<size_t>(pick)];
    // Rounding can reach 90 but never 100, so the fraction keeps two digits: runway 348 with a
    // draw of 47.3 gives "348.47".
    const long fraction = random ? std::lround(random(10.0, 90.0)) : 10;
    d.beacon_text = std::to_string(d.runway) + "." + std::to_string(fraction);
    return d;
}

double cargo_runway_heading(double yaw_degrees) { return 180.0 - yaw_degrees; }

glm::vec3 passby_spot(glm::vec3 p, glm::vec3 plane_z_axis, const RandomReal& random) {
    // Without a random source each draw returns its lower bound, so the box point is (x - 4, y, z
    // - 4).
    auto draw = [&](double from, double to) { return static_cast<float>(random ? random(from, to) : from); };
    const glm::vec3 near{draw(p.x - 4.0, p.x + 4.0), draw(p.y, p.y + 4.0), draw(p.z - 4.0, p.z + 4.0)};
    return near + 600.0f * plane_z_axis;
}

bool needs_origin_shift(glm::vec3 focus_world_position, double threshold) {
    return glm::length(focus_world_position) > threshold;
}

MapIcon map_icon_for(glm::vec3 position_in_world, float yaw_degrees) {
    // A plane at x 2000, z -500 with yaw 30 gets its icon at (20, -5), turned 150 degrees.
    return {{position_in_world.x * 0.01f, position_in_world.z * 0.01f}, 180.0f - yaw_degrees};
}

int copilot_message_number(std::string_view type) {
    struct Entry {
        std::string_view type;
        int number;
    };
    static constexpr Entry kTable[] = {{"pass_copilot", 1}, {"pass_pilot", 2},   {"cant", 3},
                                       {"adfNotFound", 4},  {"aproaching20", 6}, {"atcOFF", 7},
                                       {"atcON", 8}};
    for (const Entry& e : kTable)
        if (e.type == type) return e.number;
    return 0;
}

std::string whole_number_text(double value) {
    // llround has no defined result for infinity or NaN.
    if (!std::isfinite(value)) return "0";
    return std::to_string(std::llround(value));
}

bool apply_crash_wear(orv::Value& data, const std::vector<int>& fleet_list, int in_fleet, double points) {
    // in_fleet is a position in the list, not a slot: with the list {4, 7}, position 1 wears slot
    // 7.
    if (in_fleet < 0 || static_cast<size_t>(in_fleet) >= fleet_list.size()) return false;
    return apply_crash_wear_to_slot(data, fleet_list[static_cast<size_t>(in_fleet)], points);
}

bool apply_crash_wear_to_slot(orv::Value& data, int slot, double points) {
    if (slot < 0 || !data.is_object()) return false;
    Fleet fleet(data);
    // All conditions are looked up before the first is changed, so a short list can't leave a
    // plane partly worn. The loop below relies on this when it dereferences each entry.
    for (PlaneSystem system : kPlaneSystems)
        if (!fleet.condition(slot, system)) return false;
    for (PlaneSystem system : kPlaneSystems) {
        orv::Value& v = *fleet.entry_mut(condition_key(system), slot);
        // Whole percentages stay whole numbers in the save.
        if (v.is_number_integer() && points == std::floor(points))
            v = v.get<int64_t>() - static_cast<int64_t>(points);
        else
            v = v.get<double>() - points;
    }
    return true;
}

CamView next_cam_view(CamView current) {
    switch (current) {
        case CamView::Cockpit:
            return CamView::Outside;
        case CamView::Outside:
            return CamView::FlyBy;
        case CamView::FlyBy:
            return CamView::Cockpit;
        case CamView::None:
            break;
    }
    // None stays None, so the cycle can't be entered from it.
    return CamView::None;
}

}  // namespace orvanta
