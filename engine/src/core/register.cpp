#include "orv/class_db.h"

namespace orv {

void register_ui_classes();

void register_engine_classes() {
    static bool done = false;
    if (done) return;
    done = true;
    register_ui_classes();
}

}  // namespace orv
