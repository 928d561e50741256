#pragma once
// The texts of the cockpit message box: the heading and altitude of an ATC
// instruction as the box keeps them, and the coloured segments of every
// message, in the order they are laid down.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

// A whole number padded on the left with spaces to at least three characters
// (5 -> "  5", 270 -> "270", 3000 -> "3000").
std::string pad3(long long value);

// An ATC heading in degrees as the box keeps it: rounded to whole degrees
// (359.6 -> "360") and padded. North is written 360, never 0, so that every
// instruction can be met; the angle is taken round the compass first.
std::string heading_text(double degrees);
// An ATC altitude in feet as the box keeps it: rounded and padded.
std::string altitude_text(double feet);

// Which of the interface colours a segment is drawn in.
enum class MsgTone { Info, Item, Vibe };

struct MsgSegment {
    std::string text;
    MsgTone tone = MsgTone::Info;
    bool operator==(const MsgSegment&) const = default;
};

// Looks a translation key up in the current language.
using Translate = std::function<std::string(const std::string& key)>;

// The ATC instruction: header, plane, heading and altitude.
std::vector<MsgSegment> atc_message(std::string_view player, std::string_view heading,
                                    std::string_view altitude, const Translate& tr);

// Co-pilot message n (1 to 4 and 6 to 8); empty for any other n.
std::vector<MsgSegment> copilot_message(int n, const Translate& tr);

// The co-pilot messages there are.
bool is_copilot_message(int n);

}  // namespace orvanta
