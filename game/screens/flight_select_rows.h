#pragma once
// The route list of the flight selection: the figures of one row, and copies
// of the layout's template row (the list holds one row per fleet airliner).
#include <memory>
#include <string>

#include "orv/node.h"
#include "orv/value.h"

#include "game/data/routes.h"

namespace orvanta::flight_select {

// What one row shows.
struct RouteRow {
    std::string thumb;   // aircraft folder's side view
    std::string prefix;  // registration
    std::string route;   // "<START> --> <END>"
    std::string dist;    // "<km> km"
    std::string cond;    // "<percent>%"
};

// The row of a fleet slot flying `route` (null for a route outside the list:
// empty route and distance). `plane_name` names the aircraft folder.
RouteRow route_row(const Route* route, double km, const std::string& plane_name, const orv::Value& prefix,
                   double engine, double avionics, double hydraulics);

// A fresh copy of the node at `node_path` (names joined by "/", from the
// scene's root) of the scene file at `scene_path`, as the layout defines it.
// nullptr (logged) when the scene or the node is missing.
std::unique_ptr<orv::Node> copy_layout_node(const std::string& scene_path, const std::string& node_path);

}  // namespace orvanta::flight_select
