/*
 * Holds the hangar's rows of node path and translation key, which texts() hands to
 * ScreenLocalizer. The repair button and the repair notice sit under different parents, FlightPlan
 * and FlightPlan2.
 */
#include "game/localize/LocalizeHangar.h"

namespace orvanta {

namespace {
// role, path from the screen's root, key (, text before, text after)
constexpr ScreenText kTable[] = {
    {"skills_Label", "UI/MainContainer/panelLeft/PanelHire/skills_Label", "K_CREW_SKILLS"},
    {"atitude_Label", "UI/MainContainer/panelLeft/PanelHire/atitude_Label", "K_CREW_ATTUDE"},
    {"knowledge_Label", "UI/MainContainer/panelLeft/PanelHire/knowledge_Label", "K_CREW_KNOWLDG"},
    {"next", "UI/MainContainer/panelLeft/PanelHire/next", "K_NEXT"},
    {"accept", "UI/MainContainer/panelLeft/PanelHire/accept", "K_ACCEPT"},
    {"analyse", "UI/MainContainer/panelRight/btn_Analyse", "K_ANALYSE"},
    {"backToMenu", "UI/Panel_Keys/backToMenu", "K_BKTOMNU"},
    {"tips", "UI/FlightPlan/Notebook/tips", "K_HGR_TIPS"},
    {"fix_btn", "UI/FlightPlan/mapPanel/fix_btn", "K_HGR_FIXIT"},
    {"fixing", "UI/FlightPlan2/mapPanel/fixing", "K_HGR_FIXING"},
};
}  // namespace

// The span only points into kTable, whose static storage keeps the rows alive for the whole run.
const std::span<const ScreenText> LocalizeHangar::kTexts{kTable};

}  // namespace orvanta
