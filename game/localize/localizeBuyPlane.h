#pragma once
// The plane shop's localisation: makes the saved language current, then labels the purchase box, the crew
// table, the confirmation and the crew hiring panel.
#include "game/localize/screen_texts.h"

namespace orvanta {

class localizeBuyPlane : public ScreenLocalizer {
    ORV_CLASS(localizeBuyPlane, ScreenLocalizer)
public:
    static const std::span<const ScreenText> kTexts;
    std::span<const ScreenText> texts() const override { return kTexts; }
    bool applies_language() const override { return true; }
};

}  // namespace orvanta
