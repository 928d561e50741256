/*
 * Fills the arrival panel for one airport and types its two text boxes out character by character.
 * _ready finds the boxes, translates the fixed texts and connects the button; call_gatesFinal sets
 * the airport's texts, rewinds both boxes and raises typing_; _process then paces the typing and
 * lowers typing_ once neither box is incomplete. Before call_gatesFinal has run nothing is typed,
 * and a further call starts the typing over.
 */
#include "game/gplay/arrival/GatesFinal.h"

#include "game/data/game_manager.h"
#include "game/gplay/arrival/ArrivingManager.h"
#include "game/gplay/arrival/flight_end.h"
#include "game/plane/parts/plane_parts_util.h"
#include "game/text/rules/sounds.h"
#include "game/text/screen_sound.h"
#include "orv/log.h"
#include "orv/translation.h"
#include "orv/ui/controls.h"

namespace orvanta {

GatesFinal::GatesFinal() = default;
GatesFinal::~GatesFinal() = default;

orv::Control* GatesFinal::end_flight_button() const { return get_node_as<orv::Control>(kEndFlight); }

void GatesFinal::_ready() {
    Base::_ready();
    set_pause_mode(orv::PauseMode::Process);
    text1_ = parts::handle_to<orv::Node>(find_node("text1"));
    text2_ = parts::handle_to<orv::Node>(find_node("text2"));
    // The layout gives text2 and the button as translation keys.
    if (auto* r = dynamic_cast<orv::RichTextLabel*>(text2_.get())) {
        // The key is copied out first, because clear() empties the label before the translation
        // goes in.
        const std::string key = r->text();
        r->clear();
        r->add_text(orv::tr(key));
    }
    // The end-flight handler is the arrival manager's, looked up on release.
    if (auto* b = get_node_as<orv::Button>(kEndFlight)) {
        b->set_text(orv::tr(b->text()));
        b->button_up.connect(this, [this] {
            if (ArrivingManager* m = arriving_manager_of(this))
                m->_on_btnEndFlight_button_up();
            else
                orv::log_warn("GatesFinal: end flight without an arrival manager");
        });
    } else {
        orv::log_warn("GatesFinal: no end-flight button");
    }
}

// Returns false and leaves both counts untouched for a null node or another kind of node, so
// callers set them to 0 beforehand.
bool GatesFinal::counts(orv::Node* box, int& visible, int& total) {
    if (auto* l = dynamic_cast<orv::Label*>(box)) {
        visible = l->visible_characters();
        total = l->total_character_count();
        return true;
    }
    if (auto* r = dynamic_cast<orv::RichTextLabel*>(box)) {
        visible = r->visible_characters();
        total = r->total_character_count();
        return true;
    }
    return false;
}

void GatesFinal::reveal_one(orv::Node* box) {
    int visible = 0, total = 0;
    if (!counts(box, visible, total) || !text_incomplete(visible, total)) return;
    // A negative visible count is taken as nothing typed yet: -1 gives 1, while 4 gives 5.
    const int next = visible < 0 ? 1 : visible + 1;
    if (auto* l = dynamic_cast<orv::Label*>(box)) l->set_visible_characters(next);
    if (auto* r = dynamic_cast<orv::RichTextLabel*>(box)) r->set_visible_characters(next);
    // A finished box has already returned above, so the sound goes only with a character that was
    // added. The screen is tested first because the typing player is looked up in it.
    play_own_or(parts::screen_of(box) ? parts::screen_of(box)->get_node(sounds::kTypingPlayer) : nullptr,
                sounds::kType);
}

void GatesFinal::call_gatesFinal(const std::string& placeCode) {
    const GameManager* gm = parts::game_manager_of(this);
    // Without a manager or a matching place the panel still works: the head shows the bare
    // welcome, text1 keeps the text it had, and the typing starts all the same.
    const Place* p = gm ? gm->get_place(placeCode) : nullptr;
    if (!p) orv::log_warn("GatesFinal: no airport " + placeCode);
    if (auto* head = get_node_as<orv::Label>("LabelHead"))
        head->set_text(orv::tr("K_RSLT_WELLCOME") + (p ? p->NAME : std::string()));
    if (auto* l = dynamic_cast<orv::Label*>(text1_.get())) {
        l->set_visible_characters(0);
        if (p) l->set_text(orv::tr(p->DESCRIPT_S));
    } else if (auto* r = dynamic_cast<orv::RichTextLabel*>(text1_.get())) {
        r->set_visible_characters(0);
        if (p) {
            r->clear();
            r->add_text(orv::tr(p->DESCRIPT_S));
        }
    }
    // text2 is only rewound here; its text was set in _ready and does not depend on the airport.
    if (auto* l = dynamic_cast<orv::Label*>(text2_.get())) l->set_visible_characters(0);
    if (auto* r = dynamic_cast<orv::RichTextLabel*>(text2_.get())) r->set_visible_characters(0);
    clock = TypeClock{};
    typing_ = true;
}

void GatesFinal::_process(double delta) {
    Base::_process(delta);
    // Hiding the panel suspends the typing without ending it, because typing_ stays set and the
    // next visible frame goes on from the same character.
    if (!typing_ || !is_visible_in_tree()) return;
    int v1 = 0, t1 = 0, v2 = 0, t2 = 0;
    counts(text1_.get(), v1, t1);
    counts(text2_.get(), v2, t2);
    // One clock for both boxes: driven by the one still typing.
    const bool first = text_incomplete(v1, t1);
    if (!first && !text_incomplete(v2, t2)) {
        typing_ = false;
        return;
    }
    // The first box drives the clock while it is incomplete, then the second takes over. With 40
    // and 60 characters, text1 sets the pace for 40 reveals and text2 for the last 20, where
    // reveal_one skips the full text1.
    const int v = first ? v1 : v2, t = first ? t1 : t2;
    static const TypeTiming kTiming{};
    if (clock.advance(delta, v, t, kTiming, game_random(this)) && clock.reveals(v, t)) {
        reveal_one(text1_.get());
        reveal_one(text2_.get());
    }
}

}  // namespace orvanta
