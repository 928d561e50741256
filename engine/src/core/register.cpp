#include "orv/class_db.h"

namespace orv {

void register_ui_classes();
void register_scene3d_classes();
void register_physics_classes();
void register_animation_classes();
void register_audio_classes();

void register_engine_classes() {
    static bool done = false;
    if (done) return;
    done = true;
    // Bases before the classes that derive from them.
    register_ui_classes();
    register_scene3d_classes();
    register_physics_classes();
    register_animation_classes();
    register_audio_classes();
}

}  // namespace orv
