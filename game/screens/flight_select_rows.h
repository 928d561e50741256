#pragma once
// The route list of the flight selection: the figures of one row, and copies
// of the layout's template row (the list holds one row per fleet airliner).
#include <memory>
#include <string>

#include "game/data/routes.h"
#include "orv/node.h"
#include "orv/value.h"

namespace orvanta::flight_select {

// What one row shows.
struct RouteRow {
    std::string thumb;   // aircraft folder's side view
    std::string prefix;  // registration
    std::string route;   // "<START> --> <END>"
    std::string dist;    // "<km> km"
    std::string cond;    // "<percent>%"
};

// The side view of the aircraft folder `plane_name` painted in the livery of
// airline `livery` (1 to 7, "thumb/SView_<livery>.png"); any other number,
// as for a private plane in its own paint, gives the plain "thumb/SView.png".
std::string side_view_path(const std::string& plane_name, int livery);

// The livery a plane flies in for the career in `data` (the save): the
// airline's "company_ID" for an airliner, 0 for a private plane or when the
// save holds no valid airline.
int livery_for(const orv::Value& data, bool is_private);

// The row of a fleet slot flying `route` (null for a route outside the list:
// empty route and distance). `plane_name` names the aircraft folder; its
// thumbnail is drawn in `livery` (see side_view_path).
RouteRow route_row(const Route* route, double km, const std::string& plane_name, const orv::Value& prefix,
                   double engine, double avionics, double hydraulics, int livery = 0);

// A fresh copy of the node at `node_path` (names joined by "/", from the
// scene's root) of the scene file at `scene_path`, as the layout defines it.
// nullptr (logged) when the scene or the node is missing.
std::unique_ptr<orv::Node> copy_layout_node(const std::string& scene_path, const std::string& node_path);

}  // namespace orvanta::flight_select
