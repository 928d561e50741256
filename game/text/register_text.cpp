#include "game/text/register_text.h"

#include "game/fx/Debug.h"
#include "game/fx/PictureFitter.h"
#include "game/fx/ScalePanel.h"
#include "game/fx/ScreenStyle.h"
#include "game/fx/UIBlink.h"
#include "game/fx/mob_QFree.h"
#include "game/fx/resizeSprites.h"
#include "game/localize/LocalizeHangar.h"
#include "game/localize/localizeBuyPlane.h"
#include "game/localize/localizeFlight.h"
#include "game/localize/localizeLoading.h"
#include "game/localize/localizeMenu.h"
#include "game/localize/localizeOffice.h"
#include "game/localize/localizePreFlight.h"
#include "game/localize/localizeSelectPlane.h"
#include "game/localize/screen_texts.h"
#include "game/text/LabelStandAlone.h"
#include "game/text/RLabel.h"
#include "game/text/RichStandAlone.h"
#include "game/text/RichTextSTD.h"
#include "game/text/ScalePanels.h"
#include "game/text/SimpleMssg.h"
#include "game/text/TypeLabel.h"
#include "game/text/TypeTimer.h"
#include "game/text/adjustFonts.h"
#include "game/text/adjustScroll.h"
#include "game/text/typed_text.h"
#include "orv/class_db.h"

namespace orvanta {

void register_text_classes() {
    auto& db = orv::ClassDB::get();
    // Bases before the classes that derive from them.
    db.register_class<TypeWriterLabel>();
    db.register_class<TypeWriterRich>();
    db.register_class<TypeLabel>();
    db.register_class<RLabel>();
    db.register_class<LabelStandAlone>();
    db.register_class<LabelStdAloneLocal>();
    db.register_class<RichStandAlone>();
    db.register_class<RichTextSTD>();
    db.register_class<TypeTimer>();
    db.register_class<SimpleMssg>();

    db.register_class<adjustFonts>();
    db.register_class<adjustScroll>();
    db.register_class<ScalePanels>();

    db.register_class<ScreenLocalizer>();
    db.register_class<LocalizeLabels>();
    db.register_class<LocalizeHangar>();
    db.register_class<localizeBuyPlane>();
    db.register_class<localizeFlight>();
    db.register_class<localizeLoading>();
    db.register_class<localizeMenu>();
    db.register_class<localizeOffice>();
    db.register_class<localizePreFlight>();
    db.register_class<localizeSelectPlane>();

    db.register_class<ScreenStyle>();
    db.register_class<PictureFitter>();
    db.register_class<ScalePanel>();
    db.register_class<resizeSprites>();
    db.register_class<UIBlink>();
    db.register_class<mob_QFree>();
    db.register_class<Debug>();
}

}  // namespace orvanta
