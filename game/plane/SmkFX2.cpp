/*
 * Switches an emitter from the strength of the "down" input and the plane's speed, starting
 * switched off.
 */
#include "game/plane/SmkFX2.h"

#include "orv/input.h"

#include "game/plane/flight_state.h"
#include "game/plane/plane_fx_rules.h"
#include "game/plane/plane_parts_util.h"

namespace orvanta {

using namespace parts;

SmkFX2::SmkFX2() = default;
SmkFX2::~SmkFX2() = default;

void SmkFX2::_ready() {
    Base::_ready();
    set_emitting(false);
}

void SmkFX2::_process(double delta) {
    if (const FlightState* s = flight_state_of(plane())) {
        const bool on = vapour_on(input()->get_action_strength("down"), s->speed);
        // The setter is called on a change alone; without a flight state the last setting stays.
        if (emitting() != on) set_emitting(on);
    }
    Base::_process(delta);
}

}  // namespace orvanta
