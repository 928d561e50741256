#pragma once
// Registers the script classes of the end of a flight: the destination's gate
// (Chegada, GatesFinal, Trail, ResultAnim) with the cockpit instruments its
// approach reads, the arrival manager, the result sheet, the achievement card,
// the XP icon and the loading curtain.
namespace orvanta {

void register_arrival_classes();

}  // namespace orvanta
