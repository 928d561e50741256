/*
 * Does one-time setup in _ready() for four unrelated scenery nodes. Each looks for the mesh, view,
 * emitters or animation it needs and does nothing when that is absent. Only lowFPS leaves
 * something behind to act later, a connection to the view's signal.
 */
#include "game/gplay/scenery/scenery_once.h"

#include "game/data/game_manager.h"
#include "game/fx/ViewportPixelation.h"
#include "game/managers/world_maps.h"
#include "game/node_helpers.h"
#include "orv/animation/animation_player.h"
#include "orv/physics/collision_layers.h"
#include "orv/physics/collision_object_3d.h"
#include "orv/physics/collision_shape_3d.h"
#include "orv/scene3d/cpu_particles3d.h"
#include "orv/scene3d/mesh.h"
#include "orv/scene_tree.h"

namespace orvanta {

void generateStBody::_ready() {
    Base::_ready();
    if (!mesh()) return;
    const orv::MeshData& d = mesh()->data();
    std::vector<glm::vec3> faces;
    const size_t n = d.triangle_count() * 3;
    faces.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // A mesh without indices already stores three positions for each triangle, so the counter
        // itself is the index.
        const size_t at = d.indices.empty() ? i : d.indices[i];
        if (at >= d.positions.size()) return;  // a broken index list makes no ground
        faces.push_back(d.positions[at]);
    }
    if (faces.empty()) return;
    auto body = std::make_unique<orv::StaticBody3D>();
    body->set_name("StaticBody");
    body->set_collision_layer(orv::layer_bit(kLayerGround));  // what the flight model rolls on
    body->set_collision_mask(0);
    // The body owns the shape; this pointer is only borrowed. Moving the body into add_child()
    // then hands both to this node.
    auto* shape = body->add<orv::CollisionShape3D>("CollisionShape");
    shape->set_shape(orv::Shape3D::concave(std::move(faces)));
    add_child(std::move(body));
}

void lowFPS::_ready() {
    Base::_ready();
    if (!tree()) return;
    orv::Node* root = tree()->root();
    // Used as an index among the root's children, so it is checked against their count before the
    // lookup below.
    const int at = GameManager::scriptsOnAutoload;
    if (!root || at >= root->child_count()) return;
    orv::Node* scene = root->children()[static_cast<size_t>(at)].get();
    auto* view = scene ? scene->find_of_type<ViewportPixelation>(true) : nullptr;
    if (!view) return;
    // The node goes through queue_free() because this callback runs while the signal is being
    // sent.
    view->lowFPS.connect(this, [this] { queue_free(); });
}

void LoadParticles2::_ready() {
    Base::_ready();
    for (const char* name : {"Fx", "Fx2", "Fx3"})
        if (auto* fx = dynamic_cast<orv::CPUParticles3D*>(find_child(name))) {
            // Set before the restart, so that the burst it begins is already a single one.
            fx->one_shot = true;
            fx->restart();
        }
}

void MainIMG2::_ready() {
    Base::_ready();
    // The last argument is the speed factor: an animation of 2 seconds is over in 1.
    if (auto* anim = find_of_type<orv::AnimationPlayer>(true)) anim->play("New Anim2", -1.0, 2.0);
}

}  // namespace orvanta
