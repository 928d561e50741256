/*
 * Turns a launch request made of plain strings into the GameManager state that a flight scene
 * starts from. prepare_flight checks the map, the mode, the plane and the route in turn and writes
 * to GameManager only after the last check, so a refused launch leaves the earlier selection
 * untouched. The mode is resolved before the route because the default route depends on the
 * training flag.
 */
#include "game/gplay/scene/flight_scene_launch.h"

#include <charconv>

#include "game/data/game_manager.h"
#include "game/data/scene_paths.h"
#include "game/gplay/scene/rules/flight_scene_rules.h"
#include "game/managers/world_maps.h"
#include "orv/log.h"

namespace orvanta {

namespace {

// The aircraft ID named by `plane`: digits are an ID, anything else a NAME. -1 when unknown.
int plane_id(const GameManager& gm, const std::string& plane) {
    int id = -1;
    // The whole string must parse to count as an ID: "12" is compared with ID, while "A319" and
    // "12b" leave characters unread and are compared with NAME.
    auto [end, ec] = std::from_chars(plane.data(), plane.data() + plane.size(), id);
    const bool digits = ec == std::errc() && end == plane.data() + plane.size();
    for (const orv::Value& rec : gm.dataGD_objects) {
        if (!rec.is_object() || !rec.contains("plane")) continue;
        const orv::Value& p = rec["plane"];
        if (!p.is_object() || !p.contains("ID") || !p["ID"].is_number_integer()) continue;
        const int rid = p["ID"].get<int>();
        if (digits ? rid == id : (p.contains("NAME") && p["NAME"] == plane)) return rid;
    }
    return -1;
}

}  // namespace

std::string flight_scene_path(const std::string& map) { return scenes::flight_scene(map); }

bool prepare_flight(GameManager& gm, const FlightLaunch& launch, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!find_world_map(launch.map)) return fail("unknown map '" + launch.map + "'");
    FlightModeFlags flags;
    if (!flags_for_mode(launch.mode, flags)) return fail("unknown mode '" + launch.mode + "'");
    const int id = plane_id(gm, launch.plane);
    if (id < 0) return fail("unknown plane '" + launch.plane + "'");

    int route = launch.route;
    const auto& routes = gm.routes();
    if (route < 0) {
        // The training flight flies route 0; any other the map's first route.
        route = 0;
        // When the map has no route of its own, route stays 0 and the mismatch warning below
        // reports it.
        if (!flags.trainingSession) {
            for (size_t i = 0; i < routes.size(); ++i)
                if (routes[i].MAP == launch.map) {
                    route = static_cast<int>(i);
                    break;
                }
        }
    }
    // This also refuses an empty route table, where even route 0 is out of range, so the
    // subscripts below are valid.
    if (route >= static_cast<int>(routes.size())) return fail("no route " + std::to_string(route));
    if (routes[static_cast<size_t>(route)].MAP != launch.map)
        orv::log_warn("flight: route " + std::to_string(route) + " belongs to " +
                      routes[static_cast<size_t>(route)].MAP + ", not " + launch.map);

    gm.freeFlightMode = flags.freeFlightMode;
    gm.followPathMode = flags.followPathMode;
    gm.fireFightMode = flags.fireFightMode;
    gm.cargo = flags.cargo;
    gm.trainingSession = flags.trainingSession;
    gm.plane_selected = id;
    gm.route_selected = route;
    gm.map_selected = launch.map;
    return true;
}

}  // namespace orvanta
