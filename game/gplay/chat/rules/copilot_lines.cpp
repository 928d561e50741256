/*
 * Turns keyword lines into reports using only the values passed in, so the same report gives the
 * same text.
 */
#include "game/gplay/chat/rules/copilot_lines.h"

#include <cmath>

namespace orvanta {

std::string distance_line(double adf_km) {
    double miles = std::round(adf_km * 0.62);
    // Clamped before the cast, since converting NaN or an oversized double to an integer is
    // undefined. 100 km gives 62 miles; a negative or non-finite distance gives 0.
    if (!std::isfinite(miles) || miles < 0.0) miles = 0.0;
    if (miles > 1e9) miles = 1e9;
    return "Sure, we are " + std::to_string(static_cast<long long>(miles)) + " miles from the destination.";
}

std::string condition_line(const CopilotReport& r) {
    // Exactly 80 still counts as good.
    if (r.engine < kConditionGood || r.avionics < kConditionGood || r.hydraulics < kConditionGood)
        return "It's not looking good sir...";
    return "The Condition is good Cap, we shouln't have any problem. ";
}

std::string condition_specific_line(const CopilotReport& r) {
    std::string line = "Not a single problem at Hidraulics, Engine or Avionics Sir.";
    // Later tests overwrite earlier ones, so avionics outrank the engine and the engine outranks
    // hydraulics: with hydraulics at 50 and avionics at 70, the instruments are named.
    if (r.hydraulics < kConditionGood) line = "A problem is showing up at Hidraulics...";
    if (r.engine < kConditionGood) line = "The Engine is sounding terrible, let's hope is gonna hold.";
    if (r.avionics < kConditionGood) line = "Instruments are glitching like crazy...";
    return line;
}

std::optional<ComputedLine> copilot_line(std::string_view line, const CopilotReport& r) {
    if (line == kCheckDistance) return ComputedLine{distance_line(r.adf_km), false};
    if (line == kCheckCondition) return ComputedLine{condition_line(r), false};
    if (line == kConditionSpecific) return ComputedLine{condition_specific_line(r), false};
    if (line == kDoNav) return ComputedLine{kDoNavLine, true};
    return std::nullopt;
}

}  // namespace orvanta
