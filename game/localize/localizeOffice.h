#pragma once
// The office's localisation: labels the settings panel, the airline panel and the player figure panel under
// the office's centre container.
#include "game/localize/screen_texts.h"

namespace orvanta {

class localizeOffice : public ScreenLocalizer {
    ORV_CLASS(localizeOffice, ScreenLocalizer)
public:
    static const std::span<const ScreenText> kTexts;
    std::span<const ScreenText> texts() const override { return kTexts; }
    bool applies_language() const override { return false; }
};

}  // namespace orvanta
