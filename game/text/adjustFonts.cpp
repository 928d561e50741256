/*
 * Sets the shared fonts once in _ready, then on phones keeps watching in _process until the
 * lifetime runs out. The factor is measured once and reused; only the stored width and height
 * follow the window.
 */
#include "game/text/adjustFonts.h"

#include "game/localize/language.h"
#include "game/text/scroll_fit.h"
#include "orv/scene_tree.h"

namespace orvanta {

void adjustFonts::_ready() {
    const std::string language = saved_language(this);
    fonts::apply_typeface(fonts::typeface_for(language));
    mobile_ = is_mobile(this);
    if (!mobile_) {
        fonts::apply_sizes(fonts::desktop_sizes(language));
        return;
    }
    window_size(width_, height_);
    factor_ = fonts::screen_factor(width_, height_);
    fonts::apply_sizes(fonts::phone_sizes(factor_));
    scroll_check_ = true;
}

void adjustFonts::_process(double delta) {
    if (!mobile_) return;
    int w = 0, h = 0;
    window_size(w, h);
    if (w != width_ || h != height_) {
        width_ = w;
        height_ = h;
        // This overwrites sizes the scroll check has already stepped down; the check below runs
        // again in the same frame.
        fonts::apply_sizes(fonts::phone_sizes(factor_));
    }
    timer_ += delta;
    // There is no return here, so the frame that passes the limit still does one last check.
    if (timer_ > kLifetime) queue_free();
    if (scroll_check_) {
        orv::Node* screen = tree() ? tree()->current_scene() : nullptr;
        shrink_overflowing_boxes(screen);
    }
}

}  // namespace orvanta
