#pragma once
// Registers the script classes of the cockpit instruments and of the
// destination's gate: GAUGES, ADFUI, PointerCPRot, Chegada, GatesFinal, Trail.
namespace orvanta {

void register_arrival_classes();

}  // namespace orvanta
