#include "orv/audio/audio_stream_player.h"
#include "orv/audio/audio_stream_player_3d.h"
#include "orv/class_db.h"

namespace orv {

// Sound players, for scene files.
void register_audio_classes() {
    auto& db = ClassDB::get();
    db.register_class<AudioStreamPlayer>();
    db.register_class<AudioStreamPlayer3D>();
}

}  // namespace orv
