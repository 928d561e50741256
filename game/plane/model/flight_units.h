#pragma once
// Units of the flight, shared by the flight model, the gauges and the HUD.
// One world unit on the ground is 15 m; the altitude counts 24.6 ft per
// world unit above the world's SeaLevel node.
#include <glm/vec2.hpp>

namespace orvanta {

// km/h from the internal speed units (speed / 100 x 3.6).
double kph_from_speed(double speed);
double knots_from_kph(double kph);
// Feet from a height above SeaLevel in world units (x 3.28 / 2 x 15).
double feet_from_height(double height_above_sea);
// Compass heading from the yaw in degrees (180 - yaw; yaw 0 flies along +z, south).
double hdg_from_yaw_degrees(double yaw_degrees);
// The heading as displayed: the fractional part f of hdg / 360 gives f x 360
// above 0 and 360 + f x 360 otherwise, so exactly 0 shows as 360.
double displayed_heading(double hdg);
// Ground distance in km between two (x, z) points in world units.
double ground_km(glm::vec2 a, glm::vec2 b);
double miles_from_km(double km);

// Division of values that come from aircraft records: a zero (or a result
// that is not a finite number) gives 0 instead of an infinity that would
// poison the whole flight state.
double guarded_div(double num, double den);
// Limits x to lo..hi; when lo > hi the lower limit wins, as the game's
// own limits have always behaved.
double clampd(double x, double lo, double hi);

}  // namespace orvanta
