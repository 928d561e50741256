#pragma once
// The arithmetic of the camera rigs, kept apart from the nodes so that it can
// be checked on its own: angle easing, drag acceleration, wheel zoom and the
// cockpit camera's look limits.
namespace orvanta::cam {

// Eases `from` toward `to` (radians) by `weight`, taking the shorter way
// round; the result may lie outside -pi..pi, like the angles it came from.
double lerp_angle(double from, double to, double weight);

// An angle in degrees brought into -180..180.
double wrap_degrees(double deg);

// Mouse-drag acceleration of the outside camera: every motion of a drag adds
// this much to the radians turned per pixel, up to the top rate.
inline constexpr double kDragSensitivityStart = 0.0001;
inline constexpr double kDragSensitivityTop = 0.002;
double next_drag_sensitivity(double current);

// One wheel notch: up narrows the field of view by one degree, down widens
// it; the result stays within lo..hi.
double wheel_fov(double fov, bool wheel_up, double lo, double hi);

// The cockpit camera may look anywhere but backwards: with yaw 180 straight
// ahead, a yaw that ends up within 80 degrees of 0 (behind the seat) is held
// at the edge of that dead band on its own side. Degrees in, degrees out
// (-180..180).
inline constexpr double kCockpitYawEdge = 80.0;
double cockpit_yaw(double yaw_deg);
// True while the yaw lies outside the dead band, where a drag may turn it.
bool cockpit_yaw_free(double yaw_deg);
inline constexpr double kCockpitPitchLimit = 60.0;
double cockpit_pitch(double pitch_deg);

}  // namespace orvanta::cam
