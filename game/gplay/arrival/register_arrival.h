#pragma once
// Registers the script classes of the end of a flight, in two groups.
namespace orvanta {

// The destination's gate (Chegada, GatesFinal, Trail, ResultAnim) with the
// cockpit instruments its approach reads.
void register_arrival_classes();

// What closes a flight: the arrival manager, the result sheet, the
// achievement card, the XP icon, the loading curtain, and the result box and
// training instructions of the panels they open.
void register_result_classes();

}  // namespace orvanta
