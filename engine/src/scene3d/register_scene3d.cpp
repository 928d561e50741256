#include "orv/class_db.h"
#include "orv/scene3d/node3d.h"

namespace orv {

// Every 3D node class, for scene files.
void register_scene3d_classes() {
    auto& db = ClassDB::get();
    db.register_class<Node3D>();
}

}  // namespace orv
