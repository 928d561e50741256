#pragma once
// PlaneSheet: the flight selection's plane sheet. _call_menu types the figures
// of the plane whose ID the screen's root holds as its property "idplane"; the
// screen calls it whenever it steps to another fleet plane. The text as laid
// out stays until the first call.
#include "game/text/typed_text.h"

namespace orvanta {

class PlaneSheet : public TypeWriterRich {
    ORV_CLASS(PlaneSheet, TypeWriterRich)
public:
    void _call_menu();
};

}  // namespace orvanta
