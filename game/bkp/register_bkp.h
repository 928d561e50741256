#pragma once
// The superseded copies kept beside their live counterparts: earlier flight
// models, the older co-pilot, waypoint trigger, hangar and start screen.
// Nothing on the career road names them; the developer scenes and switches
// of orvanta-dev do.
namespace orvanta {

// Registers them; the live classes they derive from must be registered first.
void register_bkp_classes();

}  // namespace orvanta
