#pragma once
// The flight selection's localisation: the flight-mode panel, the map menu heading, the keys panel and the
// route table's header row.
#include "game/localize/screen_texts.h"

namespace orvanta {

class localizeSelectPlane : public ScreenLocalizer {
    ORV_CLASS(localizeSelectPlane, ScreenLocalizer)
public:
    static const std::span<const ScreenText> kTexts;
    std::span<const ScreenText> texts() const override { return kTexts; }
    bool applies_language() const override { return false; }
};

}  // namespace orvanta
