/*
 * Translates the laid-out text once, hides it, then reveals it by elapsed time.
 */
#include "game/text/TypedPlaceholder.h"

#include "orv/translation.h"

namespace orvanta {

void TypedPlaceholder::_ready() {
    set_text(orv::tr(text()));
    set_visible_characters(0);
}

void TypedPlaceholder::_process(double delta) {
    const int total = total_character_count();
    if (visible_characters() < 0 || visible_characters() >= total) return;
    clock_ += delta;
    // A slow frame catches up: 0.1 s at 0.04 s per character shows two and keeps about 0.02 s.
    while (clock_ >= seconds_per_char && visible_characters() < total) {
        clock_ -= seconds_per_char;
        set_visible_characters(visible_characters() + 1);
    }
}

}  // namespace orvanta
