#include "game/plane/parts/SmkFX2.h"

#include "game/plane/model/flight_state.h"
#include "game/plane/model/plane_fx_rules.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/input.h"

namespace orvanta {

using namespace parts;

SmkFX2::SmkFX2() = default;
SmkFX2::~SmkFX2() = default;

void SmkFX2::_ready() {
    Base::_ready();
    set_all_emitting(false);
}

// The emitter and the emitters under it (the other wing tip's) start and
// stop together.
void SmkFX2::set_all_emitting(bool on) {
    if (emitting() != on) set_emitting(on);
    for (const auto& c : children())
        if (auto* fx = dynamic_cast<orv::CPUParticles3D*>(c.get()); fx && fx->emitting() != on)
            fx->set_emitting(on);
}

void SmkFX2::_process(double delta) {
    if (const FlightState* s = flight_state_of(plane()))
        set_all_emitting(vapour_on(input()->get_action_strength("down"), s->speed));
    Base::_process(delta);
}

}  // namespace orvanta
