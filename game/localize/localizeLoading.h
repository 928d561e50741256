#pragma once
// The loading screen's localisation: first values of its title and of its hint mssg (the loading screen's
// own set-up may change both).
#include "game/localize/screen_texts.h"

namespace orvanta {

class localizeLoading : public ScreenLocalizer {
    ORV_CLASS(localizeLoading, ScreenLocalizer)
public:
    static const std::span<const ScreenText> kTexts;
    std::span<const ScreenText> texts() const override { return kTexts; }
    bool applies_language() const override { return false; }
};

}  // namespace orvanta
