#pragma once
// The flight scenes' localisation: labels the result sheet and the exit panel of the top layer CanvasTop.
#include "game/localize/screen_texts.h"

namespace orvanta {

class localizeFlight : public ScreenLocalizer {
    ORV_CLASS(localizeFlight, ScreenLocalizer)
public:
    static const std::span<const ScreenText> kTexts;
    std::span<const ScreenText> texts() const override { return kTexts; }
    bool applies_language() const override { return false; }
};

}  // namespace orvanta
