/*
 * Both ways out end in queue_free: at once when _ready finds nothing to play, otherwise from the
 * finished handler, which is connected before playback starts.
 */
#include "game/gplay/arrival/xpfx.h"

#include "orv/animation/animation_player.h"

namespace orvanta {

void xpfx::_ready() {
    auto* player = find_of_type<orv::AnimationPlayer>(false);
    if (!player || !player->has_animation(kAnimation)) {
        queue_free();
        return;
    }
    player->animation_finished.connect(this, [this](std::string name) {
        if (name == kAnimation) queue_free();
    });
    player->play(kAnimation);
}

}  // namespace orvanta
