#pragma once
// What the seat figures, their cards and the passport panel show of a
// passenger record: the four portrait layers, the name and the country.
#include <string>
#include <string_view>

#include "game/data/crew_records.h"
#include "orv/node.h"
#include "orv/render/rect.h"

namespace orvanta {

// The blank picture of an empty seat, on every layer.
inline constexpr const char* kEmptySeatPicture = "Assets/UI/npcs/type1/glss/0.png";

struct PassengerView {
    Portrait portrait;   // base, apl, hair, glss
    std::string name;    // first name and surname
    std::string origin;  // country of origin
};
PassengerView passenger_view(std::string_view record);

// Shows the view on `holder`: its children base, apl, hair and glss take the
// layers (missing ones are skipped), its labels Nome and Origem the texts.
void show_passenger(orv::Node* holder, const PassengerView& view);

// How far a card drawn at `card` must move to lie inside `area` (the screen):
// no move when it fits; a card larger than the area keeps its left and top
// edges inside.
glm::vec2 shift_into(const orv::Rect& card, const orv::Rect& area);

}  // namespace orvanta
