/*
 * Gives the rigs their shared lookups and stick steering, all worked out on the spot with nothing
 * cached. steer_rig_by_stick reads the sensitivity once per call, then yaws the rig and tilts its
 * pitch pivot, so the two turns land on separate nodes.
 */
#include "game/gplay/cameras/camera_view.h"

#include <glm/vec3.hpp>

#include "game/data/game_manager.h"
#include "game/gplay/cameras/orbit.h"
#include "game/localize/language.h"
#include "orv/input.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/node3d.h"

namespace orvanta {

bool camera_in_use(const orv::Camera3D* cam) {
    if (!cam || !cam->is_inside_tree()) return false;
    return orv::view_camera(orv::view_root_of(cam)) == cam;
}

double controller_sensitivity(const orv::Node* anywhere) {
    const orv::Value v = saved_option(anywhere, "ctlr_sensitivity");
    return v.is_number() ? v.get<double>() : 0.5;
}

GameManager* game_manager_near(const orv::Node* anywhere) { return game_manager_of(anywhere); }

orbit* orbit_rig_near(const orv::Node* inside) {
    // A child named `orbit` of another class fails the cast, and the climb goes on.
    for (const orv::Node* at = inside ? inside->parent() : nullptr; at; at = at->parent())
        if (auto* rig = dynamic_cast<orbit*>(at->find_child("orbit"))) return rig;
    return nullptr;
}

void steer_rig_by_stick(orv::Node3D& rig, orv::Node3D* pitch, const orv::Input& in, double dt) {
    constexpr glm::vec3 kUp{0, 1, 0};
    constexpr glm::vec3 kRight{1, 0, 0};
    const double s = controller_sensitivity(&rig);
    const auto amount = [&](const char* action) {
        // Full strength at dt 0.02 and sensitivity 0.5 gives 0.01 radians.
        return static_cast<float>(in.get_action_strength(action) * dt * s);
    };
    // With both held, left wins; in the same way up wins over down below.
    if (in.is_action_pressed("left"))
        rig.rotate_object_local(kUp, -amount("left"));
    else if (in.is_action_pressed("right"))
        rig.rotate_object_local(kUp, amount("right"));
    if (pitch) {
        if (in.is_action_pressed("up"))
            pitch->rotate_object_local(kRight, -amount("up"));
        else if (in.is_action_pressed("down"))
            pitch->rotate_object_local(kRight, amount("down"));
    }
}

}  // namespace orvanta
