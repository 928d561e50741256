/*
 * Flies one AI airliner: places it on its route, paints it, then steps a pilot model and writes
 * the results back. _ready sets flying_ last, so a plane that lacks its parent, manager or route
 * never reaches the step. On a tick in flight, _physics_process gathers an AiPlaneView from the
 * plane and its rays, hands it with the pilot state p_ to ai_pilot_step, and applies the attitude,
 * push and flap orders that return. _arrived and _destroyed both finish in end_flight, and the
 * first to run blocks the other.
 */
#include "game/plane/ai/AIComander.h"

#include "game/data/game_manager.h"
#include "game/node_helpers.h"
#include "game/plane/ai/FS_AI.h"
#include "game/plane/model/flight_attitude.h"
#include "game/plane/model/flight_links.h"
#include "game/plane/parts/plane_parts_util.h"
#include "orv/audio/audio_playback.h"
#include "orv/log.h"
#include "orv/physics/ray_cast_3d.h"
#include "orv/properties.h"
#include "orv/scene3d/material.h"
#include "orv/scene3d/visual_instance3d.h"

namespace orvanta {

namespace {

constexpr const char* kAircraftFolder = "Assets/Fabs/Airliners/";
constexpr int kAirlineCount = 7;
// Counted in physics ticks: at 60 ticks a second, 6 ticks make ten looks a second.
constexpr int kFrontRayTicks = 6;

// Matches by substring, so a part named "prop1_blur" would be left out as well. Parts left out
// keep their own material during the repaint.
bool is_livery_part(const std::string& name) {
    for (const char* skip : {"prop1", "prop2", "light"})
        if (name.find(skip) != std::string::npos) return false;
    return true;
}

}  // namespace

AIComander::AIComander() = default;
AIComander::~AIComander() = default;

const orv::PropertyTable<orv::Node>& AIComander::properties() const {
    using P = orv::Props<AIComander>;
    // Built on the first call and shared by all instances, so the entries receive the object as a
    // parameter. Values kept inside p_ need accessor functions, and of these finalLeg alone can be
    // written.
    static const orv::PropertyTable<orv::Node> table(
        &Base::properties(),
        {
            P::field("local_route", &AIComander::local_route),
            P::field("pssgrs", &AIComander::pssgrs),
            P::field("cpy", &AIComander::cpy),
            P::field("otherAI", &AIComander::otherAI),
            P::field("onFocus", &AIComander::onFocus),
            P::make(
                "finalLeg", [](const AIComander& a) { return a.p_.finalLeg; },
                [](AIComander& a, const orv::Value& v) { return orv::value_to_bool(v, a.p_.finalLeg); }),
            P::read_only("nome", [](const AIComander& a) { return a.nome; }),
            P::read_only("destino", [](const AIComander& a) { return a.destino; }),
            P::read_only("wpNumber", [](const AIComander& a) { return a.p_.wpNumber; }),
            P::read_only("arrived", [](const AIComander& a) { return a.p_.arrived; }),
        });
    return table;
}

void AIComander::_ready() {
    Base::_ready();
    FS_AI* plane = dynamic_cast<FS_AI*>(parent());
    plane_ = handle_to<FS_AI>(plane);
    if (orv::Node* w = parts::world_of(this)) world_ = handle_to<orv::Node3D>(w);
    GameManager* gm = game_manager_of(this);
    if (!plane || !gm) return;
    // 1. The rays, the model and its base throttle.
    if (auto* r = plane->get_node_as<orv::RayCast3D>("RayCastRadarAlt")) {
        radar_ = r->handle_as<orv::RayCast3D>();
        r->set_cast_to({0.0f, -30.0f, 0.0f});
        // The downward ray stays off until the pilot state sets radar_on; _physics_process then
        // enables it.
        r->set_enabled(false);
    }
    front_ = handle_to<orv::RayCast3D>(plane->get_node("RayCastFront"));
    // The terrain ahead is looked for ten times a second (a pull-up lasts 12 s).
    if (orv::RayCast3D* r = front_.get()) r->set_physics_process(false);
    p_.pFactor = plane->pushFactor;
    const orv::Value name = gm->get_airliner_key(plane->planeID, "NAME");
    if (name.is_string()) nome = name.get<std::string>();
    // 2. The route, which the traffic manager checked.
    const Route* route = gm->_dataRoutes.at(local_route);
    // The spawn needs point 1 for its position and point 2 for its heading, so a shorter route
    // ends the flight here, with flying_ still false.
    if (!route || route->WAYPOINTS.size() < 2) {
        orv::log_warn("AI pilot: " + plane->name() + " has no route " + std::to_string(local_route) +
                      "; it does not fly");
        end_flight();
        return;
    }
    // 3-4. Start position near point 1, heading for point 2.
    const double dx = gm->rng.randf_range(-1500.0, 1500.0);
    const double dz = gm->rng.randf_range(-1500.0, 1500.0);
    const AiSpawn spawn = ai_spawn(*route, dx, dz);
    orv::Transform3D t = plane->transform();
    // The new basis is built from the yaw alone and has unit scale. The old scale is read first
    // and multiplied back into each column, or a scaled plane would change size on spawning.
    const glm::vec3 scale = orv::basis_scale(t.basis);
    t.origin = glm::vec3(spawn.position);
    t.basis = orv::basis_from_euler(glm::radians(glm::vec3(0.0f, static_cast<float>(spawn.yaw), 0.0f)));
    t.basis = glm::mat3(t.basis[0] * scale.x, t.basis[1] * scale.y, t.basis[2] * scale.z);
    plane->set_transform(t);
    ai_pilot_setup(p_, *route, spawn.yaw);
    // 5. Livery and destination.
    destino = route->END;
    // The destination is looked up by node name. If the world has no such node, the handle stays
    // empty and approach_point later returns nullopt.
    if (orv::Node3D* w = world_.get()) destination_ = handle_to<orv::Node3D>(w->find_child(destino));
    if (!nome.empty()) paint_livery(kAircraftFolder + nome);
    flying_ = true;
}

void AIComander::paint_livery(const std::string& folder) {
    FS_AI* plane = plane_.get();
    auto* model = plane ? plane->get_node_as<orv::MeshInstance3D>("CG/body/Model") : nullptr;
    if (!model || !model->material()) return;
    // Only an airline of the catalog names a livery picture.
    const int airline = cpy >= 1 && cpy <= kAirlineCount ? cpy : 0;
    // With cpy 3 the picture is 3.jpg in the texture folder; a value outside 1 to 7 uses 0.jpg.
    const std::string picture = folder + "/texture/" + std::to_string(airline) + ".jpg";
    // Every AI plane paints a copy: the shared material of the model stays as
    // it was for the player's plane, the previews and the other airlines.
    const orv::Material3DPtr shared = model->material();
    orv::Material3DPtr own = shared->duplicate();
    own->set_property("albedo_texture", picture);
    own->set_property("emission_texture", picture);
    // Walks the whole subtree under CG with an explicit stack, so parts at any depth are reached.
    std::vector<orv::Node*> stack{plane->get_node("CG")};
    while (!stack.empty()) {
        orv::Node* n = stack.back();
        stack.pop_back();
        if (!n) continue;
        // With otherAI set, each mesh that passes the name test takes the copy; otherwise just
        // those that used the model's material do. The saved pointer is needed for this
        // comparison, because the walk repaints the model too and model->material() would then
        // return the copy.
        if (auto* mi = dynamic_cast<orv::MeshInstance3D*>(n);
            mi && is_livery_part(mi->name()) && (otherAI || mi->material() == shared))
            mi->set_material(own);
        for (const auto& c : n->children()) stack.push_back(c.get());
    }
    // These parts are not under CG, so the walk above does not reach them.
    if (otherAI)
        for (const char* part : {"moveParts/movePart_C", "moveParts/movePart_L", "moveParts/movePart_R"})
            if (auto* mi = plane->get_node_as<orv::MeshInstance3D>(part)) mi->set_material(own);
}

// Handed to ai_pilot_step as a callback, so a landing point is read from the scene when the pilot
// asks for it. A missing destination, world or point gives nullopt.
std::optional<AiApproachPoint> AIComander::approach_point(const std::string& name) const {
    const orv::Node3D* dest = destination_.get();
    const orv::Node3D* w = world_.get();
    if (!dest || !w) return std::nullopt;
    const auto* point = dest->get_node_as<orv::Node3D>("AI_RWY/landing/" + name);
    if (!point) return std::nullopt;
    AiApproachPoint a;
    // Converted to the world node's local space, the same space as view.position, so the pilot can
    // compare the two directly.
    a.position = glm::dvec3(w->to_local(point->global_position()));
    a.speedTarget = parts::number_property(point, "speedTarget", 1.1);
    return a;
}

void AIComander::_physics_process(double delta) {
    Base::_physics_process(delta);
    FS_AI* plane = plane_.get();
    const orv::Node3D* w = world_.get();
    // The plane and the world are fetched through their handles on each tick, and a tick without
    // either one does nothing.
    if (!flying_ || p_.arrived || destroyed_ || !plane || !w) return;
    const AiFlight& f = plane->flight();
    AiPlaneView view;
    view.position = glm::dvec3(w->to_local(plane->global_position()));
    view.yaw = attitude_degrees(plane->transform()).y;
    view.timer_onAir = f.timer_onAir;
    view.grounded = f.grounded;
    view.stall_kph = f.stollSPD;
    view.kph = f.speedKPH;
    view.push = f.push;
    view.radar_hit = radar_.valid() && radar_->is_colliding();
    if (front_.valid() && p_.canGO && !p_.finalLeg && f.timer_onAir > 1.0) {
        // The counter advances only while the outer condition holds. Between forced updates,
        // front_hit repeats the result of the last look, so terrain ahead can be noticed up to six
        // ticks late.
        if (++front_ticks_ >= kFrontRayTicks) {
            front_ticks_ = 0;
            front_->force_raycast_update();
        }
        view.front_hit = front_->is_colliding();
    }
    const AiPilotOut out = ai_pilot_step(
        p_, view, [this](const std::string& n) { return approach_point(n); }, delta);
    if (out.full_flaps) plane->flight().currentFlap = -45.0;
    // The is_enabled test skips the setter on later ticks. Nothing in this class switches the ray
    // off again.
    if (p_.radar_on && radar_.valid() && !radar_->is_enabled()) radar_->set_enabled(true);
    // A lost approach is handled as an arrival, so arvd is still emitted. The return keeps this
    // tick's attitude and push from being written to a plane that has just been stopped.
    if (out.approach_lost) {
        orv::log_warn("AI pilot: " + plane->name() + " finds no approach point " + out.missing_point +
                      " at " + destino + "; its flight ends here");
        _arrived();
        return;
    }
    if (out.arrive) {
        _arrived();
        return;
    }
    orv::Transform3D t = plane->transform();
    // A full attitude replaces pitch, yaw and bank together and takes precedence over a nudge. A
    // nudge adds to the current yaw and keeps the other two angles: yaw 90 with a nudge of 0.5
    // becomes 90.5.
    if (out.attitude) {
        set_attitude_degrees(t, glm::vec3(out.pitch_yaw_bank));
    } else if (out.yaw_nudge != 0.0) {
        glm::vec3 att = attitude_degrees(t);
        att.y += static_cast<float>(out.yaw_nudge);
        set_attitude_degrees(t, att);
    }
    plane->set_transform(t);
    if (out.set_push) plane->flight().push = out.push;
}

// Common end for a missing route, an arrival and a destruction. The plane is tested at each use,
// so the scene call and the stop of this node's own processing still happen when the plane is
// gone.
void AIComander::end_flight() {
    FS_AI* plane = plane_.get();
    if (plane) {
        if (orv::Node* sounds = plane->find_child("Sounds")) {
            sounds->set_property("canplay", false);
            if (orv::AudioPlayback* loop = parts::first_sound_player(sounds)) loop->stop();
        }
    }
    if (onFocus)
        if (FlightSceneLink* scene = parts::flight_scene_of(this)) scene->traffic_cycle();
    if (plane) plane->stop_for_good();
    // Ends the pilot steps; nothing in this class turns them back on.
    set_physics_process(false);
}

void AIComander::_arrived() {
    if (p_.arrived || destroyed_) return;
    // The signal goes out before the flag is set and before the plane stops, so a handler that
    // runs during the emit still reads arrived as false.
    arvd.emit();
    p_.arrived = true;
    end_flight();
}

// Emits no signal and leaves p_.arrived false, so the "arrived" property tells a landing from a
// loss. A plane that has already arrived is not marked as destroyed afterwards.
void AIComander::_destroyed() {
    if (p_.arrived || destroyed_) return;
    destroyed_ = true;
    end_flight();
}

}  // namespace orvanta
