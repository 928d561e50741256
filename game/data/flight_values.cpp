/*
 * Returns a flight's mode, selections, navigation settings and arrival flags to fixed starting
 * values, as the first step of GameManager::default_().
 */
#include "game/data/flight_values.h"

namespace orvanta {

void FlightValues::reset_per_flight() {
    cargo = false;
    cargoPrize = 0;
    cargoArrived = false;
    arrived = false;
    arrivePause = false;
    RadioCompassMode = true;
    flag_once = true;
    freeFlightMode = true;
    followPathMode = false;
    fireFightMode = false;
    trainingSession = false;
    finalLeg = false;
    CoPilot_Mode = false;
    setADF = "000";
    setCourse = "0";
    // Shown as 200 x 25 = 5000 feet.
    setAlt = 200;
    setHDG = 0;
    adf.reset();
    plane_selected = 0;
    route_selected = 0;
    map_selected = "Scena";
    passagersCount = 0;
    pssgrs_array.clear();
    ATCMode = true;
}

}  // namespace orvanta
