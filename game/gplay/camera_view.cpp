/*
 * Answers camera, option and rig queries from the live tree on each call and keeps no state of its
 * own. The saved sensitivity counts only when it is a number, and the rig search climbs from the
 * parent of `inside` towards the root.
 */
#include "game/gplay/camera_view.h"

#include "orv/scene3d/camera3d.h"

#include "game/data/game_manager.h"
#include "game/gplay/orbit.h"
#include "game/localize/language.h"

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
    for (const orv::Node* at = inside ? inside->parent() : nullptr; at; at = at->parent())
        if (auto* rig = dynamic_cast<orbit*>(at->find_child("orbit"))) return rig;
    return nullptr;
}

}  // namespace orvanta
