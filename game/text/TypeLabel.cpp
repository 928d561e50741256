/*
 * Slows the shared writer to 0.1 s and turns its pauses off.
 */
#include "game/text/TypeLabel.h"

namespace orvanta {

TypeLabel::TypeLabel() {
    writer.setup.timing.tick = 0.1;
    writer.setup.timing.pauses = false;
}

}  // namespace orvanta
