/*
 * Fills the flight state from two key lookups, one for the plane and one for its engine.
 * flight_setup_defaults has to run first, because the turn factors are worked out from the values
 * then in the state and read_aircraft does not refresh them. Each value is read on its own, so a
 * partly filled record mixes its numbers with those already held.
 */
#include "game/plane/model/flight_record.h"

#include <string>

#include "game/plane/model/flight_forces.h"
#include "game/plane/model/flight_units.h"
#include "orv/log.h"

namespace orvanta {

namespace {

// Reads a number; anything else leaves `out` as it was.
bool read_number(const RecordLookup& get, std::string_view key, double& out, int& missing) {
    if (!get) {
        ++missing;
        return false;
    }
    const orv::Value v = get(key);
    if (v.is_number()) {
        out = v.get<double>();
        return true;
    }
    ++missing;
    return false;
}

}  // namespace

void flight_setup_defaults(FlightState& s) {
    s.windOffset = glm::vec3(0.0f);
    s.mobAJST = 2.0;
    calc_turn_factors(s);
}

bool read_aircraft(FlightState& s, const RecordLookup& plane_key, const RecordLookup& engine_key) {
    int missing = 0;
    double engines = s.engineNumer;
    double engine_thrust = s.thrustMax;
    read_number(plane_key, "WEIGHT", s.weight, missing);
    read_number(plane_key, "WINGAREA", s.wingArea, missing);
    read_number(plane_key, "WINGSPAN", s.wingSpan, missing);
    const bool has_engines = read_number(plane_key, "ENGINESNUMBER", engines, missing);
    const bool has_thrust = read_number(engine_key, "THRUSTMAX", engine_thrust, missing);
    read_number(plane_key, "SMAXLW", s.sMaxLW, missing);
    read_number(plane_key, "SMAXHI", s.sMaxHI, missing);
    read_number(plane_key, "CONERSPEED", s.conerSpeed, missing);
    double stall = s.stlSPD;
    if (read_number(plane_key, "STOLLSPD", stall, missing)) s.stlSPD = s.stollSPD = stall;

    s.wingArea = clampd(s.wingArea, 0.0, 88.0);
    // The count is stored first because the total needs it: 2 engines of 5000 give 10000. When no
    // thrust was read, thrustMax stays as it was, whatever the count.
    if (has_engines) s.engineNumer = static_cast<int>(engines);
    if (has_thrust) s.thrustMax = engine_thrust * s.engineNumer;
    s.rollCurveAtSpan = roll_curve_at(s.curves, s.wingSpan);
    // Must equal the number of read_number calls above, or an empty record would pass as a partial
    // one.
    constexpr int kValuesRead = 9;
    if (missing == kValuesRead) {
        orv::log_warn("flight model: no aircraft record found; flying with the code defaults");
        return false;
    }
    if (missing > 0)
        orv::log_warn("flight model: " + std::to_string(missing) +
                      " aircraft values missing; code defaults kept");
    return true;
}

}  // namespace orvanta
