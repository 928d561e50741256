/*
 * Turns the AI pilot's attitude and throttle into movement of the plane body, one physics tick at
 * a time. Set-up caches the scene nodes, connects the origin-shift signals and fills the flight
 * state from the aircraft record. Each tick copies the node's transform into that state, runs the
 * rule functions on it before and after the slide, and writes back only what changed. Contacts
 * gathered by one tick's slide decide in the next whether the plane is grounded. Stopping is
 * final: the stop flag is not cleared again, and the tick, crash and collider methods all return
 * early on it.
 */
#include "game/plane/ai/FS_AI.h"

#include "game/data/game_manager.h"
#include "game/node_helpers.h"
#include "game/plane/ai/AIComander.h"
#include "game/plane/model/flight_attitude.h"
#include "game/plane/model/flight_links.h"
#include "game/plane/model/flight_units.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/log.h"
#include "orv/physics/area_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/physics/ray_cast_3d.h"
#include "orv/properties.h"

namespace orvanta {

FS_AI::FS_AI() = default;
FS_AI::~FS_AI() = default;

const orv::PropertyTable<orv::Node>& FS_AI::properties() const {
    using P = orv::Props<FS_AI>;
    // These values live inside f_, not on the node, so a getter and setter pair is built from a
    // pointer to the AiFlight member. The pointer is captured by value and outlives this call.
    const auto number = [](double AiFlight::*m) {
        return std::make_pair(
            [m](const FS_AI& a) { return orv::Value(a.f_.*m); },
            [m](FS_AI& a, const orv::Value& v) { return orv::value_to_double(v, a.f_.*m); });
    };
    const auto push = number(&AiFlight::push);
    const auto speed = number(&AiFlight::speed);
    const auto flap = number(&AiFlight::currentFlap);
    // Built once, on the first call, and shared by all AI planes; the entries take the plane as an
    // argument for that reason.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(), {
                                 P::field("planeID", &FS_AI::planeID),
                                 P::field("pushFactor", &FS_AI::pushFactor),
                                 P::field("escala", &FS_AI::escala),
                                 P::make("push", push.first, push.second),
                                 P::make("speed", speed.first, speed.second),
                                 P::make("currentFlap", flap.first, flap.second),
                                 P::read_only("speedKPH", [](const FS_AI& a) { return a.f_.speedKPH; }),
                                 P::read_only("stollSPD", [](const FS_AI& a) { return a.f_.stollSPD; }),
                                 P::read_only("grounded", [](const FS_AI& a) { return a.f_.grounded; }),
                                 P::read_only("timer_onAir", [](const FS_AI& a) { return a.f_.timer_onAir; }),
                                 P::read_only("destroyed", [](const FS_AI& a) { return a.f_.destroyed; }),
                                 P::read_only("plane_scale", [](const FS_AI& a) { return a.plane_scale(); }),
                             });
    return table;
}

void FS_AI::apply_scale() {
    // The scale is set once; later changes of escala do not reach the transform. Orthonormalizing
    // first drops any scale already in the basis, so an escala of 1 gives exactly 0.15 instead of
    // multiplying with it.
    if (scaled_) return;
    scaled_ = true;
    orv::Transform3D t = transform();
    t.basis = orv::orthonormalized(t.basis) * static_cast<float>(plane_scale());
    set_transform(t);
}

void FS_AI::_ready() {
    Base::_ready();
    // 1. Throttle, speed and the drawn scale.
    f_.push = 1.0;
    f_.speed = 8000.0;
    apply_scale();
    pos_ground_ = handle_to<orv::Node3D>(get_node("PosGround"));
    ray_ = handle_to<orv::RayCast3D>(get_node("RayCast"));
    // The ground ray is cast by this model, only when its answer is used.
    if (orv::RayCast3D* r = ray_.get()) r->set_physics_process(false);
    ray_ref_ = handle_to<orv::Node3D>(get_node("RayRef"));
    area_destruc_ = handle_to<orv::Area3D>(get_node("FX/AreaDestruc"));
    anim_ = handle_to<orv::Node>(get_node("AnimManager"));
    pilot_ = handle_to<AIComander>(get_node("AIComander"));
    if (orv::Node* w = parts::world_of(this)) sea_level_ = handle_to<orv::Node3D>(w->find_node("SeaLevel"));
    // 2. The origin-shift signals, in the flight scene only.
    GameManager* gm = game_manager_of(this);
    if (gm && gm->currentSCN == 2) {
        if (FlightSceneLink* link = parts::flight_scene_of(this)) {
            link->desativaCollider.connect(this, [this] { desativaCollider(); });
            link->ativaCollider.connect(this, [this] { ativaCollider(); });
        }
    }
    // 3. The aircraft record.
    if (gm) {
        // A value that is not a number falls back to the AiRecord default, so a record with gaps
        // still fills every field. Without a game manager this whole step is skipped and the
        // defaults of AiFlight stay.
        const auto num = [&](bool engine, const char* key, double fallback) {
            const orv::Value v =
                engine ? gm->get_engine_key(planeID, key) : gm->get_airliner_key(planeID, key);
            return v.is_number() ? v.get<double>() : fallback;
        };
        AiRecord r;
        r.weight = num(false, "WEIGHT", r.weight);
        r.wingArea = num(false, "WINGAREA", r.wingArea);
        r.wingSpan = num(false, "WINGSPAN", r.wingSpan);
        r.engines = static_cast<int>(num(false, "ENGINESNUMBER", r.engines));
        r.thrust = num(true, "THRUSTMAX", r.thrust);
        r.sMaxLW = num(false, "SMAXLW", r.sMaxLW);
        r.sMaxHI = num(false, "SMAXHI", r.sMaxHI);
        r.conerSpeed = num(false, "CONERSPEED", r.conerSpeed);
        r.stall = num(false, "STOLLSPD", r.stall);
        ai_read_record(f_, r);
    }
}

void FS_AI::set_shapes_disabled(bool off) {
    for (orv::CollisionShape3D* sh : shapes()) sh->set_disabled(off);
}

// With its shapes off nothing can carry the plane, so one that is grounded or less than a second
// in the air also gets move lock 1. The crash area stops monitoring so the shift itself cannot
// report a crash.
void FS_AI::desativaCollider() {
    if (stopped_) return;
    colliders_off_ = true;
    if (area_destruc_.valid()) area_destruc_->set_monitoring(false);
    set_shapes_disabled(true);
    if (f_.timer_onAir < 1.0) set_move_lock(1, true);
}

void FS_AI::ativaCollider() {
    // Without this return the next origin shift would bring the shapes of a finished plane back
    // into the world.
    if (stopped_) return;
    colliders_off_ = false;
    if (area_destruc_.valid()) area_destruc_->set_monitoring(true);
    set_shapes_disabled(false);
    // Released without asking whether it was set, since the air timer may have passed one second
    // in the meantime.
    set_move_lock(1, false);
}

// The stop flag makes repeated crash reports harmless. With a pilot the stop is left to it; a
// plane without one has to stop itself here.
void FS_AI::calldestruct(bool /*hitw*/) {
    if (stopped_) return;
    f_.destroyed = true;
    if (AIComander* p = pilot_.get())
        p->_destroyed();
    else
        stop_for_good();
}

void FS_AI::stop_for_good() {
    stopped_ = true;
    f_.push = 0.0;
    set_physics_process(false);
    set_process(false);
    hide();
    set_shapes_disabled(true);
    set_collision_layer(0);
    set_collision_mask(0);
    // The crash area has shapes of its own, which set_shapes_disabled does not reach because it
    // covers only the plane's shapes.
    if (orv::Area3D* a = area_destruc_.get()) {
        a->set_monitoring(false);
        a->set_collision_mask(0);
        for (orv::CollisionShape3D* sh : a->shapes()) sh->set_disabled(true);
    }
    // No part of the plane updates or casts any more.
    std::vector<orv::Node*> stack;
    for (const auto& c : children()) stack.push_back(c.get());
    while (!stack.empty()) {
        orv::Node* n = stack.back();
        stack.pop_back();
        n->set_process(false);
        n->set_physics_process(false);
        if (auto* ray = dynamic_cast<orv::RayCast3D*>(n)) ray->set_enabled(false);
        for (const auto& c : n->children()) stack.push_back(c.get());
    }
}

void FS_AI::_physics_process(double delta) {
    Base::_physics_process(delta);
    if (stopped_) return;
    AIComander* pilot = pilot_.get();
    if (pilot && pilot->arrived()) return;
    const double dt = delta;
    // Read afresh each tick, so an attitude written to the node since the last one is what the
    // forces work on.
    f_.xform = transform();
    // 1. The crash area is off on the final leg (the approach touches the ground).
    const bool area_off = pilot && pilot->final_leg();
    // crash_area_off_ records what was really applied. If the final leg begins while the colliders
    // are off, the difference remains and the shape is switched in the first tick after they
    // return.
    if (area_destruc_.valid() && !colliders_off_ && area_off != crash_area_off_) {
        const std::vector<orv::CollisionShape3D*> sh = area_destruc_->shapes();
        if (!sh.empty()) sh.front()->set_disabled(area_off);
        crash_area_off_ = area_off;
    }
    // Taken before the force step, which therefore works with the speed at the start of the tick:
    // 8000 x 0.036 = 288 km/h.
    f_.speedKPH = kph_from_speed(f_.speed);
    f_.speedKNT = knots_from_kph(f_.speedKPH);
    // These are the contacts of the previous move. Before the first move moved_ is false, so an
    // empty list is not mistaken for being airborne.
    ai_ground_contact(f_, contacts_, moved_);
    // The plane's origin is relative to its parent, so the sea level is brought into the same
    // space before heights are compared.
    const double sea =
        sea_level_.valid() && parent_3d() ? parent_3d()->to_local(sea_level_->global_position()).y : 0.0;
    ai_force_step(f_, sea, dt);
    // Only a changed placement is written: every write makes the collision world sync the plane again.
    const orv::Transform3D before = f_.xform;
    ai_ground_handling(f_, dt);
    if (!(f_.xform.basis == before.basis)) set_transform(f_.xform);
    // 2. The move.
    const orv::Node3D* p = parent_3d();
    // The velocity is in the parent's space while the slide takes world space, so it is turned by
    // the parent's basis; a direction needs no translation.
    const glm::vec3 v = ai_velocity(f_, dt);
    move_and_slide_delta(dt, p ? p->global_transform().basis * v : v, glm::vec3(0.0f, 1.0f, 0.0f));
    // With the shapes off a slide finds no contacts, which would read as a lift-off. The old list
    // is kept, so the grounded state survives the shift.
    if (!colliders_off_) {
        moved_ = true;
        contacts_.clear();
        for (const orv::KinematicCollision3D& c : slide_collisions())
            contacts_.push_back({c.collider_layer, c.collider_name});
    }
    // The slide has changed the transform, so it is read again; the copy in moved is the baseline
    // for the last write.
    f_.xform = transform();
    const orv::Transform3D moved = f_.xform;
    // The ground ray matters on the ground, just after lift-off, in a stall
    // (or about to enter one) and on the final leg; high in cruise it is not cast.
    const bool need_ground = f_.grounded || f_.timer_onAir < 1.0 || f_.callStall ||
                             kph_from_speed(f_.speed) < f_.stollSPD || (pilot && pilot->final_leg());
    // The ray does not update by itself, so it must be cast here, after the move, or is_colliding
    // would answer for an older position.
    if (need_ground && ray_.valid()) ray_->force_raycast_update();
    const bool ray_hit = need_ground && ray_.valid() && ray_->is_colliding();
    ai_after_move(f_, ray_hit, dt);
    // 3. Wheels on the terrain, with the gear down.
    if (f_.grounded && ray_hit && ray_.valid() && pos_ground_.valid() && ray_ref_.valid()) {
        // Starts as not down: without a gear flag to read, the wheels are not fitted to the
        // terrain.
        int gear = 1;
        if (const auto* g = dynamic_cast<const GearFlagLink*>(anim_.get())) gear = g->gear_flag();
        if (gear == 0) {
            const double lift = ai_wheel_lift(ray_->global_position().y, pos_ground_->global_position().y,
                                              ray_->get_collision_point().y, ray_ref_->global_position().y);
            f_.xform.origin.y += static_cast<float>(lift);
        }
    }
    // One write covers both the stall's change of attitude and the wheel correction.
    if (!(f_.xform.basis == moved.basis) || !(f_.xform.origin == moved.origin)) set_transform(f_.xform);
}

}  // namespace orvanta
