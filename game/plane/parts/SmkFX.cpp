/*
 * Feeds the number of bodies overlapping the area into smoke_ and acts on what its step returns
 * each frame, switching the Fx emitter and passing a touch on to the plane's Sounds.
 */
#include "game/plane/parts/SmkFX.h"

#include "game/plane/model/flight_links.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/scene3d/cpu_particles3d.h"

namespace orvanta {

using namespace parts;

SmkFX::SmkFX() = default;
SmkFX::~SmkFX() = default;

bool SmkFX::smoke_on() const { return fx_.valid() && fx_->emitting(); }

void SmkFX::_ready() {
    Base::_ready();
    fx_ = handle_to<orv::CPUParticles3D>(find_child("Fx"));
    if (orv::CPUParticles3D* fx = fx_.get()) fx->set_emitting(false);
    if (orv::Node* p = plane()) sounds_ = handle_to<orv::Node>(p->find_child("Sounds"));
    // Both signals take a full recount instead of adding or subtracting one, so an error in the
    // count cannot carry over to the next event.
    const auto recount = [this](orv::Node*) {
        smoke_.set_bodies(static_cast<int>(get_overlapping_bodies().size()));
    };
    body_entered.connect(this, recount);
    body_exited.connect(this, recount);
}

void SmkFX::_process(double delta) {
    Base::_process(delta);
    const TouchdownActions a = smoke_.step(delta);
    if (orv::CPUParticles3D* fx = fx_.get(); fx && fx->emitting() != a.smoke) fx->set_emitting(a.smoke);
    if (a.touch)
        if (auto* snd = dynamic_cast<PlaneSoundsLink*>(sounds_.get())) snd->touch();
}

}  // namespace orvanta
