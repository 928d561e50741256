#pragma once
// TypeWriter: the typewriter as a panel runs it on its text element. It owns
// the clocks and the member's parameters, applies the gate, reveals one
// character per tick that shows one and plays the typing click once for it.
//
// The panels of the game hold one (the typing label or text box itself, or a
// panel that types into its child box) and call ready() at their set-up and
// update() in their per-frame or fixed-rate update.
#include <cstdint>
#include <string>

#include "game/text/rules/sounds.h"
#include "game/text/rules/type_clock.h"
#include "orv/handle.h"
#include "orv/node.h"
#include "orv/signal.h"
#include "orv/ui/controls.h"

namespace orvanta {

enum class TypeGate {
    None,
    Owner,  // types while the owner panel (path_to_Owner) is shown; hiding it clears the text
    Flag,   // types while canGO is set by other scripts
};

// One member's row of the typewriter family.
struct TypeSetup {
    TypeTiming timing;
    TypeGate gate = TypeGate::None;
    // Owner gate: whether hiding the owner also restarts the tick clock
    // (the plain-label members do, the coloured box does not).
    bool owner_resets_tick = true;
    bool physics = false;        // runs in the fixed-rate update instead of the per-frame one
    bool hide_at_setup = false;  // the visible count becomes 0 at set-up
    // Where the click player is: 0 the screen root, N the panel's N-th ancestor.
    int click_ancestor = 0;
};

// Reveal state of a Label or RichTextLabel (other controls show nothing).
int reveal_visible(const orv::Control& box);
void set_reveal_visible(orv::Control& box, int count);
int reveal_total(const orv::Control& box);

class TypeWriter {
public:
    TypeSetup setup;
    TypeClock clock;
    // Uniform reals for the burst lengths; the game's random service unless set.
    TypeRandom random;

    // Owner gate.
    std::string path_to_Owner;
    bool canGo = false;
    // Flag gate.
    bool canGO = false;

    // The click player's name under its place.
    std::string click_player_name = sounds::kTypingPlayer;

    // Emitted once for every revealed character, after its click.
    orv::Signal<> typed;

    // Set-up: finds the owner and the click player from `self` (the panel
    // node), takes the game's random source, and hides `box` where the member
    // starts hidden.
    void ready(orv::Node& self, orv::Control* box);
    // One update (gate, clocks, tick) on `box`. True when a character was revealed.
    bool update(double dt, orv::Control* box);
    // A tick from outside (a repeating timer). True when it revealed a character.
    bool tick(orv::Control* box);

    orv::CanvasItem* panelDono() const { return owner_.get(); }
    orv::Node* click_player() const { return click_.get(); }
    uint64_t clicks() const { return clicks_; }
    uint64_t revealed() const { return revealed_; }

private:
    bool gate_open(orv::Control* box);
    bool reveal(orv::Control* box);

    orv::Handle<orv::CanvasItem> owner_;
    orv::Handle<orv::Node> click_;
    uint64_t clicks_ = 0;
    uint64_t revealed_ = 0;
};

}  // namespace orvanta
