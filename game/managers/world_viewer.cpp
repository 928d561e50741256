#include "game/managers/world_viewer.h"

#include "orv/log.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene_file.h"

namespace orvanta {

orv::Node3D* park_plane(orv::Node* world, const std::string& plane, const std::string& airport) {
    if (!world) return nullptr;
    auto* instancer = world->get_node_as<orv::Node3D>(airport + "/INSTANCER");
    if (!instancer) {
        orv::log_error("park_plane: the world has no " + airport + "/INSTANCER");
        return nullptr;
    }
    std::unique_ptr<orv::Node> scene = orv::instantiate_scene("Assets/Fabs/Airliners/" + plane + "/" + plane);
    auto* as3d = dynamic_cast<orv::Node3D*>(scene.get());
    if (!as3d) {
        orv::log_error("park_plane: no 3D plane scene for '" + plane + "'");
        return nullptr;
    }
    float escala = 1.0f;
    orv::Value e = scene->get_property("escala");
    if (e.is_null()) e = scene->extra_properties().value("escala", orv::Value());
    if (e.is_number()) escala = e.get<float>();
    scene->set_name("player");
    if (orv::Node* old = world->find_child("player")) {
        world->remove_child(old);
    }
    auto* placed = static_cast<orv::Node3D*>(world->add_child(std::move(scene)));
    orv::Transform3D t = instancer->global_transform();
    t.basis = orv::orthonormalized(t.basis) * (kFlightPlaneScale * escala);
    placed->set_global_transform(t);
    return placed;
}

void WorldOrbitViewer::_ready() { place(yaw_); }

void WorldOrbitViewer::place(double yaw) {
    yaw_ = yaw;
    orv::Node* world = parent();
    if (!world) return;
    auto* rig = world->get_node_as<orv::Node3D>("orbit");
    auto* focus = world->get_node_as<orv::Node3D>(target);
    if (!rig) return;
    if (focus) {
        rig->set_global_position(focus->global_position());
        // The cloud layers stay round the viewed plane, as they follow the
        // plane in flight.
        if (auto* n = world->get_node_as<orv::Node3D>("CloudsScene")) {
            const glm::vec3 at = focus->global_position();
            n->set_global_position({at.x, n->global_position().y, at.z});
        }
    }
    rig->set_rotation_degrees({0.0f, static_cast<float>(yaw_), 0.0f});
    orv::Camera3D* cam = nullptr;
    if (auto* gear = rig->get_node_as<orv::Node3D>("gear")) {
        gear->set_rotation_degrees({static_cast<float>(pitch), 0.0f, 0.0f});
        if ((cam = gear->get_node_as<orv::Camera3D>("Camera"))) {
            cam->set_position({0.0f, 0.0f, static_cast<float>(distance)});
            cam->make_current();
        }
    }
    // The sky dome is centred on the eye, as it is in flight where the camera
    // rides with the plane: its horizon then lies at eye level, and all of it
    // stays inside the camera's far plane however far out the camera turns.
    // Centred on the plane instead, a camera high above it would see the
    // dome's sky below the horizon and, past the far plane, the bare
    // background.
    if (auto* dome = world->get_node_as<orv::Node3D>("Dome"); dome && cam)
        dome->set_global_position(cam->global_position());
}

void WorldOrbitViewer::_physics_process(double delta) { place(yaw_ + degrees_per_second * delta); }

}  // namespace orvanta
