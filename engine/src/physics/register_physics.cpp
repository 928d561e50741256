#include "orv/class_db.h"

namespace orv {

// Collision bodies, shapes, areas and rays, for scene files.
void register_physics_classes() {}

}  // namespace orv
