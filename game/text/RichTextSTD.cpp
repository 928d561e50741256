/*
 * Each call starts a new fill, then adds the text as one run.
 */
#include "game/text/RichTextSTD.h"

namespace orvanta {

void RichTextSTD::_call_text(const std::string& texto) {
    begin_fill();
    add(hex_color(kColor), texto);
}

}  // namespace orvanta
