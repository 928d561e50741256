#pragma once
// The main menu's localisation: labels the statistics panel, the plane card of its fleet list and the
// message panel's confirm button.
#include "game/localize/screen_texts.h"

namespace orvanta {

class localizeMenu : public ScreenLocalizer {
    ORV_CLASS(localizeMenu, ScreenLocalizer)
public:
    static const std::span<const ScreenText> kTexts;
    std::span<const ScreenText> texts() const override { return kTexts; }
    bool applies_language() const override { return false; }
};

}  // namespace orvanta
