/*
 * Gives career screens their shared steps, mostly by passing the screen to free helper functions;
 * the safe area arithmetic is worked out here.
 */
#include "game/screens/career_screen.h"

#include <algorithm>

#include "game/localize/language.h"
#include "game/node_helpers.h"
#include "game/screens/screen_helpers.h"
#include "game/text/screen_sound.h"
#include "orv/os.h"

namespace orvanta {

void CareerScreen::keySound() { orvanta::keySound(this, game_random(this)); }

GameManager* CareerScreen::gm() const { return orvanta::gm(this); }

void CareerScreen::open_career() {
    ensure_career(this);
    apply_saved_language(this);
}

void CareerScreen::focus_pad(const std::string& path) const { focus_with_pad(this, path); }

float CareerScreen::safe_left() {
    const orv::SafeArea area = orv::os().profile().safe_area;
    if (area.x <= 0) return 0.0f;
    int w = 0, h = 0;
    orv::os().window_size(w, h);
    // The safe area is in window pixels; the layout in the design space.
    return w > 0 ? area.x * orv::kDesignWidth / static_cast<float>(w) : static_cast<float>(area.x);
}

void CareerScreen::fit_to_safe_area(orv::Control* column) {
    if (!column) return;
    const float left = safe_left();
    if (left <= 0.0f) return;
    const float global_left = column->global_position().x;
    // A column already clear of the inset is left alone, so repeated calls do not push it further.
    if (left <= global_left) return;
    const orv::Rect r = column->rect();
    const float shift = left - global_left;
    column->set_position({r.pos.x + shift, r.pos.y});
    column->set_size({std::max(0.0f, r.size.x - shift), r.size.y});
}

}  // namespace orvanta
