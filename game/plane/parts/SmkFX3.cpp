/*
 * Gathers speed, throttle, gear and runway contact into RunwayInputs each frame, lets detector_
 * step on them, and applies the returned actions to the dust emitter, the cockpit camera and the
 * plane's FlightState. The nodes it acts on are looked up once in _ready and kept as handles, so a
 * missing one only drops its own effect. Apart from that frame path, signals of a sibling area
 * switch the crash area's first shape on and off.
 */
#include "game/plane/parts/SmkFX3.h"

#include "game/data/game_manager.h"
#include "game/plane/model/flight_links.h"
#include "game/plane/model/flight_state.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/physics_world.h"
#include "orv/properties.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/cpu_particles3d.h"

namespace orvanta {

using namespace parts;

SmkFX3::SmkFX3() = default;
SmkFX3::~SmkFX3() = default;

const orv::PropertyTable<orv::Node>& SmkFX3::properties() const {
    using P = orv::Props<SmkFX3>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::make(
                                                             "seed", [](const SmkFX3& s) { return s.seed_; },
                                                             [](SmkFX3& s, const orv::Value& v) {
                                                                 if (!v.is_number_integer()) return false;
                                                                 s.seed_ = v.get<int64_t>();
                                                                 // The flag keeps _ready from replacing this seed
                                                                 // with one drawn from the game's generator.
                                                                 s.seed_given_ = true;
                                                                 s.rng_.seed(static_cast<uint64_t>(s.seed_));
                                                                 return true;
                                                             }),
                                                     });
    return table;
}

bool SmkFX3::dust_on() const { return fx_.valid() && fx_->emitting(); }

void SmkFX3::_ready() {
    Base::_ready();
    // Seeding takes one draw from the game's engine and so advances that shared stream. Without a
    // game manager rng_ keeps the state it was constructed with.
    if (!seed_given_)
        if (GameManager* gm = game_manager_of(this)) rng_.seed(gm->rng.engine()());
    fx_ = handle_to<orv::CPUParticles3D>(find_child("Fx"));
    if (orv::CPUParticles3D* fx = fx_.get()) fx->set_emitting(false);
    if (orv::Node* p = plane()) {
        camera_ = handle_to<orv::Camera3D>(p->get_node("CG/Camera"));
        anim_ = handle_to<orv::Node>(p->find_child("AnimManager"));
    }
    if (orv::Node* fx_node = parent()) {
        crash_area_ = handle_to<orv::Area3D>(fx_node->find_child("AreaDestruc"));
        if (auto* dirt = dynamic_cast<orv::Area3D*>(fx_node->find_child("AreaDIRT"))) {
            dirt->body_entered.connect(this, [this](orv::Node*) { set_crash_shape(false); });
            dirt->body_exited.connect(this, [this](orv::Node*) { set_crash_shape(true); });
        }
    }
}

void SmkFX3::set_crash_shape(bool enabled) {
    orv::Area3D* area = crash_area_.get();
    if (!area) return;
    const auto shapes = area->shapes();
    if (!shapes.empty()) shapes.front()->set_disabled(!enabled);
}

int SmkFX3::gear_flag() const {
    // The typed link is preferred; a node that does not implement it is asked for its gearFlag
    // property instead, with 0 as the fallback.
    if (const auto* link = dynamic_cast<const GearFlagLink*>(anim_.get())) return link->gear_flag();
    return static_cast<int>(number_property(anim_.get(), "gearFlag", 0));
}

bool SmkFX3::runways_in_world(double delta) {
    if (runways_seen_) return true;
    runway_search_timer_ += delta;
    // The timer starts at 1.0, so the first call searches at once; after a failed search it starts
    // from 0 and the next one waits a full second.
    if (runway_search_timer_ < 1.0) return false;
    runway_search_timer_ = 0;
    if (orv::PhysicsWorld* w = orv::PhysicsWorld::of(this))
        for (const orv::CollisionObject3D* o : w->objects())
            if (o && o->is_body() && (o->collision_layer() & collision_mask()) != 0) {
                runways_seen_ = true;
                break;
            }
    return runways_seen_;
}

void SmkFX3::_process(double delta) {
    Base::_process(delta);
    FlightState* s = flight_state_of(plane());
    if (!s) return;
    RunwayInputs in;
    in.speed = s->speed;
    in.stollSPD = s->stollSPD;
    in.timer_onAir = s->timer_onAir;
    in.push = s->push;
    in.gearFlag = gear_flag();
    in.runway_bodies = static_cast<int>(get_overlapping_bodies().size());
    in.runways_in_world = runways_in_world(delta);
    const RunwayActions a = detector_.step(in, delta);

    // An empty dust means "leave the emitter alone", which differs from a held false that turns it
    // off. The on_runway action below works the same way.
    if (a.dust)
        if (orv::CPUParticles3D* fx = fx_.get(); fx && fx->emitting() != *a.dust) fx->set_emitting(*a.dust);
    if (a.cut_throttle) s->push = 0;
    if (a.shake)
        if (orv::Camera3D* cam = camera_.get()) {
            // The offsets add up instead of being set, so each shake moves the view by at most
            // about 0.001 per axis from where it stood.
            cam->v_offset += static_cast<float>(rng_.randf_range(-0.001, 0.001));
            cam->h_offset += static_cast<float>(rng_.randf_range(-0.001, 0.001));
        }
    if (a.on_runway) s->on_runway = *a.on_runway;
}

}  // namespace orvanta
