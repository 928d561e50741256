#pragma once
// npc: one seat figure of a cabin chart of 40 seats, named "0" to "39". Its
// own picture is the face layer of the portrait and its children apl, hair
// and glss the others. Once the briefing has made the passenger records, the
// seat is decided, once for its life: seats below the passport count show
// passengers in order, the others the blank picture. Pointing at an occupied
// seat opens its card BG (portrait, name, country).
//
// The figure stays as its layout draws it in training and in the free modes,
// and while it is hidden, so that a chart in the flight scene's notebook
// shows passengers only in route flights.
#include "orv/ui/controls.h"

namespace orvanta {

class npc : public orv::TextureRect {
    ORV_CLASS(npc, orv::TextureRect)
public:
    int idx = 0;               // seat number, from the node's name
    bool flagGo = true;        // not decided yet
    double occupancyRate = 0;  // copied when the seat is decided
    bool empty = false;        // decided empty

    // The card's handlers (the figure's own pointer signals call them).
    void _on_mouse_entered();
    void _on_mouse_exited();

    const orv::PropertyTable<orv::Node>& properties() const override;

protected:
    void _ready() override;
    void _physics_process(double delta) override;

private:
    void decide();
};

}  // namespace orvanta
