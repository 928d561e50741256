#pragma once
// The flight scene's small rules, kept free of nodes so that tests call them
// directly: which flight mode the flags name, the follow-path circuit
// counter, the cargo runway draw, the fly-by camera's spot, the floating
// origin's test, the map icon, the co-pilot message numbers, the crash wear
// of the fleet and the camera cycle.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/career.h"
#include "orv/value.h"

namespace orvanta {

// --- flight modes ----------------------------------------------------------------

enum class FlightKind { Route, Training, Free, FollowPath, FireFight, Cargo };

// The mode the GameManager flags name: training and route flights when
// freeFlightMode is off; otherwise follow-path, fire-fighting or cargo by
// their own flag (tested in that order), else a free flight.
FlightKind flight_kind(const FlightModeFlags& f);
// Free flight, follow-path, fire-fighting and cargo: no crew chat.
inline bool is_free_kind(FlightKind k) { return k != FlightKind::Route && k != FlightKind::Training; }
// The flags a mode name of the developer tool sets ("free", "route", "training",
// "followpath", "fire", "cargo"); false for another name.
bool flags_for_mode(std::string_view name, FlightModeFlags& out);

// --- follow-path circuits --------------------------------------------------------

// The next circuit number: the stored one plus 1, back to 1 above the number
// of circuits (and 1 when the circuits folder could not be read).
int next_circuit(int stored, int circuit_count);

// --- cargo runway ----------------------------------------------------------------

// Uniform reals in [from, to), as the scene's random stream gives them.
using RandomReal = std::function<double(double from, double to)>;

struct CargoDraw {
    int runway = 0;           // 175, 348, 272, 222 or 425: also the runway node's name
    std::string beacon_text;  // the runway number, a point and a two-digit fraction ("175.47")
};
// One draw: the runway uniformly among the five, then the fraction as a real
// in [10, 90) rounded to a whole number.
CargoDraw draw_cargo(const RandomReal& random);
// The runway heading shown for a runway node turned by yaw degrees about the vertical.
double cargo_runway_heading(double yaw_degrees);

// --- fly-by camera and floating origin ---------------------------------------------

// The spot the fly-by camera waits at: a point drawn in a small box at and
// above the plane, then 600 times the plane's own z axis (scale included)
// ahead of it.
glm::vec3 passby_spot(glm::vec3 plane_position, glm::vec3 plane_z_axis, const RandomReal& random);
inline constexpr float kPassByRedrawDistance = 150.0f;

// The world is shifted once the plane in focus is farther than threshold from the origin.
bool needs_origin_shift(glm::vec3 focus_world_position, double threshold);

// --- map icon --------------------------------------------------------------------

struct MapIcon {
    glm::vec2 position;
    float rotation_degrees;
};
// Where the plane icon sits on the map picture for the plane's position
// relative to World and its yaw in degrees.
MapIcon map_icon_for(glm::vec3 position_in_world, float yaw_degrees);
inline constexpr double kMapIconPeriod = 0.5;

// --- messages --------------------------------------------------------------------

// The message box's co-pilot message for a message type ("pass_copilot" 1,
// "pass_pilot" 2, "cant" 3, "adfNotFound" 4, "aproaching20" 6, "atcOFF" 7,
// "atcON" 8); 0 for any other type.
int copilot_message_number(std::string_view type);
// A heading or altitude written into the NAV keypad: rounded to the nearest
// whole number, no fraction. A heading that rounds to 360 stays 360.
std::string whole_number_text(double value);

// --- crash -------------------------------------------------------------------------

// The crash wear of the fleet: the slot at position `in_fleet` of `fleet_list`
// loses `points` of engine, avionics and hydraulics condition. Nothing
// changes (and false is returned) when the position is not one of the list,
// the slot is negative, or any of the three condition lists of `data` does
// not reach that slot.
bool apply_crash_wear(orv::Value& data, const std::vector<int>& fleet_list, int in_fleet,
                      double points = 2.0);
// The same wear on one fleet slot; false, changing nothing, when the slot is
// negative or any of the three condition lists does not reach it.
bool apply_crash_wear_to_slot(orv::Value& data, int slot, double points = 2.0);

// --- cameras -----------------------------------------------------------------------

enum class CamView { None, Cockpit, Outside, FlyBy };
// The camera the cycle moves to: cockpit -> outside -> fly-by -> cockpit.
CamView next_cam_view(CamView current);
inline constexpr float kOutsideFov = 40.0f;
inline constexpr float kTrafficFov = 65.0f;
inline constexpr float kCrashFov = 90.0f;

// The traffic view's position in its list after the "beyond the last" rule.
inline int traffic_position(int count, int size) { return count > size - 1 ? 0 : count; }

}  // namespace orvanta
