#include "orv/animation/animation_player.h"
#include "orv/class_db.h"

namespace orv {

// Animation players, for scene files.
void register_animation_classes() {
    auto& db = ClassDB::get();
    db.register_class<AnimationPlayer>();
}

}  // namespace orv
