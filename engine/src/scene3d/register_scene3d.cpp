/*
 * Enters the 3D node types in the shared ClassDB, one call per type. Nothing but the type itself
 * is passed, so whatever the registry needs must come from the class. A new node type has to be
 * added to this list as well.
 */
#include "orv/class_db.h"
#include "orv/scene3d/camera3d.h"
#include "orv/scene3d/cpu_particles3d.h"
#include "orv/scene3d/label3d.h"
#include "orv/scene3d/light3d.h"
#include "orv/scene3d/node3d.h"
#include "orv/scene3d/sub_viewport.h"
#include "orv/scene3d/visual_instance3d.h"
#include "orv/scene3d/world_environment.h"

namespace orv {

// Every 3D node class, for scene files.
void register_scene3d_classes() {
    auto& db = ClassDB::get();
    db.register_class<Node3D>();
    db.register_class<VisualInstance3D>();
    db.register_class<MeshInstance3D>();
    db.register_class<MultiMeshInstance3D>();
    db.register_class<CPUParticles3D>();
    db.register_class<Label3D>();
    db.register_class<Camera3D>();
    db.register_class<DirectionalLight3D>();
    db.register_class<WorldEnvironment>();
    db.register_class<SubViewport>();
    db.register_class<SubViewportContainer>();
}

}  // namespace orv
