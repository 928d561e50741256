#pragma once
// The pre-flight briefing's localisation: the occupancy caption of the map page's notebook and the GO button.
#include "game/localize/screen_texts.h"

namespace orvanta {

class localizePreFlight : public ScreenLocalizer {
    ORV_CLASS(localizePreFlight, ScreenLocalizer)
public:
    static const std::span<const ScreenText> kTexts;
    std::span<const ScreenText> texts() const override { return kTexts; }
    bool applies_language() const override { return false; }
};

}  // namespace orvanta
