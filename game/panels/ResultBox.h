#pragma once
// ResultBox: the result sheet's typing box after a route flight: XP earned,
// the passengers' contentment and a promotion. Its typing click is the
// player among the children of its 6th ancestor (the flight scene's own).
#include "game/text/typed_text.h"

namespace orvanta {

class ResultBox : public TypeWriterRich {
    ORV_CLASS(ResultBox, TypeWriterRich)
public:
    ResultBox();
    // Fills the box and types it from its first character.
    void _call_menu(double xp, double contentment, bool promoted);
};

}  // namespace orvanta
