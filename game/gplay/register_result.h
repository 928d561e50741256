#pragma once
// Registers the script classes that close a flight: the arrival manager, the
// result sheet, the achievement card, the XP icon, the result box and the
// training instructions.
namespace orvanta {

void register_result_classes();

}  // namespace orvanta
