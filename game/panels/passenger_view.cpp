/*
 * Reads a passenger record into the texts and pictures to show, puts them on a holder's children,
 * and works out the shift that keeps a card on the screen.
 */
#include "game/panels/passenger_view.h"

#include "game/panels/portrait_view.h"
#include "orv/ui/controls.h"

namespace orvanta {

PassengerView passenger_view(std::string_view record) {
    const PassengerRecord p = read_passenger(record);
    PassengerView v;
    v.portrait = portrait_of(RecordKind::Passenger, record);
    v.name = p.name();
    v.origin = p.origin_text();
    return v;
}

void show_passenger(orv::Node* holder, const PassengerView& view) {
    if (!holder) return;
    show_portrait(holder, view.portrait, PortraitLayers{true, true, true, true, false});
    if (auto* l = holder->get_node_as<orv::Label>("Nome")) l->set_text(view.name);
    if (auto* l = holder->get_node_as<orv::Label>("Origem")) l->set_text(view.origin);
}

// The far edge is handled first and the near edge last, so the near edge wins. In an area from 0
// to 1920, a card from 1800 to 2000 moves by -80; one from 100 to 2100 would move by -180 and
// start at -80, so the shift becomes -100.
glm::vec2 shift_into(const orv::Rect& card, const orv::Rect& area) {
    glm::vec2 d(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = area.pos[axis], hi = area.pos[axis] + area.size[axis];
        const float from = card.pos[axis], to = card.pos[axis] + card.size[axis];
        if (to > hi) d[axis] = hi - to;
        if (from + d[axis] < lo) d[axis] = lo - from;
    }
    return d;
}

}  // namespace orvanta
