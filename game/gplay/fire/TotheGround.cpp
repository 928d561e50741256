/*
 * Brings a marker down to the ground frame by frame: from ray readings retried on a timer when
 * `circuit` is set, otherwise by a delayed, steady fall. _process drives both and first reports
 * the marker to the radar once the plane is found. canGo gates either way, and clock_ times either
 * way. A body entering AreaPos clears canGo and makes the marker visible.
 */
#include "game/gplay/fire/TotheGround.h"

#include "game/node_helpers.h"
#include "game/plane/parts/Radar.h"
#include "orv/physics/ray_cast_3d.h"
#include "orv/properties.h"
#include "orv/scene_tree.h"

namespace orvanta {

void TotheGround::_ready() {
    Base::_ready();
    if (auto* area = dynamic_cast<orv::Area3D*>(find_child("AreaPos"))) {
        area->body_entered.connect(this, [this](orv::Node*) {
            canGo = false;
            set_visible(true);
        });
    }
}

void TotheGround::find_plane_and_radar() {
    orv::Node* scene = tree() ? tree()->current_scene() : nullptr;
    orv::Node* world = scene ? scene->find_node("World") : nullptr;
    if (!world || !world->find_child("player")) return;
    // Set before the radar is looked up, so a scene without one is not searched again on later
    // frames.
    on_radar_ = true;
    if (Radar* r = Radar::of_scene(this)) r->add_point(this);
}

void TotheGround::_process(double delta) {
    if (!on_radar_) find_plane_and_radar();
    if (circuit) {
        // The reading comes before the timer, so a ray switched on below is used on the next
        // frame.
        read_ground();
        clock_ += delta;
        if (clock_ > kRetryEvery && retries_ < kRetries) {
            if (auto* ray = dynamic_cast<orv::RayCast3D*>(find_child("RayCast"))) ray->set_enabled(true);
            canGo = true;
            ++retries_;
            clock_ = 0;
        }
        return;
    }
    sink(delta);
}

void TotheGround::read_ground() {
    auto* ray = dynamic_cast<orv::RayCast3D*>(find_child("RayCast"));
    if (!canGo || !ray || !ray->is_enabled()) return;
    ray->force_raycast_update();
    if (ray->is_colliding()) {
        // Only y changes, in global coordinates: a hit at 120 with a height of 5 puts the marker
        // at 125.
        glm::vec3 at = global_position();
        at.y = ray->get_collision_point().y + static_cast<float>(height);
        set_global_position(at);
        retries_ = kRetries + 1;  // found: no more readings
    }
    // No ground under the ring: it keeps the height it has.
    ray->set_enabled(false);
    canGo = false;
}

void TotheGround::sink(double delta) {
    if (!canGo) return;
    // The clock runs only while canGo holds. The fall below is scaled by delta, so its speed does
    // not depend on the frame rate.
    clock_ += delta;
    if (clock_ <= kSinkAfter) return;
    glm::vec3 p = position();
    p.y -= static_cast<float>(kSinkSpeed * delta);
    set_position(p);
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
