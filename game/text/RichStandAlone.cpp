/*
 * Sets the owner gate with the tick clock left alone when the owner hides.
 */
#include "game/text/RichStandAlone.h"

namespace orvanta {

RichStandAlone::RichStandAlone() {
    writer.setup.gate = TypeGate::Owner;
    writer.setup.owner_resets_tick = false;
}

}  // namespace orvanta
