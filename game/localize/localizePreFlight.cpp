#include "game/localize/localizePreFlight.h"

namespace orvanta {

namespace {
// role, path from the screen's root, key (, text before, text after)
constexpr ScreenText kTable[] = {
    {"OccupancytLabel", "UI/MainContainer/FlightPlan2/Notebook/CnvsLayer/Panel2/OccupancytLabel",
     "K_PFLIGHT_OCCRATE"},
    {"GO", "UI/MainContainer/panelRight/Panel_Keys/GO", "K_GO"},
};
}  // namespace

const std::span<const ScreenText> localizePreFlight::kTexts{kTable};

}  // namespace orvanta
