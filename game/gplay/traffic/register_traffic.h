#pragma once
// Registers the flight world's traffic manager.
namespace orvanta {
void register_traffic_classes();
}
