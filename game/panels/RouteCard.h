#pragma once
// RouteCard: the flight selection's route card. At its set-up it types the
// route at the list position that the screen's root holds as its property
// "idroute", with the saved ticket price of that moment. A position outside
// the route list types the card with empty figures.
#include "game/text/typed_text.h"

namespace orvanta {

class RouteCard : public TypeWriterRich {
    ORV_CLASS(RouteCard, TypeWriterRich)
public:
    void _call_menu();

protected:
    void _ready() override;
};

}  // namespace orvanta
