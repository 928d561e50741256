#pragma once
// Rules of the fire-fighting mission without nodes: the difficulty by the
// fire flights won so far, the countdown's text, what a fire check decides
// and which hint the fire panel shows.
#include <cstdint>
#include <string>

namespace orvanta {

// Fires beyond the first and the countdown (seconds) for a career that has
// won `fireflights` fire missions.
struct FireLevel {
    int extra_fires = 0;
    double countdown = 0;
};
FireLevel fire_level(int64_t fireflights);

// The random adjustment of the extra fires: r (drawn in [1, 100)) below 30
// takes one away, above 70 adds one; never below 0.
int adjusted_extra_fires(int extra_fires, double r);

// The countdown as minutes, seconds and hundredths, each at least two
// digits, joined by ":" (800 s: "13:20:00"). Negative times show zeros.
std::string countdown_text(double seconds);

// What one fire check (every 6 s) decides.
struct FireCheckInput {
    int burning = 0;        // fires still burning
    int placed = 0;         // fires placed so far
    int checks_before = 0;  // checks made before this one
    bool grounded = false;
    double speed_kph = 0;
};
struct FireCheckResult {
    bool stop_countdown = false;  // every placed fire is out
    bool won = false;             // ... and the plane stands on the ground, slow
};
// From the fourth check on, a check that finds no fire burning stops the
// countdown, and the flight is won when the plane is on the ground below
// 80 km/h. A check with no fire placed yet never counts as all fires out:
// the mission is not won without a fire fought.
FireCheckResult fire_check(const FireCheckInput& in);

// The hint of the fire panel: the counters, "LAND THE PLANE" (no fire burns
// at the last check) or "LAND TO RELOAD" (no water left).
enum class FirePanelHint { Counters, LandThePlane, LandToReload };
FirePanelHint fire_panel_hint(int burning_at_last_check, int loads);
inline constexpr const char* kLandThePlane = "LAND THE PLANE";
inline constexpr const char* kLandToReload = "LAND TO RELOAD";

}  // namespace orvanta
