#pragma once
// What the player's flight model writes on the flight scene's HUD: the
// flight-data text, the top-bar line, the status labels (failures,
// autopilot, gear, stall, game speed, flaps, beacon, distance) and the ticks
// it sends to the check list. Fixed English texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/plane/model/flight_state.h"

namespace orvanta {

struct FlightEnv;
struct FlightEvents;

inline constexpr const char* kHudRed = "#ff0000";
inline constexpr const char* kHudAmber = "#ffb300";
inline constexpr const char* kHudGreen = "#adbc00";
inline constexpr const char* kHudSand = "#ebdbb2";

// One label's new look: `set` false leaves the label as it is; a null colour
// leaves its colour.
struct HudLabelOut {
    bool set = false;
    std::string text;
    const char* color = nullptr;
    // The text is copied into the label's own storage, which is kept from
    // update to update (the warnings are made again every update).
    void put(std::string_view t, const char* c = nullptr) {
        set = true;
        text.assign(t);
        color = c;
    }
    void reset() {
        set = false;
        text.clear();
        color = nullptr;
    }
};

struct FlightWarnings {
    HudLabelOut failure;      // LabelENGFAIL
    HudLabelOut autopilot;    // LabelControls
    HudLabelOut gear;         // LabelGear
    HudLabelOut stall;        // LabelStall
    HudLabelOut time;         // LabelTime
    HudLabelOut flaps;        // LabelFlaps
    HudLabelOut beacon;       // LabelHYDROFAIL
    HudLabelOut distance;     // LabelDistance
    int hide_check_list = 0;  // how many times the check list was asked to hide
    // No label set, none asked to hide; the texts' storage and `made` stay.
    void reset();
    // The two texts made from figures, and the figures they were made from
    // (as rounded_text writes them): while a figure stays, its text is not
    // formatted again. reset() leaves them.
    struct RoundedText {
        bool valid = false;
        int64_t figure = 0;
        bool finite = false;
        std::string text;
    };
    struct Made {
        RoundedText flaps, miles;
    } made;
};

struct FlightHudText {
    std::string data;      // the four lines of the flight-data panel
    bool top_set = false;  // false: the top-bar line keeps its last text
    std::string top;
    // The figures as the texts show them (rounded) and the texts last made
    // from them: while the shown figures stay the same, the texts are not
    // formatted again.
    struct Made {
        bool valid = false;
        uint64_t knots = 0, rpm = 0;  // the "%3.0f" figures, as the bits of the rounded doubles
        int64_t altitude = 0, heading = 0, percent = 0;
        bool altitude_finite = false, heading_finite = false, percent_finite = false;
        std::string data, top;
        // The two "%3.0f" texts on their own: a figure that did not change
        // keeps its text when another one does.
        std::string knots_text, rpm_text;
        bool operator==(const Made& o) const {
            return valid == o.valid && knots == o.knots && rpm == o.rpm && altitude == o.altitude &&
                   heading == o.heading && percent == o.percent && altitude_finite == o.altitude_finite &&
                   heading_finite == o.heading_finite && percent_finite == o.percent_finite;
        }
    } made;
};

// "%3.0f": no decimals, right-aligned in at least three characters.
std::string fmt3(double v);
// Rounded half away from zero, written as a whole number.
std::string rounded_text(double v);

// The warnings and status labels (warningPanel), step 3 of the update. While
// a stall sequence runs it also shakes the cockpit camera.
void warning_panel(FlightState& s, const FlightEnv& env, FlightWarnings& out);
// The flight-data text and top-bar line, with the altitude taken afresh from the heights.
void hud_texts(const FlightState& s, double sea_level_y, FlightHudText& out);
// The check-list ticks of step 15, each at most once per flight.
void check_list_ticks(FlightState& s, const FlightEnv& env, FlightEvents& ev);

}  // namespace orvanta
