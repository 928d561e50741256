#include "orv/class_db.h"

namespace orv {

// Sound players, for scene files.
void register_audio_classes() {}

}  // namespace orv
