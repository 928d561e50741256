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

}  // namespace orvanta
