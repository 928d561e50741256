/*
 * Holds the rows for the result sheet and the exit panel, read by ScreenLocalizer through texts().
 * The column captions lie in entry 0 of lista, while the total is a label beside the list. The
 * paths start at CanvasTop, so moving a node below it means changing its row here.
 */
#include "game/localize/localizeFlight.h"

namespace orvanta {

namespace {
// role, path from the screen's root, key (, text before, text after)
constexpr ScreenText kTable[] = {
    {"btnEndFlight", "CanvasTop/ResultPanel/btnEndFlight", "K_RSLT_END"},
    {"btnContinue", "CanvasTop/ResultPanel/btnContinue", "K_RSLT_TOGATE"},
    {"nameLBL", "CanvasTop/ResultPanel/lista/0/nameLBL", "K_PLANE"},
    {"PrefixLBL", "CanvasTop/ResultPanel/lista/0/PrefixLBL", "K_PREFIX"},
    {"ToLBL", "CanvasTop/ResultPanel/lista/0/ToLBL", "K_TO"},
    {"PssgLBL", "CanvasTop/ResultPanel/lista/0/PssgLBL", "K_PSSGRS2"},
    {"EarningsLBL", "CanvasTop/ResultPanel/lista/0/EarningsLBL", "K_EARNINGS"},
    {"CostsLBL", "CanvasTop/ResultPanel/lista/0/CostsLBL", "K_COSTS"},
    {"CCostsLBL", "CanvasTop/ResultPanel/lista/0/CCostsLBL", "K_CREWCOST"},
    {"NetLBL", "CanvasTop/ResultPanel/lista/0/NetLBL", "K_NET"},
    {"total", "CanvasTop/ResultPanel/total", "K_TOTALNET"},
    {"exit_title", "CanvasTop/EXITPanel/title", "K_GP_GAMEPAUSED"},
    {"Exit_Confirm", "CanvasTop/EXITPanel/Exit_Confirm", "K_GP_QUIT"},
};
}  // namespace

// A view of kTable, not a copy of its rows.
const std::span<const ScreenText> localizeFlight::kTexts{kTable};

}  // namespace orvanta
