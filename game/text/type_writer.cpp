/*
 * Runs the typing of one text box: ready() resolves the owner panel and click player, then each
 * update() passes the gate, steps the clocks and, on a tick, reveals one character. The visible
 * count lives in the box itself, so setting it to 0 from elsewhere restarts the text without
 * touching the clocks.
 */
#include "game/text/type_writer.h"

#include "game/data/exact_cast.h"
#include "game/text/screen_sound.h"
#include "orv/log.h"

namespace orvanta {

int reveal_visible(const orv::Control& box) {
    if (auto* l = class_cast<const orv::Label>(&box)) return l->visible_characters();
    if (auto* r = class_cast<const orv::RichTextLabel>(&box)) return r->visible_characters();
    return 0;
}

void set_reveal_visible(orv::Control& box, int count) {
    if (auto* l = class_cast<orv::Label>(&box))
        l->set_visible_characters(count);
    else if (auto* r = class_cast<orv::RichTextLabel>(&box))
        r->set_visible_characters(count);
}

int reveal_total(const orv::Control& box) {
    if (auto* l = class_cast<const orv::Label>(&box)) return l->total_character_count();
    if (auto* r = class_cast<const orv::RichTextLabel>(&box)) return r->total_character_count();
    return 0;
}

void TypeWriter::ready(orv::Node& self, orv::Control* box) {
    if (!random) random = game_random(&self);
    if (setup.gate == TypeGate::Owner) {
        orv::Node* o = path_to_Owner.empty() ? nullptr : self.get_node(path_to_Owner);
        owner_ = o ? o->handle_as<orv::CanvasItem>() : orv::Handle<orv::CanvasItem>();
        if (!owner_)
            orv::log_warn("typewriter '" + self.name() + "': no owner panel at '" + path_to_Owner + "'");
    }
    orv::Node* place = setup.click_ancestor > 0 ? self.ancestor(setup.click_ancestor) : screen_root_of(&self);
    orv::Node* player = place ? place->find_child(click_player_name) : nullptr;
    click_ = player ? player->handle() : orv::Handle<orv::Node>();
    if (setup.hide_at_setup && box) set_reveal_visible(*box, 0);
}

bool TypeWriter::gate_open(orv::Control* box) {
    switch (setup.gate) {
        case TypeGate::None:
            return true;
        case TypeGate::Flag:
            return canGO;
        case TypeGate::Owner:
            // If the owner does not resolve, canGo keeps its last value. It starts false, so the
            // box then stays untyped unless other code sets it.
            if (orv::CanvasItem* owner = owner_.get()) {
                if (owner->visible()) {
                    canGo = true;
                } else {
                    if (box) set_reveal_visible(*box, 0);
                    canGo = false;
                    // Only the tick clock restarts here; a running burst or pause resumes where it
                    // stood when the owner shows again.
                    if (setup.owner_resets_tick) clock.timerK = 0.0;
                }
            }
            return canGo;
    }
    return true;
}

bool TypeWriter::reveal(orv::Control* box) {
    const int visible = reveal_visible(*box), total = reveal_total(*box);
    if (!clock.reveals(visible, total)) return false;
    // From -1 the count becomes 0, which hides a fully shown text; the next tick makes it 1 and
    // shows the first character.
    set_reveal_visible(*box, visible + 1);
    ++revealed_;
    // A missing click player only silences the typing.
    if (play_own_or(click_.get(), sounds::kType)) ++clicks_;
    typed.emit();
    return true;
}

bool TypeWriter::update(double dt, orv::Control* box) {
    // A closed gate returns before advance(), so all clocks stand still meanwhile.
    if (!box || !gate_open(box)) return false;
    if (clock.advance(dt, reveal_visible(*box), reveal_total(*box), setup.timing, random)) return reveal(box);
    return false;
}

// This bypasses the gate and the tick clock, but reveals() still refuses during a pause. With
// external ticks update() must keep running too, since advance() is what starts and ends the
// pauses.
bool TypeWriter::tick(orv::Control* box) { return box ? reveal(box) : false; }

}  // namespace orvanta
