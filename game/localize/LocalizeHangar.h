#pragma once
// The hangar's localisation: makes the saved language current, then labels the engineer hiring panel, the
// analyse and repair buttons, the back key and the notebook tips.
#include "game/localize/screen_texts.h"

namespace orvanta {

class LocalizeHangar : public ScreenLocalizer {
    ORV_CLASS(LocalizeHangar, ScreenLocalizer)
public:
    static const std::span<const ScreenText> kTexts;
    std::span<const ScreenText> texts() const override { return kTexts; }
    bool applies_language() const override { return true; }
};

}  // namespace orvanta
