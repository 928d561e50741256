#pragma once
// Registers the scripts of the route flight in the air: the route waypoint
// triggers and the runway approach points, with the co-pilot they steer.
namespace orvanta {
void register_route_air_classes();
}
