/*
 * Decides what one cabin seat shows and opens its passenger card under the pointer. _ready takes
 * the seat number from the node's name, and _physics_process then waits for GameManager to release
 * the passengers before it calls decide. That clears flagGo, so the work is done once, and sets
 * empty, which the pointer handler reads to choose whether the card may open.
 */
#include "game/panels/npc.h"

#include "game/data/game_manager.h"
#include "game/data/person_records.h"
#include "game/localize/language.h"
#include "game/panels/passenger_view.h"
#include "game/panels/portrait_view.h"
#include "game/screens/rules/preflight_rules.h"
#include "orv/properties.h"

namespace orvanta {

void npc::_ready() {
    // A name that gives no whole number from 0 to 39 falls back to seat 0, which keeps idx usable
    // as an index.
    idx = field_whole(name(), 0, kCabinSeats - 1).value_or(0);
    if (auto* card = get_node_as<orv::CanvasItem>("BG")) card->hide();
    mouse_entered.connect(this, [this] { _on_mouse_entered(); });
    mouse_exited.connect(this, [this] { _on_mouse_exited(); });
}

void npc::_physics_process(double /*delta*/) {
    const GameManager* gm = game_manager_of(this);
    // While one of these conditions holds the decision is only put off: flagGo stays set, and a
    // seat shown later is decided then.
    if (!gm || gm->trainingSession || !visible() || gm->freeFlightMode) return;
    if (flagGo && gm->pssgrs_cango) decide();
}

void npc::decide() {
    const GameManager* gm = game_manager_of(this);
    occupancyRate = gm->occupancyRate;
    // The fraction is cut off: a rate of 57 gives 40 * 57 / 100 = 22.8, so 22 seats, numbers 0 to
    // 21. The test below also checks the record count, so a short list leaves the remaining seats
    // empty instead of being read past its end.
    const int occupied = static_cast<int>(kCabinSeats * occupancyRate / 100);
    if (idx < occupied && idx < static_cast<int>(gm->pssgrs_array.size())) {
        const PassengerView view = passenger_view(gm->pssgrs_array[idx]);
        set_texture_path(view.portrait.base);
        // The figure's own picture is the face: its children take the other three layers.
        show_portrait(this, view.portrait, PortraitLayers{false, true, true, true, false});
        show_passenger(get_node("BG"), view);
        empty = false;
    } else {
        // The layers are blanked directly because show_portrait skips empty pictures and would
        // leave the old ones. The card is not touched, as `empty` keeps it closed.
        set_texture_path(kEmptySeatPicture);
        for (const char* layer : {"apl", "hair", "glss"})
            if (auto* t = get_node_as<orv::TextureRect>(layer)) t->set_texture_path(kEmptySeatPicture);
        empty = true;
    }
    flagGo = false;
}

void npc::_on_mouse_entered() {
    auto* card = get_node_as<orv::CanvasItem>("BG");
    if (!card) return;
    card->set_visible(!flagGo && !empty);
    // Seats at the edge of the chart would put their card partly off the screen.
    if (auto* c = dynamic_cast<orv::Control*>(card); c && c->visible()) {
        // Measured only once the card is open. The shift is added to the card's position and stays
        // after it closes, so the next opening starts from the corrected place.
        const glm::vec2 d =
            shift_into(c->global_rect(), orv::Rect(0, 0, orv::kDesignWidth, orv::kDesignHeight));
        if (d != glm::vec2(0.0f)) c->set_position(c->position() + d);
    }
}

void npc::_on_mouse_exited() {
    if (auto* card = get_node_as<orv::CanvasItem>("BG")) card->hide();
}

const orv::PropertyTable<orv::Node>& npc::properties() const {
    using P = orv::Props<npc>;
    static const orv::PropertyTable<orv::Node> table(&Base::properties(),
                                                     {
                                                         P::field("idx", &npc::idx),
                                                         P::field("flagGo", &npc::flagGo),
                                                         P::field("occupancyRate", &npc::occupancyRate),
                                                         P::field("empty", &npc::empty),
                                                     });
    return table;
}

}  // namespace orvanta
