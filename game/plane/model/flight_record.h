#pragma once
// Set-up of the flight state from the aircraft record.
#include <functional>
#include <string_view>

#include "game/plane/model/flight_state.h"
#include "orv/value.h"

namespace orvanta {

// A value of one part of the aircraft record, null when the key is missing.
using RecordLookup = std::function<orv::Value(std::string_view key)>;

// Set-up steps 1 and 3 on a fresh state: the wind offset at zero, mobAJST 2,
// and the turn factors from the code defaults (before the record is read,
// so every aircraft shares them).
void flight_setup_defaults(FlightState& s);

// Set-up step 4: weight, wing area (clamped to 0..88), wing span, number of
// engines, engine thrust (times the engines), the two top speeds, the turn
// speed and the stall speed. A missing or non-numeric value keeps the code
// default and is logged. Refreshes the roll curve's value at the wing span.
// Returns false when the record gave nothing at all (no such aircraft).
bool read_aircraft(FlightState& s, const RecordLookup& plane_key, const RecordLookup& engine_key);

}  // namespace orvanta
