#pragma once
// The co-pilot's computed lines: a line of the dialogue file that is one of
// the keywords below is replaced by a report of the flight.
#include <optional>
#include <string>
#include <string_view>

namespace orvanta {

inline constexpr const char* kCheckDistance = "CHECK_DISTANCE";
inline constexpr const char* kCheckCondition = "CHECK_CONDITION";
inline constexpr const char* kConditionSpecific = "CONDITION_SPECIFIC";
inline constexpr const char* kDoNav = "DO_NAV";

inline constexpr const char* kDoNavLine = "Of course, I'll take of the NAV inserts from now.";
// Reply 3 of the first entry while the co-pilot does not fly the plane.
inline constexpr const char* kNotFlyingReply3 =
    "3: After the first NAV sets and takeoff, I'll ask you latter to take care of the Navigation";

// A condition below this percentage is a problem.
inline constexpr double kConditionGood = 80.0;

// The flown plane's state the reports read.
struct CopilotReport {
    double adf_km = 0.0;  // distance to the tuned beacon
    double engine = 100.0, avionics = 100.0, hydraulics = 100.0;
};

// "Sure, we are D miles from the destination.", D = km x 0.62 rounded.
std::string distance_line(double adf_km);
std::string condition_line(const CopilotReport& r);
std::string condition_specific_line(const CopilotReport& r);

struct ComputedLine {
    std::string text;
    bool takes_nav = false;  // the line is the "DO_NAV" one: the co-pilot now enters the NAV
};
// The computed line for a keyword, or nullopt when `line` is no keyword.
std::optional<ComputedLine> copilot_line(std::string_view line, const CopilotReport& r);

}  // namespace orvanta
