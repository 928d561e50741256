#pragma once
// Registers the script classes of the flight scene controller.
namespace orvanta {

void register_flight_scene_classes();

}  // namespace orvanta
