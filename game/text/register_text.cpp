/*
 * Enters the text and font nodes in the engine's class registry, in an order that matters: a class
 * derived from one of the two typewriter bases has to stay below its base.
 */
#include "game/text/register_text.h"

#include "game/text/LabelStandAlone.h"
#include "game/text/RLabel.h"
#include "game/text/RichStandAlone.h"
#include "game/text/RichTextSTD.h"
#include "game/text/ScalePanels.h"
#include "game/text/SimpleMssg.h"
#include "game/text/TypeLabel.h"
#include "game/text/TypeTimer.h"
#include "game/text/TypedPlaceholder.h"
#include "game/text/adjustFonts.h"
#include "game/text/adjustFontsBKP.h"
#include "game/text/adjustScroll.h"
#include "game/text/typed_text.h"
#include "orv/class_db.h"

namespace orvanta {

void register_text_classes() {
    auto& db = orv::ClassDB::get();
    // Bases before the classes that derive from them.
    db.register_class<TypeWriterLabel>();
    // RLabel, RichStandAlone and RichTextSTD derive from this one; TypeLabel and the two
    // stand-alone labels derive from TypeWriterLabel.
    db.register_class<TypeWriterRich>();
    db.register_class<TypeLabel>();
    db.register_class<RLabel>();
    db.register_class<LabelStandAlone>();
    db.register_class<LabelStdAloneLocal>();
    db.register_class<RichStandAlone>();
    db.register_class<RichTextSTD>();
    db.register_class<TypeTimer>();
    db.register_class<SimpleMssg>();

    // From here on each class derives straight from an engine class, so their order among
    // themselves is free.
    db.register_class<adjustFonts>();
    db.register_class<adjustFontsBKP>();
    db.register_class<adjustScroll>();
    db.register_class<ScalePanels>();
    db.register_class<TypedPlaceholder>();
}

}  // namespace orvanta
