#pragma once
// Registers the scripts of the route flight in the air: the co-pilot, the
// route waypoint triggers and the runway approach points.
namespace orvanta {
void register_route_air_classes();
}
