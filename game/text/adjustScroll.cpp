/*
 * Decides once in _ready whether to run at all, then checks each frame; the frame that passes the
 * limit still does a check.
 */
#include "game/text/adjustScroll.h"

#include "game/text/scroll_fit.h"
#include "orv/scene_tree.h"

namespace orvanta {

void adjustScroll::_ready() { scroll_check_ = is_mobile(this); }

void adjustScroll::_process(double delta) {
    if (!scroll_check_) return;
    timer_ += delta;
    if (timer_ > kLifetime) queue_free();
    shrink_overflowing_boxes(tree() ? tree()->current_scene() : nullptr);
}

}  // namespace orvanta
