#pragma once
// Registers the script classes of the in-flight map and its drag camera.
namespace orvanta {

void register_map_classes();

}  // namespace orvanta
