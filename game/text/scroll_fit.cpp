/*
 * Steps overflowing rich text boxes down through the shared fonts, and answers device questions
 * from GameManager first or the platform otherwise.
 */
#include "game/text/scroll_fit.h"

#include "game/data/game_manager.h"
#include "game/localize/language.h"
#include "game/text/rules/font_choice.h"
#include "orv/os.h"
#include "orv/ui/controls.h"

namespace orvanta {

int shrink_overflowing_boxes(orv::Node* root) {
    if (!root) return 0;
    int changed = 0;
    if (auto* box = dynamic_cast<orv::RichTextLabel*>(root); box && box->is_scroll_bar_visible()) {
        if (auto slot = fonts::slot_of(box->font_override().get())) {
            // A box with no smaller shared font stays as it is and is not counted.
            if (auto next = fonts::smaller(*slot)) {
                if (orv::FontPtr f = fonts::shared(*next)) {
                    box->set_font(f);
                    ++changed;
                }
            }
        }
    }
    // Each call moves a box down one size at most, so a box that still overflows needs another
    // call.
    for (const auto& c : root->children()) changed += shrink_overflowing_boxes(c.get());
    return changed;
}

bool is_mobile(const orv::Node* anywhere) {
    if (const GameManager* gm = game_manager_of(anywhere)) return gm->mobile;
    return orv::os().is_phone();
}

void window_size(int& width, int& height) { orv::os().window_size(width, height); }

}  // namespace orvanta
