/*
 * Brings a marker to the ground in one of two ways, chosen at each physics step by `circuit`:
 * read_ground places it from a ray hit, sink lets it fall. Both wait for canGo and share clock_,
 * which times the retries in the first and the start delay in the second. Heights are read and
 * written in the frame of the World ancestor when there is one. Before either way runs, find_radar
 * tries to report the marker until the plane exists.
 */
#include "game/gplay/circuits/TotheGround.h"

#include "game/node_helpers.h"
#include "game/plane/parts/Radar.h"
#include "orv/log.h"
#include "orv/physics/ray_cast_3d.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"

namespace orvanta {

namespace {
constexpr const char* kRay = "RayCast";
constexpr const char* kAreaPos = "AreaPos";
constexpr const char* kWorld = "World";
}  // namespace

orv::RayCast3D* TotheGround::ground_ray() const { return dynamic_cast<orv::RayCast3D*>(find_child(kRay)); }

orv::Node3D* TotheGround::world_frame() const {
    // A node named World that is no Node3D is passed over and the climb goes on. A null result
    // makes the height methods use global coordinates.
    for (orv::Node* n = parent(); n; n = n->parent())
        if (n->name() == kWorld)
            if (auto* w = dynamic_cast<orv::Node3D*>(n)) return w;
    return nullptr;
}

double TotheGround::world_height() const {
    const orv::Node3D* w = world_frame();
    return w ? w->to_local(global_position()).y : global_position().y;
}

void TotheGround::set_world_height(double y) {
    orv::Node3D* w = world_frame();
    if (!w) {
        glm::vec3 g = global_position();
        g.y = static_cast<float>(y);
        set_global_position(g);
        return;
    }
    // Only y changes, and in World's own frame: with World shifted down by 100, a y of 60 ends at
    // global -40.
    glm::vec3 local = w->to_local(global_position());
    local.y = static_cast<float>(y);
    set_global_position(w->to_global(local));
}

void TotheGround::_canGo() { canGo = true; }

void TotheGround::_ready() {
    if (auto* area = dynamic_cast<orv::Area3D*>(find_child(kAreaPos)))
        area->body_entered.connect(this, [this](orv::Node* b) { _on_AreaPos_body_entered(b); });
}

void TotheGround::_on_AreaPos_body_entered(orv::Node* /*body*/) {
    // Stops a sinking marker on contact. clock_ keeps its value, so a later _canGo resumes the
    // fall without a new delay.
    canGo = false;
    show();
}

void TotheGround::find_radar() {
    if (on_radar_) return;
    orv::Node* w = world_frame();
    if (!w || !w->find_child("player")) return;
    // The plane exists: the marker reports itself once, to the radar there is.
    on_radar_ = true;
    if (Radar* radar = Radar::of_scene(this)) radar->add_point(this);
}

void TotheGround::read_ground(double delta) {
    orv::RayCast3D* ray = ground_ray();
    if (canGo && ray && ray->is_enabled()) {
        // The reading is taken now, from where the ring stands now: the ray's
        // own cast comes after this update in the tick.
        ray->force_raycast_update();
        if (ray->is_colliding()) {
            const orv::Node3D* w = world_frame();
            const glm::vec3 hit = ray->get_collision_point();
            const double ground = w ? w->to_local(hit).y : hit.y;
            set_world_height(ground + height);
            // One past the limit marks the ground as found: retry_ is 9, the test 9 < 8 fails, and
            // no further reading is started.
            retry_ = kRetries + 1;
        } else {
            // No ground under it: `height` above the world's own zero level.
            set_world_height(height);
        }
        // A ray that is off also keeps Circuit::update_rings from lifting this ring.
        ray->set_enabled(false);
        canGo = false;
    }
    clock_ += delta;
    if (clock_ > kRetryEvery && retry_ < kRetries) {
        if (ray) ray->set_enabled(true);
        canGo = true;
        ++retry_;
        clock_ = 0.0;
    }
}

void TotheGround::sink(double delta) {
    if (!canGo) return;
    // Time counts only while canGo holds. After the delay, a step of 1/60 s lowers the marker by
    // about 3.3 units.
    clock_ += delta;
    if (clock_ <= kSinkDelay) return;
    glm::vec3 p = position();
    p.y -= static_cast<float>(kSinkRate * delta);
    set_position(p);
}

void TotheGround::_physics_process(double delta) {
    find_radar();
    if (circuit)
        read_ground(delta);
    else
        sink(delta);
}

const orv::PropertyTable<orv::Node>& TotheGround::properties() const {
    using P = orv::Props<TotheGround>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("height", &TotheGround::height),
                                                         P::field("canGo", &TotheGround::canGo),
                                                         P::field("circuit", &TotheGround::circuit),
                                                         P::field("ativo", &TotheGround::ativo),
                                                     });
    return table;
}

}  // namespace orvanta
