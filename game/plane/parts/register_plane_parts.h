#pragma once
// Registers the script classes of the plane scenes' parts. The full set is
// the flight model's FS script, the animation managers, the plane-bound
// effects, the cockpit instruments, the plane sounds and the co-pilot; the
// smaller groups are for the areas of the flight scene whose scenes carry
// only those parts (the arrival's gauges, the cameras' sounds, the route's
// co-pilot).
namespace orvanta {

// GAUGES, ADFUI, PointerCPRot.
void register_plane_instrument_classes();
// Sounds, Sounds_AI.
void register_plane_sound_classes();
// CoPilot.
void register_copilot_class();
// The moving parts: door, throttle knob, yoke, wheels, wheel shapes, monitor.
void register_moving_part_classes();

void register_plane_parts_classes();

}  // namespace orvanta
