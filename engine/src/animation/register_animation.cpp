#include "orv/class_db.h"

namespace orv {

// Animation players, for scene files.
void register_animation_classes() {}

}  // namespace orv
