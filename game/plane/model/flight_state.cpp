#include "game/plane/model/flight_state.h"

namespace orvanta {

void seed_flight_streams(FlightState& s, uint64_t seed) {
    // Two streams that never share draws, so turbulence replays the same
    // whatever the camera shakes draw, and the other way round.
    s.turbulenceRng.seed(seed * 2 + 1);
    s.shakeRng.seed(seed * 2 + 2);
}

}  // namespace orvanta
